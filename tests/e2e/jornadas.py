# What the journey drivers share: each step's time for the shell's table, the message
# boxes expected by their exact text (any other fails the run), a later start, and the
# keyboard, list and desk-command moves of the inpatient walks.
import os
import sys
import time

import tela
from primeiro_uso import CAIXAS, LOGIN, PRINCIPAL, Uso, _visivel_em
from tela import Falha, registra

_passo = [None, None]


def passo(nome=None):
    """Ends the step under way, its time written to the file of WS_E2E_PASSOS for the
    shell's table, and begins `nome` (None: the last one ends)."""
    agora = time.monotonic()
    if _passo[1] and os.environ.get("WS_E2E_PASSOS"):
        with open(os.environ["WS_E2E_PASSOS"], "a", encoding="utf-8") as f:
            f.write(f"{_passo[1]}\t{agora - _passo[0]:.1f}\n")
    _passo[:] = [agora, nome]
    if nome:
        registra(nome)


def comeca_roteiro():
    """The run's first step: the driver's arguments read (the program's pid, then the run's
    name) and its login begun; the rest of the arguments are the run's own."""
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    passo(f"{modo}: o login")
    return uso, modo


def sai_do_roteiro(uso, nome):
    """The run's last step: the program left by its exit question answered 'Sim'."""
    passo(f"{nome}: a saída com 'Sim'")
    uso.sai()
    passo()
    registra("fim do roteiro")


def sem_caixas(uso, limite=1):
    """No message box shows up: none shows once the program has worked through what it was
    sent (a box would be showing by then, waiting for its answer), nor after `limite`
    seconds of a program still busy."""
    tela.espera_sossego(uso.janelas.pid, limite)
    if not (uso.janelas.com_titulo(CAIXAS) or uso.programa.janela(CAIXAS)):
        return
    titulos = uso.janelas.titulos()
    textos = [tela._nome(o) for o in uso.programa.em_qualquer_janela("label", None)]
    raise Falha(f"caixa inesperada: {titulos} {textos}")


def rotulos_da_caixa(uso, titulo):
    janela = uso.programa.janela("^" + titulo)
    return [tela._nome(o).replace("\r", "\n") for o in uso.programa.controles(janela, "label")] if janela else []


def caixa(uso, titulo, texto):
    """The box of that title saying exactly that (its lines joined by line breaks),
    answered with Enter; another text fails the run."""
    janela = uso.janelas.espera("^" + titulo)
    rotulos = tela.espera(lambda: rotulos_da_caixa(uso, titulo), f"o texto da caixa '{titulo}'", 10)
    if texto not in rotulos:
        raise Falha(f"a caixa '{titulo}' diz {rotulos}, esperava '{texto}'")
    tela.ativa(janela)
    tela.tecla("Return")
    # The next box may come under the same title at once: this box's window is the one to go.
    tela.espera(lambda: janela not in [w for w, _ in uso.janelas.todas()], f"a caixa '{titulo}' fechada")
    registra(f"  caixa '{titulo}': {texto!r}")


def pergunta(uso, titulo, texto, botao, pelo_teclado=False):
    """The question of that title saying exactly that, answered with the button named
    (reached by Tab and pressed by Space, `pelo_teclado`)."""
    janela = uso.pronta("^" + titulo)
    rotulos = tela.espera(lambda: rotulos_da_caixa(uso, titulo), f"o texto da caixa '{titulo}'", 10)
    if texto not in rotulos:
        raise Falha(f"a caixa '{titulo}' diz {rotulos}, esperava '{texto}'")
    tela.ativa(janela)
    resposta = uso.programa.espera_controle("^" + titulo, "push button", botao)
    if pelo_teclado:
        tela.aciona_pelo_teclado(resposta, uso.janelas.pid, vezes=6)
    else:
        tela.clica(resposta)
    # The next question may come under the same title: this box's window is the one to go.
    tela.espera(lambda: janela not in [w for w, _ in uso.janelas.todas()], f"a caixa '{titulo}' fechada")
    registra(f"  pergunta '{titulo}': {texto!r} -> {botao}")


def entra_de_novo(uso, nova):
    """A later start: the new password, no change asked."""
    uso.janelas.espera(PRINCIPAL)
    uso.login(nova)
    uso.programa.espera_controle(PRINCIPAL, "label", " ADMINISTRADOR")
    uso.janelas.espera_sumir(LOGIN)
    uso.so_estas(PRINCIPAL)


