# What the end-to-end driver sees of the program and does to it: top-level windows
# through xdotool, the controls inside them through the accessibility tree (AT-SPI),
# and the mouse and keyboard through xdotool. Every wait polls with a bounded timeout.
import os
import re
import select
import shutil
import subprocess
import sys
import time

import pyatspi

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


def espera_sossego(pid, limite):
    """Until the process is seen asleep at three looks in a row, a twentieth of a second
    apart (True), or `limite` seconds pass with it still busy (False). The looks read the
    kernel's view of it, never ask the program anything: asking would wake it."""
    fim = time.monotonic() + limite
    seguidas = 0
    while True:
        seguidas = seguidas + 1 if sossegado(pid) else 0
        if seguidas >= 3:
            return True
        if time.monotonic() > fim:
            return False
        time.sleep(PASSO / 2)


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


def tecla(*nomes):
    xdotool("key", *nomes)


def focado(o):
    try:
        return o.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def foca_pelo_teclado(o, pid, teclas=("Tab",), vezes=40):
    """Moves the focus onto `o` as a keyboard user does, a key at a time round the window's
    controls, giving the program time to work through each key: for a box whose click a
    loaded machine can aim wrong (where the program thinks a window is may lag behind
    where the window manager put it)."""
    for _ in range(vezes):
        if focado(o):
            return
        tecla(*teclas)
        espera_sossego(pid, 2)
    espera(lambda: focado(o), f"o foco em '{_nome(o)}' pelo teclado", 5)


def visivel(o):
    """Shown by the program (on the current page of its window), whether or not scrolled
    into sight."""
    try:
        return o.getState().contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def marcado(o):
    try:
        return o.getState().contains(pyatspi.STATE_CHECKED)
    except Exception:
        return False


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


def ativa(janela_id):
    xdotool("windowactivate", "--sync", janela_id, ok=False)
    espera(lambda: xdotool("getactivewindow", ok=False).strip() == janela_id, f"ativar a janela {janela_id}", 10)


def fotografa(nome, janela_id=None):
    """A screenshot of the display (or of one window) into WS_E2E_TELAS, kept only with
    WS_E2E_GUARDA."""
    pasta = os.environ.get("WS_E2E_TELAS")
    if not pasta or not os.environ.get("WS_E2E_GUARDA"):
        return
    if not shutil.which("xwd"):
        registra("  (sem xwd: tela não guardada)")
        return
    destino = os.path.join(pasta, nome + ".xwd")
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
