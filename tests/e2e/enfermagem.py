#!/usr/bin/python3
# The nursing round on an inpatient, one run of the program per step (the shell between
# the runs reads the database back); the chart is opened from the side panel's "Evolução"
# on the inpatient picked from the "Internados" list:
#   registros  (enfermagem.sh, on the installation the admission hands on) a later
#              start; on "Controle" a
#              vital-sign record included with Ctrl+N, its values typed into the grid's
#              cells and stored with Ctrl+G; on "Enfermagem" > "Evolução" a note typed and
#              confirmed
#   leitura    the next start with the new password; the same chart shows the vital
#              signs on "Controle" and the note on "Evolução"
#   avaliacao  (escalas.sh, on the installation the admission hands on) a later start;
#              the vital signs typed on "Controle" as in "registros"; on "Enfermagem" >
#              "Avaliação/Evolução" the NEWS button offers to start the assessment the
#              scales hang on: its required diet and bowel elimination chosen, stored by
#              Ctrl+G
#   escalas    the next start; the NEWS scale scored on those vital signs (the form
#              brings them) and the Braden scale ("LPP") scored item by item, each
#              confirmed, on that assessment.
#              Both from the keyboard, as a nurse without a mouse: the chart's tabs by
#              Ctrl+PgDn and its sub-tabs by Ctrl+Tab, each button and group reached by Tab,
#              a choice by the arrow keys and Space
#   historico  the next start; each scale's list shows its scoring with its class
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# enfermagem.py <pid> registros <password> <name> <attendance> <signs> <note>
# enfermagem.py <pid> leitura <new password> <name> <attendance> <signs> <note>
# enfermagem.py <pid> avaliacao <password> <name> <attendance> <signs>
# enfermagem.py <pid> escalas <password> <name> <attendance> <signs> <braden>
#               [the NEWS total the form shows before it is confirmed]
# enfermagem.py <pid> historico <new password> <name> <attendance> <news> <braden> <class>
import sys

import tela
from primeiro_uso import PRINCIPAL
from jornadas import (aba_pelo_teclado, comando_da_mesa, comeca_roteiro, entra_de_novo, escolhe_internado, foco_em,
                      passo, pergunta, sai_do_roteiro, sem_caixas, texto_de)
from tela import Falha, registra

# The scale forms' titles (the window manager adds the program's name).
NEWS = "^News( — .*)?$"
BRADEN = "^BRADEN( — .*)?$"
# The control grid's columns from the temperature on, as the vital signs are typed:
# temperature, respiratory and heart rates, systolic and diastolic pressure, then (past
# the mean pressure and the intracranial one) the saturation.
COLUNAS_DOS_SINAIS = ["T", "FR", "FC", "PAS", "PAD", "PAM", "PIC", "SO2"]
# The Braden items in the form's order, and the caption of each choice by its points.
ITENS_BRADEN = {
    "Percepção Sensorial": {4: "4 - Nunhuma Limitação", 3: "3 - Ligeiramente Limitada", 2: "2 - Muito Limitada",
                            1: "1 - Completamente Limitada"},
    "Umidade da Pele": {4: "4 - Raramente Úmida", 3: "3 - Ocasionalmente Úmida", 2: "2 - Muito úmida",
                        1: "1 - Constantemente Úmida"},
    "Atividade": {4: "4 - Anda Frequentemente", 3: "3 - Anda Ocasionalmente", 2: "2 - Restrito a Cadeira",
                  1: "1 - Acamado"},
    "Mobilidade": {4: "4 - Nenhuma Limitação", 3: "3 - Ligeiramente Limitado", 2: "2 - Muito Limitado",
                   1: "1 - Completamente Imobilizado"},
    "Nutrição": {4: "4 - Excelente", 3: "3 - Adequada", 2: "2 - Provavelmente Inadequada", 1: "1 - Muito Pobre"},
    "Fricção e Cisalhamento": {3: "3 - Nenhum Problema", 2: "2 - Problema Potencial", 1: "1 - Problema"},
}


