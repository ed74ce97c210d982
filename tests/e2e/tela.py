# What the end-to-end driver sees of the program and does to it: top-level windows
# through the driver's own connection to the X server, the controls inside them through
# the accessibility tree (AT-SPI), the keys of the keyboard walks through that
# connection's XTEST, and the other keys, the mouse, typing and window moves through
# xdotool. Every wait polls with a bounded timeout, or ends on the event the program
# sends.
import ctypes
import os
import re
import select
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ESPERA = float(os.environ.get("WS_E2E_ESPERA", "40"))
PASSO = 0.1


class Falha(Exception):
    pass


def registra(texto):
    print(f"[e2e {time.strftime('%H:%M:%S')}] {texto}", flush=True)


def xdotool(*args, ok=True):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if ok and r.returncode != 0 and args[0] != "search":
        raise Falha(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
    return r.stdout


def espera(condicao, descricao, limite=None):
    """Polls `condicao` every PASSO until it holds (its value) or `limite` seconds pass (a
    failure). Not more often: a look may be a walk of the program's tree, answered by the
    program between its own work, which quicker looks held back."""
    fim = time.monotonic() + (limite or ESPERA)
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() > fim:
            raise Falha(f"esperou {limite or ESPERA:.0f} s: {descricao}")
        time.sleep(PASSO)


def sossegado(pid):
    """Every thread of the process asleep: it has worked through the input it was sent and
    what that set going, and waits for more (a thread that runs, waits for a processor or
    waits on the disk is still at it)."""
    try:
        tarefas = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return True
    for tarefa in tarefas:
        try:
            with open(f"/proc/{pid}/task/{tarefa}/stat") as f:
                estado = f.read().rpartition(")")[2].split()[0]
        except (FileNotFoundError, ProcessLookupError, IndexError):
            continue
        if estado != "S":
            return False
    return True


def espera_sossego(pid, limite, foco=False):
    """Until the process is seen asleep at three looks in a row, a twentieth of a second
    apart (True), or `limite` seconds pass with it still busy (False). The looks read the
    kernel's view of it, never ask the program anything: asking would wake it. With
    `foco` (after a key that moves the focus, sent by `tecla_e_espera`), a program that
    has told the accessibility bus where the focus went has worked through that key once
    it is seen asleep at two looks a fiftieth of a second apart."""
    fim = time.monotonic() + limite
    seguidas = 0
    while True:
        dormindo = sossegado(pid)
        seguidas = seguidas + 1 if dormindo else 0
        if seguidas >= 3:
            return True
        if foco and dormindo and _foco_mudou():
            time.sleep(PASSO / 5)
            if sossegado(pid):
                return True
            seguidas = 0
        if time.monotonic() > fim:
            return False
        time.sleep(PASSO / 2)


# The focus changes the program told since the last key `tecla_e_espera` sent: the
# accessible that took the focus, each.
_focos = []
_ouvindo = [False]


def _ao_mudar_o_foco(evento):
    _focos.append(evento.source)


def _recebe_eventos():
    """The accessibility events that reached the driver, each handed to its listener."""
    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def _foco_mudou():
    _recebe_eventos()
    return bool(_focos)


def tecla_e_espera(pid, *nomes, limite=2):
    """A key pressed and the program given the time to work through it (`espera_sossego`):
    a key that moves the focus is through once the program told where the focus went and
    sleeps; any other, once it sleeps as long as `espera_sossego` asks."""
    if not _ouvindo[0]:
        pyatspi.Registry.registerEventListener(_ao_mudar_o_foco, "focus:")
        _ouvindo[0] = True
    _recebe_eventos()
    _focos.clear()
    # The wait below, not xdotool's time, is what the next key waits for: a single key
    # goes through the driver's own connection to the X server when it can.
    if len(nomes) != 1 or not _conexao().envia(nomes[0]):
        tecla(*nomes)
    return espera_sossego(pid, limite, foco=True)


def releitura(ponto, pid=None):
    """Stops the driver at a read-back point of the walk's shell (WS_E2E_RELEITURA), which
    reads from the server what the program saved, while the program keeps running and
    untouched; goes on when the shell answers, fails when it found the save wrong. With
    `pid`, the program is first given the time to work through what it was sent, as a
    user looks at the screen before going on."""
    pasta = os.environ.get("WS_E2E_RELEITURA")
    if not pasta:
        return
    if pid:
        espera_sossego(pid, 2)
    registra(f"releitura '{ponto}' com o programa aberto")
    resposta = os.open(os.path.join(pasta, "resposta"), os.O_RDWR)
    try:
        pedido = os.open(os.path.join(pasta, "pedido"), os.O_RDWR)
        try:
            os.write(pedido, f"{ponto}\n".encode())
        finally:
            os.close(pedido)
        linha = b""
        fim = time.monotonic() + 1200
        while not linha.endswith(b"\n"):
            restante = fim - time.monotonic()
            if restante <= 0 or not select.select([resposta], [], [], restante)[0]:
                raise Falha(f"a releitura '{ponto}' não respondeu")
            linha += os.read(resposta, 64)
    finally:
        os.close(resposta)
    if linha.strip() != b"segue":
        raise Falha(f"o teste falhou na releitura '{ponto}' (a sua saída diz por quê)")


# ------------------------------------------------------------------ top-level windows

class Janelas:
    """The program's visible top-level windows, by title (a regular expression)."""

    def __init__(self, pid):
        self.pid = pid

    def todas(self):
        if _conexao().tela:
            return _conexao().janelas_do_processo(self.pid)
        ids = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.pid), "--name", ".").split()
        saida = []
        for w in ids:
            nome = xdotool("getwindowname", w, ok=False).strip()
            if nome:
                saida.append((w, nome))
        return saida

    def com_titulo(self, padrao):
        r = re.compile(padrao)
        return [(w, n) for (w, n) in self.todas() if r.search(n)]

    def espera(self, padrao, limite=None):
        achadas = espera(lambda: self.com_titulo(padrao), f"janela '{padrao}'", limite)
        return achadas[0][0]

    def espera_sumir(self, padrao, limite=None):
        espera(lambda: not self.com_titulo(padrao), f"fechar a janela '{padrao}'", limite)

    def titulos(self):
        return sorted(n for (_, n) in self.todas())


