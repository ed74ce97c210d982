#!/usr/bin/python3
# The first use of a new installation, as its administrator goes through it, in parts that
# run apart; each begins with the login with the initial password and the forced change
# (or, on an installation a walk handed on with its patient, the login with the new
# password), and ends with the exit with "Sim":
#   senha          before the change a cancel (back to the login) and the current password
#                  refused as the new one; then every tab of the main window
#   atalhos        every side button without a patient
#   mesas          the consultation desk and the prescription window opened on today's
#                  office attendance
#   evolucao       the nursing chart and the daily bulletin on that attendance, the company
#                  record from the menu
#   profissionais  the desks of the menu "Profissionais" and the blood components
#   notificacao    the rest of "Profissionais": the notification, anaesthesia and blood desks
#   outros         the desks and windows of the menu "Outros"
#   correio        the internal mail, the messages, the health-plan form print and the top
#                  bar's price lookup
#   cadastros      the registers of the menu "Outros"
#   precos         the drug price guide and the debit notes of the menu "Outros"
#   feridas        the appointment book and the wound records of the menu "Outros"
#   apoio          the support desks and the authorization panel of the menu "Outros"
#   tabelas        the tables of the menu "Outros" (questionnaires, physiotherapy
#                  resources, CID-10, prescription models and times, devices), the bed
#                  board and the About box
# Then (sinal) the next start, with the new password, ended by a signal. The windows are
# checked by title at every step (there is never a second login window) and by size: each
# fits the 1366x768 screen, and the main window never widens. Each window a part opens
# from the menus shows its commands and the control in focus without scrolling.
#
# primeiro_uso.py <pid> <part> <initial password, or "" on a handed-on installation> <new password>
# primeiro_uso.py <pid> sinal <new password>
import os
import re
import signal
import sys

import tela
from tela import Falha, registra

LOGIN = r"^Senha de Acesso ao Sistema"
PRINCIPAL = r"^Sistema de Controle Hospitalar"
ALTERA = r"^ *Alterar Senha"
CAIXAS = r"^(Informação|Atenção|Erro|Confirme)"
# The patient whose attendance of today the desks open on: the one the installation's
# walk registered and booked (WS_E2E_PACIENTE, WS_E2E_ATENDIMENTO). The parts that run on
# an installation without him open no desk on a patient.
PACIENTE = os.environ.get("WS_E2E_PACIENTE", "")
ATENDIMENTO = int(os.environ.get("WS_E2E_ATENDIMENTO", "0"))
TELA = (1366, 768)

ATALHOS = [
    "Eletivo Emergência", "Admissão", "Prescrição", "Evolução", "Exame de Intercorrência Interconsulta",
    "Boletim Cirurgíco", "Relatório de Alta", "Autorização de Procedimento Alta Complexidade",
    "Autorização de Internação Hospitalar", "Hemoderivados", "Resultado Exames", "Regulação",
    "Seleciona Paciente",
]
# The shortcuts whose desk opens without a current patient, and the title of its window.
JANELAS_DOS_ATALHOS = {"Resultado Exames": "Resultados de Exames"}