def abre_lista(uso, lista, rotulo):
    """A drop-down's list dropped down as from the keyboard: clicked, and, a list whose text
    can be typed staying closed once the program has worked through the click, Alt+Down."""
    tela.clica(lista)
    aberta = lambda: uso.programa.em_qualquer_janela("list item", None)
    tela.espera_sossego(uso.janelas.pid, 2)
    if not aberta():
        tela.tecla("alt+Down")
        tela.espera(aberta, f"a lista '{rotulo}' aberta")


def escolhe_na_lista(uso, lista, rotulo, item):
    """An item of a drop-down picked as from the keyboard: the list dropped down, the
    item's text typed to reach it, Enter."""
    abre_lista(uso, lista, rotulo)
    tela.digita(item)
    tela.tecla("Return")
    tela.espera(lambda: tela._nome(lista) == item or texto_de(lista) == item,
                f"'{item}' escolhido em '{rotulo}' (há '{tela._nome(lista)}')", 10)


def texto_de(campo):
    try:
        return campo.queryText().getText(0, -1).strip()
    except Exception:
        return None


def foco_em(uso, titulo):
    """The focused controls of the window (role, name)."""
    janela = uso.programa.janela(titulo)
    return [(tela._papel(o), tela._nome(o)) for o in uso.programa.controles(janela) if tela.focado(o)] if janela else []


def teclas_ate(uso, titulo, tecla, chegou, descricao, vezes=12):
    """Presses `tecla` until `chegou(focused controls)` holds, as a user stepping through.
    The focus is looked at once the program has worked through what it was sent: before
    the first key and after each."""
    tela.espera_sossego(uso.janelas.pid, 1)
    for vez in range(vezes + 1):
        foco = foco_em(uso, titulo)
        if chegou(foco):
            return
        if vez < vezes:
            tela.tecla_e_espera(uso.janelas.pid, tecla, limite=1)
    raise Falha(f"{descricao}: o foco está em {foco}")


def menu_de_contexto(uso, posicao):
    """The context-menu key on the focused control, its item at `posicao` (from 1) by the
    arrow keys and Enter. The pop-up is a window of its own named as the program is."""
    programa = tela.xdotool("getwindowname", uso.janelas.espera(PRINCIPAL)).strip().split(" — ")[-1]

    def aberto():
        # The pop-up carries no WM_NAME: the search by name "." of tela.Janelas misses it.
        ids = tela.xdotool("search", "--all", "--onlyvisible", "--pid", str(uso.janelas.pid), "--name", "").split()
        return [w for w in ids if tela.xdotool("getwindowname", w, ok=False).strip() == programa]

    tela.tecla("Menu")
    tela.espera(aberto, "o menu de contexto aberto", 10)
    tela.tecla(*["Down"] * posicao)
    tela.tecla("Return")


def caixa_ao_lado(uso, rotulo):
    """The text box right of a label that names it (a box without a buddy of its own)."""
    return ao_lado(uso, "text", rotulo)