# ------------------------------------------------------------------ controls

def _filhos(o):
    try:
        return [o.getChildAtIndex(i) for i in range(o.childCount)]
    except Exception:
        return []


def _mostrando(o):
    try:
        s = o.getState()
        return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def _nome(o):
    try:
        return o.name or ""
    except Exception:
        return ""


def _papel(o):
    try:
        return o.getRoleName()
    except Exception:
        return ""


# Roles whose controls hold no accessible of their own: a walk that knows a node's role
# does not ask such a node for its children (each look at a node is a call to the program).
FOLHAS = {"push button", "label", "check box", "radio button", "page tab", "table cell", "table column header",
          "table row header", "list item", "scroll bar", "image", "separator"}


class Programa:
    """The program's accessibility tree (found by its process id)."""

    def __init__(self, pid):
        self.pid = pid

    def aplicacao(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _filhos(desktop):
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def janela(self, padrao):
        """The showing top-level accessible whose name matches `padrao`."""
        app = self.aplicacao()
        if not app:
            return None
        r = re.compile(padrao)
        for j in _filhos(app):
            if r.search(_nome(j)) and _mostrando(j):
                return j
        return None

    def em_qualquer_janela(self, papel, nome):
        app = self.aplicacao()
        if not app:
            return []
        achados = []
        for j in _filhos(app):
            if _mostrando(j):
                achados += self.controles(j, papel, nome)
        return achados

    def controles(self, raiz, papel=None, nome=None, so_visiveis=True, poda=()):
        """The controls under `raiz` of that role (or of any of a set of roles) and name
        (None: any), in the tree's order; below a node of a role in `poda` the walk does
        not go."""
        achados = []
        papeis = {papel} if isinstance(papel, str) else papel

        def anda(o):
            for f in _filhos(o):
                if so_visiveis and not _mostrando(f):
                    continue
                p = _papel(f) if papel is not None or poda else None
                if (papel is None or p in papeis) and (nome is None or _nome(f) == nome):
                    achados.append(f)
                if p not in poda and p not in FOLHAS:
                    anda(f)

        anda(raiz)
        return achados

    def primeiro(self, raiz, papel=None, nome=None, so_visiveis=True, poda=()):
        """The first of `controles` (the same order), the walk ended as soon as it is
        found: each look at a node is a call to the program. Below a node of a role in
        `poda` the walk does not go."""
        def anda(o):
            for f in _filhos(o):
                if so_visiveis and not _mostrando(f):
                    continue
                p = _papel(f) if papel is not None or poda else None
                if (papel is None or p == papel) and (nome is None or _nome(f) == nome):
                    return f
                if p in poda or p in FOLHAS:
                    continue
                achado = anda(f)
                if achado is not None:
                    return achado
            return None

        return anda(raiz)

    def espera_controle(self, titulo, papel, nome=None, limite=None):
        def acha():
            j = self.janela(titulo)
            if not j:
                return None
            return self.primeiro(j, papel, nome)

        return espera(acha, f"{papel} '{nome or ''}' em '{titulo}'", limite)


def extensao(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def clica(o):
    x, y, w, h = extensao(o)
    if w <= 0 or h <= 0:
        raise Falha(f"'{_nome(o)}' sem área na tela")
    # One xdotool for both: the server moves the pointer before it presses the button, in
    # the order one client sent them.
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")


def ponteiro():
    """Where the pointer is (x, y)."""
    local = dict(par.split(":", 1) for par in xdotool("getmouselocation").split() if ":" in par)
    return int(local["x"]), int(local["y"])


def aponta(x, y):
    """The pointer moved to (x, y) and seen there. xdotool's own "--sync" waits for the
    pointer to leave where it was, and a pointer already on the spot (a list clicked again)
    kept it waiting its whole 15 s."""
    def ali():
        return ponteiro() == (x, y)

    if not ali():
        xdotool("mousemove", str(x), str(y))
        espera(ali, f"o ponteiro em ({x}, {y})", 5)


def digita(texto):
    xdotool("type", "--delay", "30", texto)


class _AtributosDaJanela(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_VISIVEL = 2  # IsViewable
# Errors of a window gone between two calls are answered by nothing: Xlib's own answer
# would end the driver.
_SEM_ERROS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda tela, erro: 0)


class _X:
    """One connection of the driver's to the X server, for what the walks ask of it most:
    a single key (with its modifiers: "ctrl+shift+Tab") sent through the XTEST extension
    as xdotool sends it, and the program's visible windows with their titles, found as
    xdotool's search finds them. Each is then a few calls, not runs of xdotool's (tens of
    milliseconds each on a loaded machine, and a keyboard walk presses hundreds of keys).
    A key the keyboard map gives only on a shifted level, or not at all, is left to
    xdotool, which remaps it; without the libraries every call is xdotool's."""

    MODIFICADORES = {"ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "shift": "Shift_L",
                     "super": "Super_L", "meta": "Meta_L"}

    def __init__(self):
        self.tela = None
        try:
            x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
        except OSError:
            return
        p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        x11.XOpenDisplay.restype = p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XSetErrorHandler.argtypes = [_SEM_ERROS.__class__]
        x11.XStringToKeysym.restype = ul
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [p, ul]
        x11.XkbKeycodeToKeysym.restype = ul
        x11.XkbKeycodeToKeysym.argtypes = [p, ctypes.c_ubyte, i, i]
        x11.XSync.argtypes = [p, i]
        x11.XDefaultRootWindow.restype = ul
        x11.XDefaultRootWindow.argtypes = [p]
        x11.XInternAtom.restype = ul
        x11.XInternAtom.argtypes = [p, ctypes.c_char_p, i]
        x11.XQueryTree.argtypes = [p, ul, ctypes.POINTER(ul), ctypes.POINTER(ul), ctypes.POINTER(ctypes.POINTER(ul)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XGetWindowAttributes.argtypes = [p, ul, ctypes.POINTER(_AtributosDaJanela)]
        x11.XGetWindowProperty.argtypes = [p, ul, ul, ctypes.c_long, ctypes.c_long, i, ul, ctypes.POINTER(ul),
                                           ctypes.POINTER(i), ctypes.POINTER(ul), ctypes.POINTER(ul),
                                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x11.XFree.argtypes = [p]
        xtst.XTestFakeKeyEvent.argtypes = [p, ctypes.c_uint, i, ul]
        xtst.XTestQueryExtension.argtypes = [p] + [ctypes.POINTER(i)] * 4
        tela = x11.XOpenDisplay(None)
        if not tela:
            return
        n = [ctypes.c_int() for _ in range(4)]
        if not xtst.XTestQueryExtension(tela, *[ctypes.byref(v) for v in n]):
            return
        x11.XSetErrorHandler(_SEM_ERROS)
        self.x11, self.xtst, self.tela = x11, xtst, tela
        self.atomos = {nome: x11.XInternAtom(tela, nome.encode(), 0)
                       for nome in ("_NET_WM_PID", "_NET_WM_NAME", "WM_NAME", "UTF8_STRING")}

    # -------------------------------------------------------------- keys

    def codigos(self, nome):
        """The key codes of the key and its modifiers, modifiers first; None when any is
        not on the map's first level."""
        codigos = []
        for parte in nome.split("+"):
            simbolo = self.x11.XStringToKeysym(self.MODIFICADORES.get(parte.lower(), parte).encode())
            codigo = self.x11.XKeysymToKeycode(self.tela, simbolo) if simbolo else 0
            if not codigo or self.x11.XkbKeycodeToKeysym(self.tela, codigo, 0, 0) != simbolo:
                return None
            codigos.append(codigo)
        return codigos

    def envia(self, nome):
        """Whether the key was sent, and taken by the server (False: it is xdotool's)."""
        codigos = self.codigos(nome) if self.tela else None
        if not codigos:
            return False
        for codigo in codigos:
            self.xtst.XTestFakeKeyEvent(self.tela, codigo, 1, 0)
        for codigo in reversed(codigos):
            self.xtst.XTestFakeKeyEvent(self.tela, codigo, 0, 0)
        self.x11.XSync(self.tela, 0)
        return True

    # -------------------------------------------------------------- windows

    def _propriedade(self, janela, atomo):
        """The property's bytes and format, or (None, 0)."""
        tipo, formato, itens, resto = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        dados = ctypes.POINTER(ctypes.c_ubyte)()
        if self.x11.XGetWindowProperty(self.tela, janela, atomo, 0, 65536, 0, 0, ctypes.byref(tipo),
                                       ctypes.byref(formato), ctypes.byref(itens), ctypes.byref(resto),
                                       ctypes.byref(dados)) != 0 or not dados:
            return None, 0
        try:
            if not tipo.value or not itens.value:
                return None, 0
            tamanho = itens.value * (ctypes.sizeof(ctypes.c_long) if formato.value == 32 else formato.value // 8)
            return ctypes.string_at(dados, tamanho), formato.value
        finally:
            self.x11.XFree(dados)

    def _pid(self, janela):
        dados, formato = self._propriedade(janela, self.atomos["_NET_WM_PID"])
        return ctypes.c_long.from_buffer_copy(dados[:ctypes.sizeof(ctypes.c_long)]).value \
            if dados and formato == 32 else None

    def titulo(self, janela):
        """The window's title as xdotool's getwindowname reads it: _NET_WM_NAME, else WM_NAME."""
        for atomo in ("_NET_WM_NAME", "WM_NAME"):
            dados, _ = self._propriedade(janela, self.atomos[atomo])
            if dados:
                return dados.decode("utf-8", "replace")
        return ""

    def _filhas(self, janela):
        raiz, pai = ctypes.c_ulong(), ctypes.c_ulong()
        filhas, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.tela, janela, ctypes.byref(raiz), ctypes.byref(pai), ctypes.byref(filhas),
                                   ctypes.byref(n)):
            return []
        try:
            return [filhas[i] for i in range(n.value)]
        finally:
            if filhas:
                self.x11.XFree(filhas)

    def _visivel(self, janela):
        atributos = _AtributosDaJanela()
        return bool(self.x11.XGetWindowAttributes(self.tela, janela, ctypes.byref(atributos))) \
            and atributos.map_state == _VISIVEL

    def janelas_do_processo(self, pid):
        """The visible windows of the process that have a title, (id, title) each, in the
        order xdotool's "search --all --onlyvisible --pid --name ." gives them: each level
        of the tree from the root, the matching windows of a parent before the windows
        below them."""
        achadas = []

        def anda(janela):
            filhas = self._filhas(janela)
            for filha in filhas:
                if self._visivel(filha) and self._pid(filha) == pid:
                    nome = self.titulo(filha).strip()
                    if nome:
                        achadas.append((str(filha), nome))
            for filha in filhas:
                anda(filha)

        anda(self.x11.XDefaultRootWindow(self.tela))
        return achadas


_x = []


def _conexao():
    if not _x:
        _x.append(_X())
    return _x[0]


def tecla(*nomes):
    """Keys pressed one after another by xdotool's "key". What follows them (a text typed
    into the box a Tab moved to, say) comes after the time xdotool takes: the program has
    worked through the keys by then."""
    xdotool("key", *nomes)


def _no_estado(o, estado):
    """Whether the control is in that state (False when it is gone)."""
    try:
        return o.getState().contains(estado)
    except Exception:
        return False


def focado(o):
    return _no_estado(o, pyatspi.STATE_FOCUSED)


def foca_pelo_teclado(o, pid, teclas=("Tab",), vezes=40):
    """Moves the focus onto `o` as a keyboard user does, a key at a time round the window's
    controls, giving the program time to work through each key: for a box whose click a
    loaded machine can aim wrong (where the program thinks a window is may lag behind
    where the window manager put it)."""
    for _ in range(vezes):
        if focado(o):
            return
        tecla_e_espera(pid, *teclas)
    espera(lambda: focado(o), f"o foco em '{_nome(o)}' pelo teclado", 5)


def selecionado(o):
    return _no_estado(o, pyatspi.STATE_SELECTED)


def opcoes_do_grupo(opcao):
    """The choices of the group a radio button stands in, in the group's order."""
    grupo = opcao.parent
    return [o for o in _filhos(grupo) if _papel(o) == "radio button"] if grupo else [opcao]


def ate_o_grupo(opcoes, pid, teclas=("Tab",), vezes=120):
    """Tab (or `teclas`) a key at a time until one of the group's choices has the focus, as
    a keyboard user steps to a group: the focus enters it on its checked choice, on its
    first choice going forward when none is, on its last going back."""
    for _ in range(vezes):
        if any(focado(o) for o in opcoes):
            return next(o for o in opcoes if focado(o))
        tecla_e_espera(pid, *teclas)
    raise Falha(f"o Tab não chega ao grupo de {[_nome(o) for o in opcoes]}")


def escolhe_no_grupo(opcoes, legenda, pid):
    """The choice `legenda` of a group that has the focus, taken from the keyboard: the
    arrow keys towards it, as it stands on the screen, until it has the focus, then Space."""
    alvo = next((o for o in opcoes if _nome(o) == legenda), None)
    if alvo is None:
        raise Falha(f"'{legenda}' não está entre {[_nome(o) for o in opcoes]}")
    caminho = []
    for _ in range(2 * len(opcoes) + 2):
        atual = next((o for o in opcoes if focado(o)), None)
        if atual is None:
            raise Falha(f"o foco saiu do grupo de '{legenda}': {caminho}")
        if atual is alvo or _nome(atual) == legenda:
            break
        ax, ay, aw, ah = extensao(atual)
        bx, by, bw, bh = extensao(alvo)
        # From corner to corner: the choices' widths follow their captions.
        dx, dy = bx - ax, by - ay
        seta = ("Down" if dy > 0 else "Up") if abs(dy) >= abs(dx) else ("Right" if dx > 0 else "Left")
        caminho.append((_nome(atual), (ax, ay, aw, ah), (bx, by, bw, bh), seta))
        tecla_e_espera(pid, seta)
    else:
        raise Falha(f"as setas não chegam a '{legenda}': {caminho}")
    if not marcado(alvo):
        tecla("space")
    espera(lambda: marcado(alvo), f"'{legenda}' escolhido pelo teclado", 10)
    if not focado(alvo):
        raise Falha(f"o foco saiu de '{legenda}' depois da escolha")


def aciona_pelo_teclado(o, pid, teclas=("Tab",), vezes=120):
    """A button (or check box) pressed as a keyboard user does: Tab to it, then Space."""
    foca_pelo_teclado(o, pid, teclas, vezes)
    tecla("space")


def marca_pelo_teclado(caixa, pid, teclas=("Tab",), vezes=60):
    """A check box ticked from the keyboard (Tab to it, Space), left as it is when ticked."""
    if marcado(caixa):
        return
    aciona_pelo_teclado(caixa, pid, teclas, vezes)
    espera(lambda: marcado(caixa), f"'{_nome(caixa)}' marcado pelo teclado", 10)


def visivel(o):
    """Shown by the program (on the current page of its window), whether or not scrolled
    into sight."""
    return _no_estado(o, pyatspi.STATE_VISIBLE)


def marcado(o):
    return _no_estado(o, pyatspi.STATE_CHECKED)


def geometria(janela_id):
    saida = xdotool("getwindowgeometry", "--shell", janela_id, ok=False)
    valores = dict(linha.split("=", 1) for linha in saida.split() if "=" in linha)
    try:
        return int(valores["X"]), int(valores["Y"]), int(valores["WIDTH"]), int(valores["HEIGHT"])
    except (KeyError, ValueError):
        return None


def na_tela(janela_id):
    """Where the window's contents are on the screen: x, y, width, height (xwininfo's
    absolute corner; xdotool counts a reparented window's frame offset twice)."""
    r = subprocess.run(["xwininfo", "-id", janela_id], capture_output=True, text=True)
    valores = {}
    for linha in r.stdout.splitlines():
        if ":" in linha:
            chave, _, valor = linha.strip().partition(":")
            valores[chave.strip()] = valor.strip()
    try:
        return (int(valores["Absolute upper-left X"]), int(valores["Absolute upper-left Y"]),
                int(valores["Width"]), int(valores["Height"]))
    except (KeyError, ValueError):
        return None


def pronta(janela_id, acessivel):
    """Waits until the window is active and the program knows where it is on the screen
    (its accessible extents agree with the X window): clicks then land where they aim."""
    ativa(janela_id)

    anterior = [None]

    def confere():
        # Same size as the X window, and the same place at two polls in a row.
        g = geometria(janela_id)
        try:
            atual = extensao(acessivel())
        except Exception:
            return False
        firme = g is not None and atual[2:] == g[2:] and atual == anterior[0]
        anterior[0] = atual
        return firme

    espera(confere, f"a janela {janela_id} no lugar", 10)
    registra(f"  janela {janela_id}: X {geometria(janela_id)}, acessível {anterior[0]}")
    _acerta_o_lugar(janela_id, acessivel)


def _acerta_o_lugar(janela_id, acessivel):
    """A window the window manager placed while the program was busy may stay, for the
    program, where it was mapped (its controls told at the top of the screen, clicks
    landing above them). Asking for the size it has makes the window manager tell the
    program where the window is, as it must for a request that changes nothing."""
    lugar = na_tela(janela_id)
    try:
        atual = extensao(acessivel())
    except Exception:
        return
    if not lugar or lugar[:2] == atual[:2] or lugar[2:] != atual[2:]:
        return
    registra(f"  janela {janela_id}: o programa a vê em {atual[:2]}, está em {lugar[:2]}: o tamanho pedido de novo")
    xdotool("windowsize", janela_id, str(lugar[2]), str(lugar[3]), ok=False)

    def acertada():
        try:
            return extensao(acessivel())[:2] == lugar[:2]
        except Exception:
            return False

    try:
        espera(acertada, "", 5)
    except Falha:
        registra(f"  janela {janela_id}: o programa ainda a vê em {extensao(acessivel())[:2]}")


def ativa(janela_id):
    xdotool("windowactivate", "--sync", janela_id, ok=False)
    espera(lambda: xdotool("getactivewindow", ok=False).strip() == janela_id, f"ativar a janela {janela_id}", 10)


def fotografa(nome, janela_id=None):
    """A screenshot of the display (or of one window) into WS_E2E_TELAS, kept only with
    WS_E2E_GUARDA."""
    pasta = os.environ.get("WS_E2E_TELAS")
    if not pasta or not os.environ.get("WS_E2E_GUARDA"):
        return
    destino = os.path.join(pasta, nome + ".xwd")
    if not shutil.which("xwd"):
        # The display's frame buffer is an XWD image of the whole screen already.
        quadro = os.environ.get("WS_E2E_QUADRO")
        if quadro and os.path.exists(quadro):
            shutil.copyfile(quadro, destino)
        else:
            registra("  (sem xwd: tela não guardada)")
        return
    alvo = ["-id", janela_id] if janela_id else ["-root"]
    subprocess.run(["xwd", *alvo, "-silent", "-out", destino], capture_output=True)


def despeja(programa, saida=sys.stdout):
    """The showing part of the program's accessibility tree, to read after a failure."""
    app = programa.aplicacao()
    if not app:
        print("(o programa não está na árvore de acessibilidade)", file=saida)
        return

    def anda(o, nivel):
        for f in _filhos(o):
            if not _mostrando(f):
                continue
            try:
                x, y, w, h = extensao(f)
                onde = f"{w}x{h}+{x}+{y}"
            except Exception:
                onde = "?"
            print(f"{'  ' * nivel}{_papel(f)} '{_nome(f)}' {onde}", file=saida)
            anda(f, nivel + 1)

    anda(app, 0)


def roda(main):
    """Runs a driver's `main`; a failure is logged with a picture of the screen, the
    windows and the program's accessibility tree, and ends the driver with 1."""
    try:
        main()
    except Falha as f:
        registra(f"FALHA: {f}")
        fotografa("falha")
        try:
            registra(f"janelas: {Janelas(int(sys.argv[1])).titulos()}")
            despeja(Programa(int(sys.argv[1])))
        except Exception as e:  # the failure above is what counts
            registra(f"(sem a árvore: {e})")
        sys.exit(1)


# ------------------------------------------------------------------ a window's arrangement

# The captions of the buttons that carry out or leave a window's work: each one a window
# shows is in sight without scrolling.
COMANDOS = {
    "Incluir", "Alterar", "Excluir", "Gravar", "Salvar", "Confirmar", "Cancelar", "Ok", "OK", "Fechar",
    "Sair", "Imprimir", "Concluir", "Pesquisar", "Localizar", "Selecionar", "Aplicar", "Voltar", "Retornar",
    "Novo", "Editar", "Registrar", "Enviar",
}
# Roles whose children Qt itself places, one over another by design (a scroll area's
# viewport and bars, a tab strip and its pages, a spin box's editor, the desks' area).
ARRANJO_DO_QT = {"scroll pane", "viewport", "layered pane", "desktop pane", "page tab list", "page tab", "combo box",
                 "spin button", "table", "tree table", "tree", "list", "menu bar", "menu", "tool bar", "split pane",
                 "calendar", "text", "status bar", "internal frame", "date editor"}
# The controls a user fills in, each named for a screen reader (its caption).
ENTRADAS = {"text", "password text", "combo box", "spin button", "date editor"}
# What scrolls clips what it holds: a plain panel may be laid out smaller than its controls.
RECORTAM = {"layered pane", "scroll pane", "viewport"}
CONTRASTE_MINIMO = 4.5
# The thinnest strokes of small text are drawn a shade off their colour: a ratio within
# this of the least is taken as reaching it.
FOLGA_DO_TRACO = 0.1


class No:
    """What the check reads of one showing control, read once: each look at a node is a
    call to the program."""

    def __init__(self, acessivel, pai, papel, nome, caixa, visto):
        self.acessivel, self.pai, self.papel, self.nome = acessivel, pai, papel, nome
        # The window it lies in: the nearest frame with a title (a desk inside the main
        # window's area is a frame of its own).
        self.janela = nome if papel in ("frame", "dialog") and nome.strip() or pai is None else pai.janela
        self.caixa = caixa      # x, y, w, h on the screen
        self.visto = visto      # the part of the screen its scrolling frames leave in sight
        self.filhos = []

    def estado(self, qual):
        try:
            return self.acessivel.getState().contains(qual)
        except Exception:
            return False

    def rotulo(self):
        return self.nome or self.papel


def _corta(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    x0, y0, x1, y1 = max(ax, bx), max(ay, by), min(ax + aw, bx + bw), min(ay + ah, by + bh)
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def _dentro(a, b, folga=1):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return bx - folga <= ax and by - folga <= ay and ax + aw <= bx + bw + folga and ay + ah <= by + bh + folga


def _barras(irmaos, papel=None, filhos=None):
    """Those of the siblings a scroll area's page frame lies beside: its scroll bar, or the
    panel holding it."""
    papel, filhos = papel or _papel, filhos or _filhos
    return [irmao for irmao in irmaos if papel(irmao) == "scroll bar" or
            (papel(irmao) == "filler" and any(papel(n) == "scroll bar" for n in filhos(irmao)))]


def _ao_lado_de_uma_barra(irmaos, no_acessivel):
    """The panel is the frame a scroll area shows its page in: its scroll bar, or the panel
    holding it, lies beside it."""
    return any(barra is not no_acessivel for barra in _barras(irmaos))


class _Lembrados:
    """What one walk has asked of a node (its role, its children), asked only once: each
    look at a node is a call to the program, and the walk needs some twice (a panel's
    siblings tell whether it is the frame of a scroll area's page, and the walk then goes
    down those siblings too)."""

    def __init__(self):
        self.papeis, self.filhos = {}, {}

    def papel(self, o):
        if o not in self.papeis:
            self.papeis[o] = _papel(o)
        return self.papeis[o]

    def filhos_de(self, o):
        if o not in self.filhos:
            self.filhos[o] = _filhos(o)
        return self.filhos[o]


def _abas_ate_a_selecionada(lista):
    """A tab strip's tabs up to its selected one, which names the strip. The tabs after it
    are not asked for: a hidden tab asked for before the form shows it stays without a
    place on the screen for the accessibility layer once it is shown."""
    abas = []
    try:
        total = lista.acessivel.childCount
    except Exception:
        return abas
    for i in range(total):
        try:
            aba = lista.acessivel.getChildAtIndex(i)
        except Exception:
            break
        abas.append(aba)
        if _nome(aba) == lista.nome:
            break
    return abas


def arvore(raiz, area, poda=(), frente=None):
    """The showing controls under `raiz`, each with what its frames leave in sight of
    `area` (x, y, w, h, the window's part of the screen); below a node of a role in `poda`
    the walk does not go. With `frente` (the main window's desk in front, "" for none) the
    desks kept behind it in the main window's area, which still tell themselves showing,
    are left out: a desk is a frame with a title directly in the window."""
    try:
        caixa = extensao(raiz)
    except Exception:
        return None
    lembrados = _Lembrados()
    topo = No(raiz, None, lembrados.papel(raiz), _nome(raiz), caixa, _corta(caixa, area))

    def anda(no):
        if no.papel in FOLHAS or (no.pai is not None and no.papel in poda):
            return
        filhos = _abas_ate_a_selecionada(no) if no.papel == "page tab list" else lembrados.filhos_de(no.acessivel)
        barras = None
        for f in filhos:
            if f is None or not _mostrando(f):
                continue
            try:
                caixa = extensao(f)
            except Exception:
                continue
            papel = lembrados.papel(f)
            visto = no.visto
            if papel == "filler" and barras is None:
                barras = _barras(filhos, lembrados.papel, lembrados.filhos_de)
            if papel in RECORTAM or (papel == "filler" and any(barra is not f for barra in barras)):
                visto = _corta(visto, caixa)
            filho = No(f, no, papel, _nome(f), caixa, visto)
            if frente is not None and filho.janela != no.janela and no.janela == topo.janela \
                    and filho.janela != frente:
                continue
            no.filhos.append(filho)
            anda(filho)

    anda(topo)
    return topo


def _todos(no):
    yield no
    for f in no.filhos:
        yield from _todos(f)


def comandos_fora_de_vista(topo):
    achados = []
    for no in _todos(topo):
        if no.papel != "push button" or no.nome.replace("&", "").strip() not in COMANDOS:
            continue
        x, y, w, h = no.caixa
        if w > 0 and h > 0 and not _dentro(no.caixa, no.visto):
            achados.append((no.janela, f"comando fora de vista sem rolar: '{no.nome}' em {w}x{h}+{x}+{y}"))
    return achados


def caixas_esmagadas(topo):
    """A group box (a panel with a title) drawn smaller than its rows: its controls stand
    past its edges, cut by it."""
    achados = []
    for no in _todos(topo):
        if no.papel not in ("panel", "grouping") or not no.nome.strip():
            continue
        x, y, w, h = no.caixa
        fora = [f for f in no.filhos if f.caixa[2] > 0 and f.caixa[3] > 0 and not _dentro(f.caixa, no.caixa, 2)]
        if fora:
            f = fora[0]
            achados.append((no.janela, f"caixa esmagada: '{no.nome}' {w}x{h}+{x}+{y}, com '{f.rotulo()}' em "
                           f"{f.caixa[2]}x{f.caixa[3]}+{f.caixa[0]}+{f.caixa[1]}"))
    return achados


def irmaos_sobrepostos(topo):
    achados = []
    for no in _todos(topo):
        if no.papel in ARRANJO_DO_QT:
            continue
        filhos = [f for f in no.filhos if f.caixa[2] > 0 and f.caixa[3] > 0 and f.papel not in ("scroll bar", "image")]
        for i, a in enumerate(filhos):
            for b in filhos[i + 1:]:
                _, _, w, h = _corta(a.caixa, b.caixa)
                if w > 1 and h > 1:
                            achados.append((no.janela, f"sobrepostos: '{a.rotulo()}' ({a.papel}) e '{b.rotulo()}' "
                                               f"({b.papel}) em {w}x{h}"))
    return achados


def entradas_sem_nome(topo):
    """Input controls a screen reader cannot name. A list says what it shows as its name:
    its caption is its description, or the label it is labelled by."""
    achados = []
    for no in _todos(topo):
        if no.papel not in ENTRADAS or (no.pai is not None and no.pai.papel in ARRANJO_DO_QT - {"scroll pane"}):
            continue
        if no.caixa[2] <= 0 or no.caixa[3] <= 0:
            continue
        if no.papel == "combo box":
            try:
                nomeada = bool((no.acessivel.description or "").strip()) or any(
                    r.getRelationType() == pyatspi.RELATION_LABELLED_BY for r in no.acessivel.getRelationSet())
            except Exception:
                nomeada = False
        else:
            nomeada = bool(no.nome.strip())
        if not nomeada:
            x, y, w, h = no.caixa
            achados.append((no.janela, f"sem nome acessível: {no.papel} em {w}x{h}+{x}+{y}"))
    return achados


class Quadro:
    """The screen as Xvfb keeps it in its frame-buffer file (WS_E2E_QUADRO, an XWD image of
    the display the run draws on), read at the moment of the check."""

    def __init__(self, caminho):
        with open(caminho, "rb") as f:
            dados = f.read()
        campos = [int.from_bytes(dados[i:i + 4], "big") for i in range(0, 100, 4)]
        tamanho_do_cabecalho, _, _, _, self.largura, self.altura = campos[:6]
        self.bits = campos[11]
        self.por_linha = campos[12]
        cores = campos[19]
        if self.bits != 32 or campos[7] != 0:
            raise ValueError("quadro que não é de 32 bits por ponto")
        inicio = tamanho_do_cabecalho + cores * 12
        self.pontos = memoryview(dados)[inicio:inicio + self.por_linha * self.altura].cast("I")
        self.por_linha //= 4

    def contraste(self, caixa):
        """The contrast in that part of the screen of the colour most of it is painted in
        against the one that stands out most from it (its text's)."""
        x, y, w, h = caixa
        contagem = {}
        x0, x1 = max(0, x), min(self.largura, x + w)
        for yy in range(max(0, y), min(self.altura, y + h)):
            linha = yy * self.por_linha
            for valor in self.pontos[linha + x0:linha + x1]:
                valor &= 0xffffff
                contagem[valor] = contagem.get(valor, 0) + 1
        # One colour: nothing is drawn there to read (a caption under another control).
        if len(contagem) < 2:
            return 21.0
        return self.cores(caixa, contagem)[0]

    def cores(self, caixa, contagem=None):
        """The contrast, the background and the text's colour (#rrggbb) in that part."""
        if contagem is None:
            contagem = {}
            x, y, w, h = caixa
            for yy in range(max(0, y), min(self.altura, y + h)):
                linha = yy * self.por_linha
                for valor in self.pontos[linha + max(0, x):linha + min(self.largura, x + w)]:
                    contagem[valor & 0xffffff] = contagem.get(valor & 0xffffff, 0) + 1
        if len(contagem) < 2:
            return 21.0, "", ""
        rgb = lambda v: ((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff)
        fundo = max(contagem, key=contagem.get)
        texto = max(contagem, key=lambda v: razao_de_contraste(rgb(v), rgb(fundo)))
        return razao_de_contraste(rgb(texto), rgb(fundo)), f"#{fundo:06x}", f"#{texto:06x}"


def _luminancia(cor):
    def canal(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (canal(v) for v in cor)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def razao_de_contraste(a, b):
    la, lb = sorted((_luminancia(a), _luminancia(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def textos_ilegiveis(topo, quadro, coberta=None):
    """The selected tabs and the captions whose text does not read on what they are drawn
    on, measured on the screen's pixels (4.5:1). What other windows cover (`coberta`, their
    parts of the screen) is not measured; a disabled caption is drawn greyed on purpose."""
    achados = []
    for no in _todos(topo):
        if no.papel == "page tab":
            if not no.estado(pyatspi.STATE_SELECTED):
                continue
            x, y, w, h = no.caixa
            # The middle of the tab: its caption, not its frame.
            medida = (x + w // 6, y + h // 4, w - 2 * (w // 6), h - 2 * (h // 4))
        elif no.papel == "label" and no.nome.strip():
            if not no.estado(pyatspi.STATE_ENABLED):
                continue
            medida = no.caixa
        else:
            continue
        medida = _corta(medida, no.visto)
        if medida[2] <= 0 or medida[3] <= 0:
            continue
        if any(_corta(medida, c)[2] > 0 and _corta(medida, c)[3] > 0 for c in coberta or ()):
            continue
        if quadro.contraste(medida) < CONTRASTE_MINIMO - FOLGA_DO_TRACO:
            achados.append((no, medida))
    # The screen is read as the program last drew it: a window just changed may still be
    # drawing. What reads badly is read again a little later, and fails only if it stays.
    for _ in range(3):
        if not achados:
            break
        time.sleep(0.3)
        quadro = quadro_da_tela() or quadro
        achados = [(no, medida) for no, medida in achados
                   if quadro.contraste(medida) < CONTRASTE_MINIMO - FOLGA_DO_TRACO]
    saida = []
    for no, medida in achados:
        razao, fundo, texto = quadro.cores(medida)
        oque = "aba selecionada" if no.papel == "page tab" else "legenda"
        saida.append((no.janela, f"{oque} ilegível: '{no.nome}' {razao:.1f}:1 ({texto} sobre {fundo} em {medida})"))
    return saida


def quadro_da_tela():
    caminho = os.environ.get("WS_E2E_QUADRO")
    if not caminho or not os.path.exists(caminho):
        return None
    try:
        return Quadro(caminho)
    except (OSError, ValueError, IndexError):
        return None


def confere_arranjo(raiz, area, coberta=None, poda=(), frente=None, pixels=True):
    """What a user meets in a window's arrangement, beyond its size: a command that needs
    scrolling to be seen, a group box drawn smaller than its rows, two sibling controls
    drawn over each other, an input a screen reader cannot name, a selected tab or a
    caption that does not read on its colour. Each finding is the title of the window it
    lies in (a desk's own, inside the main window) and one line."""
    topo = arvore(raiz, area, poda, frente)
    if topo is None:
        return []
    achados = comandos_fora_de_vista(topo) + caixas_esmagadas(topo) + irmaos_sobrepostos(topo) + \
        entradas_sem_nome(topo)
    quadro = quadro_da_tela() if pixels else None
    if quadro is not None:
        achados += textos_ilegiveis(topo, quadro, coberta)
    return achados