# The desks of the menus (and the side shortcut of the blood components and the top bar's
# messages button, which have no menu item) that open on the picked attendance or without
# one, by part: the menu of each (None: a button of the main window), its item, whether it
# opens inside the main window (MESA) or as a window of its own (JANELA), and its title.
# A desk inside the main window must fit the screen there as well.
MESA, JANELA = "mesa", "janela"
MESAS_DO_MENU = {
    "Profissionais": [
        ("Profissionais", "Exames de Intercorrência", MESA, "Exames de Intercorrência"),
        ("Profissionais", "Seleção de Exames de Intercorrência", JANELA, "Seleção de Exames de Intercorrência"),
        ("Profissionais", "Boletim de Cirurgia e Anestesia", MESA, "Boletim de Cirurgia e Anestesia"),
    ],
    # The rest of the menu "Profissionais", walked in a part of its own so that no part
    # grows long.
    "Profissionais (notificação e anestesia)": [
        ("Profissionais", "Ficha de Notificação Corona Vírus", MESA, "Corona Vírus"),
        ("Profissionais", "Consulta Anestesista", MESA, "Consulta Anestesista"),
        ("Profissionais", "Solicitação de Internamento/Prorrogação", MESA, "Prorrogação"),
        (None, "Hemoderivados", MESA, "Hemoderivados"),
    ],
    # The support desks of the menu "Outros" (transfusion, infection control, consumption),
    # walked in a part of their own so that no part grows long.
    "Outros (apoio)": [
        ("Outros", "Agência Transfusional", MESA, "Agência Transfusional"),
        ("Outros", "Filtro de Data", JANELA, "Filtro de Data"),
        ("Outros", "AvisoCCIH", JANELA, "AvisoCCIH"),
        ("Outros", "Relatório Rota sepse", JANELA, "Relatório Rota sepse"),
        ("Outros", "Consumo por Paciente", JANELA, "Filtro de Consumo por Paciente"),
        ("Outros", "Controle de Autorizações/Solicitações Médicas", MESA,
         "Controle de Autorizações/Solicitações Médicas"),
    ],
    "Outros": [
        ("Outros", "Marcação de Cirúrgias", MESA, "Marcação de Cirúrgias"),
        ("Outros", "Comprovante de Prestação de Serviço  (CPS)", MESA, "Comprovante de Prestação de Serviço  (CPS)"),
        ("Outros", "SQL Builder", MESA, "SQL Builder"),
    ],
    # The internal mail and the health-plan form print of the menu "Outros" and the top bar's
    # price lookup, in a part of its own.
    "Outros (correio)": [
        ("Outros", "Mudar Dados/Correio Eletrônico", JANELA, "Correio Eletrônico Interno/Troca de Senha"),
        (None, "Ler Minhas Mensagens", JANELA, "Mostra Mensagens Recebidas"),
        (None, "Consulta Tabelas", JANELA, "Consulta de Preços"),
        ("Outros", "Impressão de Formulário de Convênio", JANELA, "Impressão de Formulário de Convênio"),
    ],
    # The registers, the books and the wound records of the menu "Outros", walked in a part
    # of their own so that no part grows long.
    "Outros (cadastros)": [
        ("Outros", "Relatório de Ocorrência", MESA, "Relatório de Ocorrência"),
        ("Outros", "Cadastro de Serviços", MESA, "Cadastro de Serviços"),
        ("Outros", "Cadastro de Convênios", MESA, "Cadastro de Convênios"),
    ],
    # The drug price guide and the debit notes of the menu "Outros".
    "Outros (preços)": [
        ("Outros", "Consulta ao BrasIndice", MESA, "Consulta ao BrasIndice"),
        ("Outros", "Nota de Debito", MESA, "Nota de Debito"),
    ],
    # The tables the menu "Outros" opens, the bed board and the About box.
    "Outros (tabelas)": [
        ("Outros", "Cadastro de Questionários", MESA, "Cadastro de Questionários"),
        ("Outros", "Recursos Fisioterápicos", MESA, "Recursos Fisioterápicos"),
        ("Outros", "Cadastro de CID-10", MESA, "Consulta ao CID"),
        ("Outros", "Prescrição Modelo", MESA, "Prescrição Modelo"),
        ("Outros", "Horários Padrões da Prescrição", MESA, "Definição de horários padrões para Prescrição Médica"),
        ("Outros", "Dispositivos", MESA, "Dispositivos"),
        ("Outros", "Ocupação de Leitos", JANELA, "Ocupação de Leitos"),
        ("Outros", "Sobre", JANELA, "A respeito sobre o Sistema..."),
    ],
    # The appointment book and the wound records of the menu "Outros".
    "Outros (agenda e feridas)": [
        ("Outros", "Agendamento de Consulta/Exames", MESA, "Agendamento de Consulta/Exames"),
        ("Outros", "Curativos", MESA, "Curativos"),
        ("Outros", "Prevenção Lesão de Pele", MESA, "Prevenção Lesão de Pele"),
    ],
}

# The captions of the buttons that carry out or leave a window's work: each one a window
# shows is in sight without scrolling, as is the control in focus.
COMANDOS = tela.COMANDOS
ITENS_CORRENTES = {"page tab", "table cell", "list item", "tree item", "menu item"}
# Windows whose layout is being redone apart: their commands are looked for once it is done.
AINDA_EM_ARRANJO = set()
# Windows whose arrangement is still being mended: what the check finds on them is logged,
# not failed.
ARRANJO_EM_OBRA = set()


def _visivel_em(controle, area):
    """The part of `area` (x, y, w, h) that the control's frames leave in sight: scrolled
    pages show their controls only inside their own frame."""
    x0, y0, w0, h0 = area
    x1, y1 = x0 + w0, y0 + h0
    pai = controle.parent
    while pai is not None:
        try:
            px, py, pw, ph = tela.extensao(pai)
            papel = tela._papel(pai)
        except Exception:
            break
        if papel in ("frame", "application"):
            break
        # Only what scrolls clips: a plain panel may be laid out smaller than its controls.
        if (papel in ("layered pane", "scroll pane", "viewport") or (papel == "filler" and _ao_lado_de_barra(pai))) \
                and pw > 0 and ph > 0:
            x0, y0, x1, y1 = max(x0, px), max(y0, py), min(x1, px + pw), min(y1, py + ph)
        pai = pai.parent
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def _ao_lado_de_barra(quadro):
    """The panel is the frame a scroll area shows its page in (its scroll bar, or the
    panel holding it, lies beside it): what the page has past the frame is out of sight,
    under the desk's commands below the area, say."""
    pai = quadro.parent
    return tela._ao_lado_de_uma_barra(tela._filhos(pai) if pai is not None else [], quadro)


def _no_lugar(janela, acessivel, limite=2):
    """Whether the window's accessible stands where its X window is (it may lag behind a
    window just mapped), waited for a little."""
    try:
        tela.espera(lambda: tela.na_tela(janela) == tela.extensao(acessivel), "", limite)
        return True
    except Exception:
        return False


def _corta_na_tela(caixa):
    return tela._corta(caixa, (0, 0, TELA[0], TELA[1]))