# The keys that go through the chart's tabs, and through the sub-tabs of the page shown.
ABAS, SUB_ABAS = "ctrl+Next", "ctrl+Tab"


def aba(uso, nome, tecla=ABAS):
    """A tab of the chart shown as a nurse without a mouse shows it: Ctrl+PgDn leaves the
    focus on the page it shows, so that Ctrl+Tab then goes through that page's sub-tabs."""
    aba_pelo_teclado(uso, nome, tecla)


def celula_da_mesa(uso, texto):
    return uso.controle_da_mesa("table cell", texto)


def como_mostrado(valor):
    """A number as the grids show it: a decimal comma."""
    return valor.replace(".", ",")


def abre_carta(uso, nome, codigocps):
    passo("carta: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)
    passo("carta: a evolução pelo atalho")
    uso.abre_evolucao()
    sem_caixas(uso)


# ------------------------------------------------------------------ vital signs

def sinais_vitais(uso, sinais):
    passo("sinais vitais: um registro na grade do 'Controle'")
    aba(uso, "Controle")
    # The tab hides the bottom bar: Ctrl+N includes the record and leaves the nurse in
    # its temperature cell; each value typed and Tab to the next column, as a nurse fills
    # the line, Enter and Ctrl+G store it.
    tela.tecla("ctrl+n")
    tela.espera(lambda: any(p in ("table", "table cell") for p, _ in foco_em(uso, PRINCIPAL)),
                "o foco na linha nova da grade", 10)
    valores = dict(zip(["T", "FR", "FC", "PAS", "PAD", "SO2"], sinais.split()))
    for coluna in COLUNAS_DOS_SINAIS:
        if coluna in valores:
            tela.digita(valores[coluna])
        tela.tecla("Tab")
    tela.tecla("Return")
    tela.tecla("ctrl+g")
    sem_caixas(uso)
    for valor in sinais.split():
        celula_da_mesa(uso, como_mostrado(valor))
    uso.so_estas(PRINCIPAL)
    registra(f"  sinais vitais na grade: {sinais}")


# ------------------------------------------------------------------ scales

def abre_escala(uso, botao, titulo, teclas=("Tab",)):
    """The scale's button on "Avaliação/Evolução" reached by Tab (Shift+Tab, with `teclas`,
    for a button before the focus) and pressed by Space."""
    aba(uso, "Enfermagem")
    aba(uso, "Avaliação/Evolução", SUB_ABAS)
    tela.aciona_pelo_teclado(uso.controle_da_mesa("push button", botao), uso.janelas.pid, teclas, vezes=200)
    uso.pronta(titulo)
    uso.so_estas(PRINCIPAL, titulo)


def comando_da_escala(uso, titulo, nome):
    """A command of the scale's form, Tab to it and Space."""
    tela.aciona_pelo_teclado(uso.programa.espera_controle(titulo, "push button", nome), uso.janelas.pid, vezes=40)


def escolha(uso, titulo, legenda):
    """A choice of the scale's items taken from the keyboard: Tab to its group (round the
    form's controls), the arrow keys to it, Space."""
    opcoes = tela.opcoes_do_grupo(uso.programa.espera_controle(titulo, "radio button", legenda))
    tela.ate_o_grupo(opcoes, uso.janelas.pid, vezes=40)
    tela.escolhe_no_grupo(opcoes, legenda, uso.janelas.pid)


def confirma_escala(uso, titulo):
    comando_da_escala(uso, titulo, "Confirmar")
    sem_caixas(uso)
    uso.programa.espera_controle(titulo, "label", "Navegando...")


def fecha_escala(uso, titulo):
    tela.ativa(uso.janelas.espera(titulo))
    tela.tecla("Escape")
    uso.janelas.espera_sumir(titulo)
    uso.so_estas(PRINCIPAL)


def avaliacao(uso):
    """The assessment the scales hang on, started from the NEWS button's question on a
    stay with none; its two required choices ticked (an oral diet, bowel elimination
    present); stored as its list moves on: Down past its last row stores it and starts
    another, Up drops that untouched one. The scale buttons come back with it stored."""
    passo("avaliação: a avaliação de enfermagem começada pela escala")
    aba(uso, "Enfermagem")
    aba(uso, "Avaliação/Evolução", SUB_ABAS)
    tela.aciona_pelo_teclado(uso.controle_da_mesa("push button", "NEWS (Adulto)"), uso.janelas.pid, vezes=200)
    pergunta(uso, "Confirme", "Antes de preencher as escalas é necessário Criar uma avaliação/evolução.\n"
             "Deseja criar agora?", "Sim", pelo_teclado=True)
    uso.so_estas(PRINCIPAL)
    # From the list the new assessment stands in, Tab through the sections (they scroll
    # inside the tab to the focus) to each group, the arrow keys and Space to the choice.
    for legenda in ("Dieta Via Oral", "Presente "):
        opcoes = tela.opcoes_do_grupo(uso.programa.espera_controle(PRINCIPAL, "radio button", legenda))
        tela.ate_o_grupo(opcoes, uso.janelas.pid)
        tela.escolhe_no_grupo(opcoes, legenda, uso.janelas.pid)
        uso.so_estas(PRINCIPAL)
    sem_caixas(uso)
    passo("avaliação: gravada com Ctrl+G")
    tela.tecla("ctrl+g")
    sem_caixas(uso)
    botao = uso.controle_da_mesa("push button", "NEWS (Adulto)")
    tela.espera(lambda: botao.getState().contains(tela.pyatspi.STATE_ENABLED), "a escala de novo à mão", 10)
    sem_caixas(uso)
    registra("  avaliação gravada")


def escala_news(uso, sinais, total=None):
    passo("NEWS: a escala sobre os sinais do registro")
    abre_escala(uso, "NEWS (Adulto)", NEWS)
    comando_da_escala(uso, NEWS, "Incluir")
    uso.programa.espera_controle(NEWS, "label", "Incluindo...")
    # The form brings the latest vital signs: they are there before anything is typed.

    def trazidos():
        return [texto_de(c) for c in uso.programa.controles(uso.programa.janela(NEWS), "text")]

    # All but the diastolic pressure, which the score does not take.
    t, fr, fc, pas, _, so2 = sinais.split()
    faltam = lambda: [v for v in (t, fr, fc, pas, so2) if como_mostrado(v) not in trazidos()]
    try:
        tela.espera(lambda: not faltam(), "os sinais vitais trazidos pela NEWS", 5)
    except Falha:
        raise Falha(f"a NEWS não trouxe os sinais {faltam()}: {trazidos()}")
    escolha(uso, NEWS, "NÃO")
    escolha(uso, NEWS, "Alerta         ")
    if total is not None:
        # The score on the form, before it is stored, is the one stored.
        uso.programa.espera_controle(NEWS, "label", total)
        registra(f"  NEWS na tela: {total}")
    confirma_escala(uso, NEWS)


def escala_braden(uso, pontos):
    passo("Braden: a escala item a item")
    # Back from the NEWS, whose button keeps the focus: "LPP" stands before it.
    abre_escala(uso, "LPP", BRADEN, ("shift+Tab",))
    comando_da_escala(uso, BRADEN, "Incluir")
    uso.programa.espera_controle(BRADEN, "label", "Incluindo...")
    for opcoes, ponto in zip(ITENS_BRADEN.values(), pontos.split()):
        escolha(uso, BRADEN, opcoes[int(ponto)])
    confirma_escala(uso, BRADEN)


def lista_da_escala(uso, botao, titulo, *textos, teclas=("Tab",)):
    abre_escala(uso, botao, titulo, teclas)
    for texto in textos:
        uso.programa.espera_controle(titulo, "table cell", texto)
    registra(f"  {botao}: {' '.join(textos)}")
    fecha_escala(uso, titulo)


# ------------------------------------------------------------------ the note

def evolucao(uso, nota):
    passo("evolução: a nota de enfermagem")
    aba(uso, "Enfermagem")
    aba(uso, "Evolução", SUB_ABAS)
    tela.clica(comando_da_mesa(uso, "Incluir"))
    sem_caixas(uso)
    tela.espera(lambda: any(p == "text" for p, _ in foco_em(uso, PRINCIPAL)), "o foco no texto da evolução", 10)
    tela.digita(nota)
    tela.tecla("ctrl+g")
    sem_caixas(uso)
    celula_da_mesa(uso, nota)
    uso.so_estas(PRINCIPAL)


def registros(uso, nome, codigocps, sinais, nota):
    abre_carta(uso, nome, codigocps)
    sinais_vitais(uso, sinais)
    # Read from the server before the note's save, which could otherwise carry it.
    tela.releitura("sinais_gravados", uso.janelas.pid)
    evolucao(uso, nota)


def leitura(uso, nome, codigocps, sinais, nota):
    abre_carta(uso, nome, codigocps)
    passo("leitura: os sinais vitais no 'Controle'")
    aba(uso, "Controle")
    for valor in sinais.split():
        celula_da_mesa(uso, como_mostrado(valor))
    passo("leitura: a nota na 'Evolução'")
    aba(uso, "Enfermagem")
    aba(uso, "Evolução", SUB_ABAS)
    celula_da_mesa(uso, nota)


def sinais_e_avaliacao(uso, nome, codigocps, sinais):
    abre_carta(uso, nome, codigocps)
    sinais_vitais(uso, sinais)
    # Each save read from the server before the next one, which could otherwise carry it.
    tela.releitura(f"sinais_vitais_gravados {codigocps}", uso.janelas.pid)
    avaliacao(uso)


# The scorings' kinds as the chart stores them.
TIPO_NEWS = 12


def escalas(uso, nome, codigocps, sinais, braden, news=None):
    abre_carta(uso, nome, codigocps)
    escala_news(uso, sinais, news)
    fecha_escala(uso, NEWS)
    tela.releitura(f"escala_gravada {codigocps} {TIPO_NEWS}", uso.janelas.pid)
    escala_braden(uso, braden)
    fecha_escala(uso, BRADEN)


def historico(uso, nome, codigocps, news, braden, classe):
    abre_carta(uso, nome, codigocps)
    passo("histórico: as listas das escalas")
    total, cor = news.split()
    lista_da_escala(uso, "NEWS (Adulto)", NEWS, total, cor)
    lista_da_escala(uso, "LPP", BRADEN, braden, classe, teclas=("shift+Tab",))


def main():
    uso, modo = comeca_roteiro()
    if modo == "registros":
        nova, nome, codigocps, sinais, nota = sys.argv[3:8]
        entra_de_novo(uso, nova)
        registros(uso, nome, int(codigocps), sinais, nota)
    elif modo == "avaliacao":
        nova, nome, codigocps, sinais = sys.argv[3:7]
        entra_de_novo(uso, nova)
        sinais_e_avaliacao(uso, nome, int(codigocps), sinais)
    elif modo == "escalas":
        nova, nome, codigocps, sinais, braden = sys.argv[3:8]
        entra_de_novo(uso, nova)
        escalas(uso, nome, int(codigocps), sinais, braden, *sys.argv[8:9])
    elif modo == "leitura":
        nova, nome, codigocps, sinais, nota = sys.argv[3:8]
        entra_de_novo(uso, nova)
        leitura(uso, nome, int(codigocps), sinais, nota)
    elif modo == "historico":
        nova, nome, codigocps, news, braden, classe = sys.argv[3:9]
        entra_de_novo(uso, nova)
        historico(uso, nome, int(codigocps), news, braden, classe)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