def escolhe_internado(uso, nome, codigocps):
    """The inpatient picked from the main window's "Internados" list with a double click:
    the patient panel names the attendance."""
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Internados"))
    linha = uso.programa.espera_controle(PRINCIPAL, "table cell", nome)
    x, y, w, h = tela.extensao(linha)
    tela.aponta(x + w // 2, y + h // 2)
    tela.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    uso.programa.espera_controle(PRINCIPAL, "label", f"{nome}, Atendimento:{codigocps}")


# The key that goes back through tabs, for each that goes forward.
_DE_VOLTA = {"ctrl+Next": "ctrl+Prior", "ctrl+Tab": "ctrl+shift+Tab"}


def aba_pelo_teclado(uso, nome, tecla="ctrl+Tab"):
    """A tab of the desk shown as a user without a mouse shows it: `tecla` a key at a time
    until it is the one selected, or the key going back when the tab stands before the
    selected one."""
    alvo = uso.controle_da_mesa("page tab", nome)
    lista = alvo.parent
    nomes = [tela._nome(a) for a in tela._filhos(lista)]
    if tecla in _DE_VOLTA and nome in nomes and tela._nome(lista) in nomes \
            and nomes.index(nome) < nomes.index(tela._nome(lista)):
        tecla = _DE_VOLTA[tecla]
    for vez in range(24):
        # A tab strip is named by its selected tab.
        if tela.selecionado(alvo) or tela._nome(lista) == nome:
            if vez:
                registra(f"  aba '{nome}': {vez}x {tecla}")
            return
        tela.tecla_e_espera(uso.janelas.pid, tecla)
    raise Falha(f"'{tecla}' não chega à aba '{nome}' (as abas mostram '{tela._nome(lista)}'): "
                f"o foco está em {foco_em(uso, PRINCIPAL)}")


def comando_da_mesa(uso, nome):
    """A button of the desk's command row. The row lies under the desk area's horizontal
    scroll bar at 1366x768: the area is scrolled to its bottom first, as a user would."""
    area = uso.area_das_mesas()
    ax, ay, aw, ah = area
    barras = [b for b in uso.programa.controles(uso.programa.janela(PRINCIPAL), "scroll bar")
              if tela.extensao(b)[3] > tela.extensao(b)[2] and ax <= tela.extensao(b)[0] < ax + aw]
    if barras:
        valor = max(barras, key=lambda b: tela.extensao(b)[3]).queryValue()
        valor.currentValue = valor.maximumValue
    horizontais = [tela.extensao(b) for b in uso.programa.controles(uso.programa.janela(PRINCIPAL), "scroll bar")
                   if tela.extensao(b)[2] > tela.extensao(b)[3] and ax <= tela.extensao(b)[0] < ax + aw]
    limite = min([y for (_, y, _, _) in horizontais] + [ay + ah])

    def acha():
        botoes = uso.programa.controles(uso.programa.janela(PRINCIPAL), "push button", nome)
        if not botoes:
            return None
        _, y, _, h = tela.extensao(botoes[0])
        return botoes[0] if y + h <= limite else None

    return tela.espera(acha, f"'{nome}' à vista acima da barra de rolagem")


def estado_da_mesa(uso, estado):
    uso.programa.espera_controle(PRINCIPAL, "label", estado)


def todos_ao_lado(uso, papel, rotulo):
    """The controls of that role right of a label that names them, on the label's line,
    from left to right (controls without a buddy of their own); a label on the desk wins
    over one of the same name beside it (the side column's). A label its page has scrolled
    out of sight (under a block that stays put above the page, say) is scrolled into
    sight first: on its line otherwise stand the boxes of another row."""
    def acha():
        principal = uso.programa.janela(PRINCIPAL)
        # One walk of the window gives the labels and the controls of the role.
        vistos = [(tela._papel(c), c) for c in uso.programa.controles(principal, {"label", papel})] if principal else []
        rotulos = [c for p, c in vistos if p == "label" and tela._nome(c) == rotulo]
        area = uso.area_das_mesas()
        if area:
            rotulos = [r for r in rotulos if tela.extensao(r)[0] >= area[0]] or rotulos
        if not rotulos:
            return None
        rx, ry, rw, rh = tela.extensao(rotulos[0])
        if area and rx >= area[0]:
            vx, vy, vw, vh = _visivel_em(rotulos[0], area)
            if not (vy <= ry and ry + rh <= vy + vh):
                uso.rola_ate(rotulos[0], area, (vx, vy, vw, vh))
                return None
        achados = []
        for c in [c for p, c in vistos if p == papel]:
            x, y, w, h = tela.extensao(c)
            if x >= rx + rw and y <= ry + rh // 2 <= y + h:
                achados.append((x, c))
        return [c for _, c in sorted(achados, key=lambda par: par[0])]

    return tela.espera(acha, f"a caixa ao lado de '{rotulo}'")


def ao_lado(uso, papel, rotulo):
    """The first control of that role right of a label that names it (see todos_ao_lado)."""
    return todos_ao_lado(uso, papel, rotulo)[0]


def caixas_ao_lado(uso, rotulo):
    return todos_ao_lado(uso, "text", rotulo)


def fecha_com_esc(uso, titulo):
    """A window of its own closed by Esc, saying nothing, the main window left alone."""
    tela.ativa(uso.janelas.espera(titulo))
    tela.tecla("Escape")
    uso.janelas.espera_sumir(titulo)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