class Uso:
    def __init__(self, pid):
        self.janelas = tela.Janelas(pid)
        self.programa = tela.Programa(pid)
        self.largura_principal = None
        self.area = None
        # The desk last opened in the main window's area, in front of those kept behind.
        self.mesa_na_frente = None

    # -------------------------------------------------------------- checks

    def so_estas(self, *padroes, limite=5):
        """The visible windows are exactly one of each title given. Polled: a window that
        is being closed or mapped may be missed by one look at the tree."""
        ultimo = [None]

        def confere():
            titulos = self.janelas.titulos()
            ultimo[0] = titulos
            if any(sum(1 for t in titulos if re.search(p, t)) != 1 for p in padroes):
                return False
            return not [t for t in titulos if not any(re.search(p, t) for p in padroes)]

        try:
            tela.espera(confere, "", limite)
        except Falha:
            raise Falha(f"esperava só as janelas {list(padroes)}, há {ultimo[0]}")
        self.confere_tamanhos()
        self.confere_arranjos()

    def janela_de_titulo(self, titulo):
        """The showing top-level accessible of the X window of that title (the window
        manager may add the program's name after a dash)."""
        app = self.programa.aplicacao()
        for j in tela._filhos(app) if app else []:
            nome = tela._nome(j)
            if nome and (titulo == nome or titulo.startswith(nome + " — ")) and tela._mostrando(j):
                return j
        return None

    def confere_arranjos(self):
        """Each window as it stands now passes the arrangement's check (tela.confere_arranjo):
        the main window with the desk in front in its area, and every other window. What
        the windows in front cover of the others is not measured for contrast."""
        if tela.quadro_da_tela() is None:
            registra("  (sem o quadro da tela: o contraste não é medido)")
        ativa = tela.xdotool("getactivewindow", ok=False).strip()
        todas = self.janelas.todas()
        lugares = {janela: tela.na_tela(janela) for janela, _ in todas}
        for janela, titulo in todas:
            acessivel = self.janela_de_titulo(titulo)
            if acessivel is None:
                continue
            area = _corta_na_tela(tela.na_tela(janela) or tela.extensao(acessivel))
            principal = re.search(PRINCIPAL, titulo)
            # The program's other windows stand over the main window, and the active one
            # over the rest.
            if principal:
                por_cima = [g for j, g in lugares.items() if j != janela and g]
            else:
                por_cima = [lugares[ativa]] if ativa != janela and lugares.get(ativa) else []
            # The screen's pixels are read where the accessibility layer puts the controls:
            # only once it puts the window where the window manager did.
            no_lugar = _no_lugar(janela, acessivel)
            if not no_lugar:
                registra(f"  (a janela '{titulo}' ainda fora do lugar na acessibilidade: o contraste não é medido)")
            # The desks opened on the way stay in the main window's area behind the one in
            # front (each reads as showing); a desk with a title bar joins its caption to the
            # main window's title.
            na_barra = re.search(r" - \[(.+?)\]", titulo)
            frente = (na_barra.group(1) if na_barra else self.mesa_na_frente or "") if principal else None
            achados = tela.confere_arranjo(acessivel, area, por_cima, frente=frente,
                                           pixels=no_lugar)
            falhas = [f"'{onde}': {texto}" for onde, texto in achados if onde not in ARRANJO_EM_OBRA]
            for onde, texto in achados:
                if onde in ARRANJO_EM_OBRA:
                    registra(f"  arranjo de '{onde}' (em obra): {texto}")
            if falhas:
                raise Falha(f"o arranjo da janela '{titulo}': {'; '.join(falhas)}")

    def confere_tamanhos(self):
        """Every window fits the 1366x768 screen, and the main window keeps the width it
        first had: a desk or a text never widens it past the screen."""
        for janela, titulo in self.janelas.todas():
            g = tela.na_tela(janela)
            if not g:
                continue
            x, y, w, h = g
            if x < 0 or y < 0 or x + w > TELA[0] or y + h > TELA[1]:
                raise Falha(f"a janela '{titulo}' não cabe na tela {TELA[0]}x{TELA[1]}: {w}x{h}+{x}+{y}")
            if re.search(PRINCIPAL, titulo):
                if self.largura_principal is None:
                    self.largura_principal = w
                    registra(f"  janela principal: {w}x{h}+{x}+{y}")
                elif w > self.largura_principal:
                    raise Falha(f"a janela principal cresceu de {self.largura_principal} para {w} px")

    def sem_login(self):
        login = self.janelas.com_titulo(LOGIN)
        if login:
            raise Falha(f"a janela de login voltou: {self.janelas.titulos()}")

    def dispensa_caixas(self, limite=0.6):
        """A click may answer with a message box (a desk that needs a patient): it is
        read into the log and closed. Looked for once the program has worked through what
        it was sent, or after `limite` seconds of a program still busy."""
        tela.espera_sossego(self.janelas.pid, limite)
        if not (self.janelas.com_titulo(CAIXAS) or self.programa.janela(CAIXAS)):
            return
        caixa = self.janelas.espera(CAIXAS)
        textos = [tela._nome(o) for o in self.programa.em_qualquer_janela("label", None)]
        registra(f"  caixa: {self.janelas.titulos()} {textos}")
        tela.ativa(caixa)
        tela.tecla("Return")
        self.janelas.espera_sumir(CAIXAS)

    # -------------------------------------------------------------- steps

    def pronta(self, padrao):
        """The window of that title, active and in place."""
        janela = self.janelas.espera(padrao)
        tela.pronta(janela, lambda: self.programa.janela(padrao))
        return janela

    def login(self, senha, usuario="1"):
        """As a user logs in: the code, Tab, the password, Enter. The keyboard, not the
        mouse: the dialog has no frame, and where the program thinks it is may lag
        behind where the window manager put it."""
        janela = self.pronta(LOGIN)
        self.so_estas(LOGIN, PRINCIPAL)
        codigo = self.programa.espera_controle(LOGIN, "text")
        tela.espera(lambda: tela.focado(codigo), "o foco na caixa do código", 10)
        tela.tecla("ctrl+a")
        tela.digita(usuario)
        tela.tecla("Tab")
        caixa_senha = self.programa.espera_controle(LOGIN, "password text")
        tela.espera(lambda: tela.focado(caixa_senha), "o foco na caixa da senha", 10)
        tela.fotografa("login", janela)
        tela.digita(senha)
        tela.tecla("Return")

    def altera_senha(self, antiga, nova, confirma):
        self.pronta(ALTERA)
        janela = self.programa.espera_controle(ALTERA, "password text")
        caixas = self.programa.controles(self.programa.janela(ALTERA), "password text")
        if len(caixas) != 3:
            raise Falha(f"a troca de senha tem {len(caixas)} caixas de senha")
        del janela
        for caixa, texto in zip(caixas, (antiga, nova, confirma)):
            tela.clica(caixa)
            tela.tecla("ctrl+a", "BackSpace")
            tela.digita(texto)
        tela.clica(self.programa.espera_controle(ALTERA, "push button", "Alterar"))

    def mensagem(self, titulo, texto):
        caixa = self.janelas.espera("^" + titulo)
        rotulos = [tela._nome(o) for o in self.programa.controles(self.programa.janela("^" + titulo), "label")]
        if not any(texto in r for r in rotulos):
            raise Falha(f"a caixa '{titulo}' diz {rotulos}, esperava '{texto}'")
        tela.ativa(caixa)
        tela.tecla("Return")
        self.janelas.espera_sumir("^" + titulo)

    def pagina_a_vista(self, nome):
        principal = self.programa.janela(PRINCIPAL)
        return principal and any(tela._papel(o) != "page tab" for o in self.programa.controles(principal, None, nome))

    def percorre_abas(self):
        principal = self.programa.janela(PRINCIPAL)
        abas = self.programa.controles(principal, "page tab")
        nomes = [tela._nome(a) for a in abas]
        registra(f"abas: {nomes}")
        if len(abas) < 5:
            raise Falha(f"poucas abas na janela principal: {nomes}")
        for nome in nomes:
            aba = self.programa.espera_controle(PRINCIPAL, "page tab", nome)
            tela.clica(aba)
            tela.espera(lambda: self.pagina_a_vista(nome), f"a página da aba '{nome}' à vista", 10)
            self.dispensa_caixas()
            self.sem_login()
            self.so_estas(PRINCIPAL)

    def atalho_a_vista(self, nome):
        """The side column's button, scrolled into view with the mouse wheel when the
        column is taller than the window. The desks' area is walked only when the button is
        not found outside it (the buttons above the main window's lists): it holds every
        desk the run kept, shown or not, thousands of controls that each cost a call to the
        program."""
        for _ in range(12):
            principal = self.programa.janela(PRINCIPAL)
            botoes = self.programa.controles(principal, "push button", nome, so_visiveis=False, poda=("layered pane",))
            if not botoes:
                botoes = self.programa.controles(principal, "push button", nome, so_visiveis=False)
            if not botoes:
                raise Falha(f"atalho '{nome}' não encontrado na coluna lateral")
            botao = botoes[0]
            x, y, w, h = tela.extensao(botao)
            _, py, _, ph = tela.extensao(principal)
            if tela._mostrando(botao) and w > 0 and py <= y and y + h <= py + ph:
                return botao
            tela.aponta(x + w // 2, py + ph // 2)
            tela.xdotool("click", "5" if y > py else "4")
        raise Falha(f"atalho '{nome}' fora da vista mesmo rolando a coluna")

    def percorre_atalhos(self):
        for nome in ATALHOS:
            tela.clica(self.atalho_a_vista(nome))
            janela = JANELAS_DOS_ATALHOS.get(nome)
            if janela:
                # A desk that needs no patient opens its own window: it fits the screen
                # and Esc closes it.
                self.so_estas(PRINCIPAL, "^" + janela)
                tela.ativa(self.janelas.espera("^" + janela))
                tela.tecla("Escape")
                self.janelas.espera_sumir("^" + janela)
            self.dispensa_caixas()
            self.sem_login()
            self.so_estas(PRINCIPAL)
        registra(f"atalhos clicados: {len(ATALHOS)}")

    def escolhe_paciente(self, nome, codigocps):
        """Today's office attendance of the patient picked from the consultation list with
        a double click: the patient panel names it."""
        tela.ativa(self.janelas.espera(PRINCIPAL))
        tela.clica(self.programa.espera_controle(PRINCIPAL, "page tab", "Consultório"))
        celula = self.programa.espera_controle(PRINCIPAL, "table cell", nome)
        x, y, w, h = tela.extensao(celula)
        tela.aponta(x + w // 2, y + h // 2)
        tela.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        self.programa.espera_controle(PRINCIPAL, "label", f"{nome}, Atendimento:{codigocps}")
        registra(f"paciente escolhido no consultório: {nome}")

    def fora_da_tela(self, titulo):
        """Where the desk's window inside the main window is, when it goes past the
        screen (the tree then does not call it showing, nor reach its controls)."""
        principal = self.programa.janela(PRINCIPAL)
        # A desk's window lies in the main window's area, never inside another window.
        janelas = self.programa.controles(principal, "frame", titulo, so_visiveis=False, poda=("frame",)) if principal else []
        for janela in janelas:
            x, y, w, h = tela.extensao(janela)
            if w > 0 and (x < 0 or y < 0 or x + w > TELA[0] or y + h > TELA[1]):
                return f"{w}x{h}+{x}+{y}"
        return None

    def mesa_cabe(self, titulo):
        fora = self.fora_da_tela(titulo)
        if fora:
            raise Falha(f"a janela '{titulo}' não cabe na tela {TELA[0]}x{TELA[1]}: {fora}")

    def comandos_a_vista(self, titulo, raiz, area):
        """The commands the window shows and the control in focus lie wholly inside what
        their frames leave in sight of `area` (x, y, w, h): none needs scrolling to."""
        if titulo in AINDA_EM_ARRANJO:
            return
        fora, vistos = [], 0
        for c in self.programa.controles(raiz, None, so_visiveis=False):
            comando = tela._papel(c) == "push button" and tela._nome(c).replace("&", "").strip() in COMANDOS
            # A tab strip's current tab and a view's current cell are told focused too: the
            # keyboard's focus is on a control itself.
            foco = tela.focado(c) and tela._papel(c) not in ITENS_CORRENTES
            if not (comando or foco) or not tela.visivel(c):
                continue
            vistos += 1
            x, y, w, h = tela.extensao(c)
            vx, vy, vw, vh = _visivel_em(c, area)
            if w > 0 and h > 0 and not (vx <= x and vy <= y and x + w <= vx + vw + 1 and y + h <= vy + vh + 1):
                fora.append(f"'{tela._nome(c) or tela._papel(c)}' em {w}x{h}+{x}+{y}")
        if fora:
            raise Falha(f"na janela '{titulo}', fora de vista sem rolar: {', '.join(fora)}")
        registra(f"  {titulo}: {vistos} comandos e foco à vista")

    def area_das_mesas(self):
        """Where the main window shows its desks (x, y, w, h), or None. The area is looked
        for once and kept while it shows: each look at a node on the way to it is a call
        to the program."""
        if self.area is None or not tela._mostrando(self.area):
            principal = self.programa.janela(PRINCIPAL)
            self.area = self.programa.primeiro(principal, "layered pane") if principal else None
        try:
            return tela.extensao(self.area) if self.area else None
        except Exception:
            self.area = None
            return None

    def rola_ate(self, controle, area, recorte=None):
        """A desk whose pages are taller or wider than its area scrolls them: its scroll
        bar of that direction (the longest one in the area) moved by the tree's value, as
        the keyboard would move it, until the control lies inside the area (or inside
        `recorte`, the part of it that the control's own page shows)."""
        ax, ay, aw, ah = area
        x, y, w, h = tela.extensao(controle)
        rx, ry, rw, rh = recorte or area

        # The scroll bars looked up once for both directions.
        todas = [(tela.extensao(b), b) for b in self.programa.controles(self.programa.janela(PRINCIPAL), "scroll bar")]

        def barra(vertical):
            # A page wider than the area has its own vertical bar past the area's right
            # edge: that one is taken when the area has none.
            barras, alem = [], []
            for (bx, by, bw, bh), b in todas:
                if (bh > bw) == vertical and ax <= bx and ay <= by < ay + ah:
                    (barras if bx < ax + aw else alem).append((max(bw, bh), b))
            barras = barras or (alem if vertical else [])
            return max(barras, key=lambda par: par[0])[1].queryValue() if barras else None

        def move(valor, inicio, tamanho, area_inicio, area_tamanho):
            if inicio + tamanho > area_inicio + area_tamanho:
                valor.currentValue = min(valor.maximumValue,
                                         valor.currentValue + (inicio + tamanho - (area_inicio + area_tamanho)) + 8)
            elif inicio < area_inicio:
                valor.currentValue = max(valor.minimumValue, valor.currentValue - (area_inicio - inicio) - 8)

        fora_na_altura = y + h > ry + rh or y < ry
        fora_na_largura = x + w > rx + rw or x < rx
        vertical, horizontal = barra(True), barra(False)
        if (fora_na_altura and not vertical) or (fora_na_largura and not horizontal) or not (vertical or horizontal):
            raise Falha(f"'{tela._nome(controle)}' fora da área das mesas e nada a rolar")
        if fora_na_altura:
            move(vertical, y, h, ry, rh)
        if fora_na_largura:
            move(horizontal, x, w, rx, rw)

    def controle_da_mesa(self, papel, nome, mesa=None):
        """A control of the desk shown in the main window, scrolled into view first; with
        `mesa`, of the desk of that title only (the other desks of the run stay in the
        main window's area behind it)."""
        def raiz():
            principal = self.programa.janela(PRINCIPAL)
            if not principal or not mesa:
                return principal
            return self.programa.primeiro(principal, "frame", mesa, poda=("frame",))

        # A page just shown may still be laid out: the control is taken once two looks in
        # a row find it at the same place, so that the click lands where it stays. The
        # second look asks the control found by the first where it is now, without
        # walking the tree to it again.
        visto = [None, None]

        def acha():
            area = self.area_das_mesas()
            if area is None:
                return None
            achado = visto[1]
            if achado is None or not tela._mostrando(achado):
                principal = raiz()
                achado = self.programa.primeiro(principal, papel, nome) if principal else None
                visto[:] = [None, None]
            if achado is None:
                return None
            try:
                x, y, w, h = tela.extensao(achado)
            except Exception:
                visto[:] = [None, None]
                return None
            # A page that scrolls inside the desk shows only what its own frame shows.
            recorte = _visivel_em(achado, area)
            ax, ay, aw, ah = recorte
            # Wholly in sight from top to bottom; across, a wide box needs its middle in sight.
            if w > 0 and h > 0 and ay <= y and y + h <= ay + ah and ax <= x + w // 2 < ax + aw \
                    and (w > aw // 4 or (ax <= x and x + w <= ax + aw + 8)):
                if visto[0] == (x, y, w, h):
                    return achado
                visto[:] = [(x, y, w, h), achado]
                return None
            visto[:] = [None, None]
            self.rola_ate(achado, area, recorte)
            return None

        return tela.espera(acha, f"{papel} '{nome}' à vista na mesa")

    def espera_mesa(self, titulo, caixas=0):
        """A desk opened inside the main window, maximised: its caption joins the main
        window's title, or (a desk without a title bar) its window is seen there. What the
        desk has to say on the way (a new installation's desk may ask for what it lacks) is
        read into the log and closed; `caixas` more looks, one second each, for boxes that
        come after the desk is shown."""
        com_mesa = r"^Sistema de Controle Hospitalar.*\[" + re.escape(titulo) + r"\]"
        fora = [None]

        def mesa_a_vista():
            self.dispensa_caixas(0.3)
            if self.janelas.com_titulo(com_mesa):
                return True
            # A desk without a title bar keeps its caption to itself: its window is seen
            # in the main window's area. One larger than the screen is not called showing
            # by the tree: where it was is the failure's reason.
            principal = self.programa.janela(PRINCIPAL)
            if not principal:
                return False
            fora[0] = self.fora_da_tela(titulo)
            return self.programa.primeiro(principal, "frame", titulo, poda=("frame",))

        try:
            tela.espera(mesa_a_vista, f"a janela '{titulo}' maximizada dentro da janela principal")
        except Falha:
            if fora[0]:
                raise Falha(f"a janela '{titulo}' não cabe na tela {TELA[0]}x{TELA[1]}: {fora[0]}")
            raise
        registra(f"{titulo} aberto: {self.janelas.titulos()}")
        self.mesa_na_frente = titulo
        for _ in range(caixas):
            self.dispensa_caixas(1)
        self.mesa_cabe(titulo)
        self.sem_login()
        self.so_estas(PRINCIPAL)

    def abre_consultorio(self):
        """Today's office attendance picked from the list, then the consultation desk from
        the side panel: its window opens inside the main window."""
        self.escolhe_paciente(PACIENTE, ATENDIMENTO)
        tela.clica(self.atalho_a_vista("Eletivo Emergência"))
        self.espera_mesa("Prontuário Médico", caixas=3)
        # What the accessibility tree shows of the desk inside the main window's area.
        abas = [tela._nome(a) for a in self.programa.controles(self.programa.janela(PRINCIPAL), "page tab")]
        registra(f"  abas à vista com a mesa: {abas}")

    def abre_evolucao(self):
        """The multiprofessional chart of the same attendance from the side panel's
        "Evolução"."""
        tela.ativa(self.janelas.espera(PRINCIPAL))
        tela.clica(self.atalho_a_vista("Evolução"))
        self.espera_mesa("Evolução de Enfermagem")

    def abre_prescricao(self):
        """With the attendance still picked, the prescription window from the side panel,
        over the consultation desk."""
        tela.clica(self.atalho_a_vista("Prescrição"))
        self.espera_mesa("Prescrição", caixas=2)
        tela.fotografa("prescricao")

    def item_do_menu(self, menu, item):
        """An item of a menu of the main window's bar, clicked."""
        tela.ativa(self.janelas.espera(PRINCIPAL))
        tela.clica(self.programa.espera_controle(PRINCIPAL, "menu item", menu))
        achado = tela.espera(lambda: self.programa.em_qualquer_janela("menu item", item),
                             f"item '{item}' do menu '{menu}'")[0]
        tela.clica(achado)

    def abre_boletim(self):
        """The daily bulletin of the picked attendance from the menu "Profissionais"."""
        self.item_do_menu("Profissionais", "Boletim Médico")
        self.espera_mesa("Boletim Redoda Diário")

    def volta_as_listas(self, titulo):
        """"Seleciona Paciente" (the start screen) leaves the desk for the lists: the desks
        of the main window have no close of their own, each is kept for the run and
        shown again by its next opening."""
        tela.ativa(self.janelas.espera(PRINCIPAL))
        tela.clica(self.atalho_a_vista("Seleciona Paciente"))

        def listas_a_vista():
            principal = self.programa.janela(PRINCIPAL)
            return (principal and self.programa.controles(principal, "page tab", "Consultório")
                    and not self.programa.controles(principal, "frame", titulo))

        tela.espera(listas_a_vista, f"as listas à vista no lugar de '{titulo}'", 10)
        self.mesa_na_frente = None

    def percorre_menu(self, mesas):
        """Each desk of the table opened as the administrator, seen in its place, its
        size checked with every other window's, its commands and focus in sight, and left:
        a desk inside the main window for the lists, a window of its own closed by the
        window manager's close."""
        for menu, item, onde, titulo in mesas:
            if menu:
                self.item_do_menu(menu, item)
            else:
                tela.ativa(self.janelas.espera(PRINCIPAL))
                tela.clica(self.atalho_a_vista(item))
            if onde == MESA:
                self.espera_mesa(titulo, caixas=1)
                tela.fotografa(f"menu-{titulo}")
                principal = self.programa.janela(PRINCIPAL)
                mesa = self.programa.controles(principal, "frame", titulo) if principal else []
                if mesa:
                    self.comandos_a_vista(titulo, mesa[0], self.area_das_mesas())
                self.volta_as_listas(titulo)
            else:
                janela = self.janelas.espera("^" + re.escape(titulo))
                registra(f"{titulo} aberta: {self.janelas.titulos()}")
                self.dispensa_caixas(1)
                self.so_estas(PRINCIPAL, "^" + re.escape(titulo))
                tela.fotografa(f"menu-{titulo}", janela)
                acessivel = self.programa.janela("^" + re.escape(titulo))
                if acessivel:
                    self.comandos_a_vista(titulo, acessivel, tela.extensao(acessivel))
                tela.ativa(janela)
                tela.tecla("alt+F4")
                self.janelas.espera_sumir("^" + re.escape(titulo))
            self.dispensa_caixas()
            self.sem_login()
            self.so_estas(PRINCIPAL)
        registra(f"mesas abertas e deixadas: {len(mesas)}")

    def abre_empresa(self):
        self.item_do_menu("Outros", "Dados da Empresa")

        def janela_empresa():
            principal = self.programa.janela(PRINCIPAL)
            if not principal:
                return None
            for o in self.programa.controles(principal, None, "Dados da Empresa"):
                if tela._papel(o) not in ("menu item", "label"):
                    return o
            return None

        empresa = tela.espera(janela_empresa, "janela 'Dados da Empresa' dentro da janela principal")
        _, _, w, h = tela.extensao(empresa)
        _, _, pw, ph = tela.extensao(self.programa.janela(PRINCIPAL))
        registra(f"Dados da Empresa: {tela._papel(empresa)} {w}x{h} na janela principal {pw}x{ph}")
        if w < pw * 0.6 or h < ph * 0.5:
            raise Falha(f"'Dados da Empresa' não está maximizada: {w}x{h} em {pw}x{ph}")
        if self.programa.controles(self.programa.janela(PRINCIPAL), "page tab", "Internados"):
            raise Falha("as listas continuam à vista por cima de 'Dados da Empresa'")
        self.sem_login()
        self.so_estas(PRINCIPAL)

    def sai(self):
        # What the run saved is read back from the server before the program leaves.
        tela.releitura("saida", self.janelas.pid)
        principal_id = self.janelas.espera(PRINCIPAL)
        tela.ativa(principal_id)
        tela.tecla("alt+F4")
        caixa = self.janelas.espera("^Confirme")
        # The question is the active window, covered by nothing.
        tela.espera(lambda: tela.xdotool("getactivewindow", ok=False).strip() == caixa,
                    "a pergunta de saída ativa", 10)
        rotulos = [tela._nome(o) for o in self.programa.controles(self.programa.janela("^Confirme"), "label")]
        if not any("Você gostaria realmente de Sair do Sistema?" in r for r in rotulos):
            raise Falha(f"a pergunta de saída diz {rotulos}")
        tela.clica(self.programa.espera_controle("^Confirme", "push button", "Sim"))
        # The desk was opened on an attendance left open today: the reminder asks again.
        # Without it the program closes its windows, and the wait ends there.
        try:
            pergunta = tela.espera(lambda: self.janelas.com_titulo("^Confirme") or not self.janelas.todas(),
                                   "o lembrete ou a saída", 5)
        except Falha:
            return
        if pergunta is True:
            return
        rotulos = [tela._nome(o) for o in self.programa.controles(self.programa.janela("^Confirme"), "label")]
        registra(f"  lembrete: {rotulos}")
        if not any("Existem Prontuários sem concluir" in r for r in rotulos):
            raise Falha(f"a segunda pergunta de saída diz {rotulos}")
        tela.clica(self.programa.espera_controle("^Confirme", "push button", "Sim"))


def entra(uso, inicial, nova, recusas=False, usuario="1", nome="ADMINISTRADOR"):
    """The first login of user `usuario` with the initial password and the forced change to
    the new one; with `recusas`, first a cancel of the change (back to the login) and the
    current password refused as the new one."""
    registra("login com a senha inicial")
    uso.janelas.espera(PRINCIPAL)
    uso.login(inicial, usuario)
    uso.janelas.espera(ALTERA)
    uso.so_estas(PRINCIPAL, ALTERA)

    if recusas:
        registra("'Cancela' na troca obrigatória volta ao login")
        uso.pronta(ALTERA)
        tela.clica(uso.programa.espera_controle(ALTERA, "push button", "Cancela"))
        uso.janelas.espera(LOGIN)
        uso.so_estas(LOGIN, PRINCIPAL)
        uso.login(inicial, usuario)
        uso.janelas.espera(ALTERA)
        uso.so_estas(PRINCIPAL, ALTERA)

        registra("a senha atual não serve de nova")
        uso.altera_senha(inicial, inicial, inicial)
        uso.mensagem("Erro", "diferente da senha atual")
    registra("troca para a nova senha")
    uso.altera_senha(inicial, nova, nova)
    uso.janelas.espera_sumir(ALTERA)
    uso.so_estas(PRINCIPAL)

    # The start-up task writes the name after a blank: the task ran.
    barra = uso.programa.espera_controle(PRINCIPAL, "label", " " + nome)
    registra(f"barra de estado: {tela._nome(barra)}")
    tela.fotografa("principal")


def parte_senha(uso):
    registra("abas")
    uso.percorre_abas()


def parte_atalhos(uso):
    registra("atalhos sem paciente")
    uso.percorre_atalhos()


def parte_mesas(uso):
    registra("consultório: o prontuário do atendimento escolhido")
    uso.abre_consultorio()

    registra("prescrição do atendimento escolhido")
    uso.abre_prescricao()


def parte_evolucao(uso):
    uso.escolhe_paciente(PACIENTE, ATENDIMENTO)
    registra("evolução: o prontuário multiprofissional do atendimento escolhido")
    uso.abre_evolucao()
    tela.fotografa("evolucao")

    registra("boletim médico do mesmo atendimento, pelo menu")
    uso.abre_boletim()

    registra("Dados da Empresa")
    uso.abre_empresa()
    tela.fotografa("empresa")


def parte_menu(grupo):
    def parte(uso):
        uso.escolhe_paciente(PACIENTE, ATENDIMENTO)
        registra(f"as mesas do menu '{grupo}'")
        uso.percorre_menu(MESAS_DO_MENU[grupo])

    return parte


PARTES = {
    "senha": parte_senha,
    "atalhos": parte_atalhos,
    "mesas": parte_mesas,
    "evolucao": parte_evolucao,
    "profissionais": parte_menu("Profissionais"),
    "notificacao": parte_menu("Profissionais (notificação e anestesia)"),
    "outros": parte_menu("Outros"),
    "correio": parte_menu("Outros (correio)"),
    "cadastros": parte_menu("Outros (cadastros)"),
    "precos": parte_menu("Outros (preços)"),
    "feridas": parte_menu("Outros (agenda e feridas)"),
    "apoio": parte_menu("Outros (apoio)"),
    "tabelas": parte_menu("Outros (tabelas)"),
}


def entra_com_a_nova(uso, nova):
    """A later start: the new password, no change asked."""
    registra("login com a nova senha")
    uso.janelas.espera(PRINCIPAL)
    uso.login(nova)
    uso.programa.espera_controle(PRINCIPAL, "label", " ADMINISTRADOR")
    uso.janelas.espera_sumir(LOGIN)
    uso.so_estas(PRINCIPAL)


def primeiro_uso(uso, parte, inicial, nova):
    """The part's run: the first login and its password change, or, on an installation a
    walk handed on (no initial password given), a later login with the new password."""
    if inicial:
        entra(uso, inicial, nova, recusas=parte == "senha")
    else:
        entra_com_a_nova(uso, nova)
    PARTES[parte](uso)
    registra("saída com 'Sim'")
    uso.sai()


def segundo_uso_e_sinal(uso, pid, nova):
    """The next start: the new password, no change asked; the program ends by a signal."""
    entra_com_a_nova(uso, nova)
    registra("SIGTERM")
    os.kill(pid, signal.SIGTERM)


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    if modo == "sinal":
        segundo_uso_e_sinal(uso, pid, sys.argv[3])
    else:
        primeiro_uso(uso, modo, sys.argv[3], sys.argv[4])
    registra("fim do roteiro")


if __name__ == "__main__":
    tela.roda(main)
