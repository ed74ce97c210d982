#!/usr/bin/python3
# An inpatient's discharge as the ward goes through it, one run of the program per step
# (the shell between the runs reads the database back). The part alta.sh:
#   relatorio  the login with the password the reception's walk set; the inpatient picked from the
#           "Internados" list, the side shortcut "Relatório de Alta", a new report: the
#           kind and the reason of the discharge, its TISS reason, the diagnostic
#           suspicions, the course of the stay, the guidance and the conditions typed on
#           their pages, confirmed, and printed straight to the printer
#   relido  the next start: the same inpatient, the report shown again by the side
#           shortcut, its pages by F7 and F8, with what was typed
# The part alta-saida.sh (the report already written):
#   saida   the login; the inpatient, the attendance record from the menu "Outros",
#           the stay by its number ("Busca pelo Codigo do Atendimento (CPS) - F6"),
#           changed: the reason and the TISS reason of the discharge chosen from their
#           lists by typing, "Data da Alta" fills the discharge, confirmed
#   releitura  the next start: the patient is no longer on "Internados"; found among the
#           former patients by name, the stay (with its discharge date) picked from the
#           list of attendances, its report shown again as in "relido"
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# alta.py <pid> relatorio <password> <name> <attendance> <TISS reason>
#         <diagnosis> <course> <guidance> <conditions>
# alta.py <pid> relido <new password> <name> <attendance> <diagnosis> <course>
# alta.py <pid> saida <password> <name> <attendance> <TISS reason>
# alta.py <pid> releitura <new password> <name> <attendance> <diagnosis> <course>
import os
import sys
import time

import tela
from primeiro_uso import PRINCIPAL
from jornadas import (aba_pelo_teclado, ao_lado, comando_da_mesa, comeca_roteiro, entra_de_novo, escolhe_internado,
                      estado_da_mesa, passo, sai_do_roteiro, sem_caixas, texto_de)
from tela import Falha, registra

RELATORIO = "Relatório de Alta"
CPS = "Comprovante de Prestação de Serviço  (CPS)"
SAIDA = " Dados da Saida do Paciente "


def a_vista(uso, controle):
    """The control scrolled whole into the view of the scroll area it lies in: the
    nearest vertical scroll bar on its right moved by the tree's value, as the wheel
    would move it."""
    principal = uso.programa.janela(PRINCIPAL)

    def pronto():
        x, y, w, h = tela.extensao(controle)
        barras = [tela.extensao(b) + (b,) for b in uso.programa.controles(principal, "scroll bar")]
        barras = [b for b in barras if b[3] > b[2] and b[0] >= x + w - 2 and b[1] <= y + h and y <= b[1] + b[3] + h]
        if not barras:
            return True
        bx, by, _, bh, barra = min(barras, key=lambda b: b[0] - (x + w))
        valor = barra.queryValue()
        if y + h > by + bh:
            valor.currentValue = min(valor.maximumValue, valor.currentValue + (y + h - (by + bh)) + 4)
            return False
        if y < by:
            valor.currentValue = max(valor.minimumValue, valor.currentValue - (by - y) - 4)
            return False
        return True

    tela.espera(pronto, f"'{tela._nome(controle)}' inteiro à vista", 10)
    return controle


def escreve_em(uso, rotulo_da_secao, texto):
    """The text typed into the section's box (the editor under its title bar)."""
    caixa_ = a_vista(uso, texto_da_secao(uso, rotulo_da_secao))
    tela.clica(caixa_)
    tela.espera(lambda: tela.focado(caixa_), f"o foco em '{rotulo_da_secao}'", 10)
    tela.digita(texto)
    tela.espera(lambda: texto in (texto_de(caixa_) or ""), f"'{texto}' em '{rotulo_da_secao}'", 10)


def texto_da_secao(uso, rotulo_da_secao):
    """The editor under a section's title bar: the first text box below the title, in
    the same column."""
    titulo = uso.controle_da_mesa("label", rotulo_da_secao)
    tx, ty, tw, th = tela.extensao(titulo)
    principal = uso.programa.janela(PRINCIPAL)

    def abaixo():
        caixas = [c for c in uso.programa.controles(principal, "text")
                  if tela.extensao(c)[1] >= ty + th - 2 and abs(tela.extensao(c)[0] - tx) < 20]
        return min(caixas, key=lambda c: tela.extensao(c)[1]) if caixas else None

    return tela.espera(abaixo, f"a caixa de '{rotulo_da_secao}'", 10)


def escolhe_na_lista(uso, lista, item):
    """A drop-down opened, the item typed into its list and Enter, as a user would pick it
    (its whole text: the list holds other reasons with the same first letters)."""
    tela.clica(lista)
    tela.espera(lambda: uso.programa.controles(lista, "list"), "a lista aberta", 10)
    tela.digita(item)
    tela.tecla("Return")
    tela.espera(lambda: not uso.programa.controles(lista, "list"), "a lista fechada", 10)
    # A drop-down is named by the item it shows.
    tela.espera(lambda: tela._nome(lista) == item, f"'{item}' escolhido (há '{tela._nome(lista)}')", 10)


def relatorio(uso, nome, codigocps, tiss, diagnostico, evolucao, plano, condicao):
    passo("relatório: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)

    passo("relatório: a mesa do relatório de alta pelo atalho")
    tela.clica(uso.atalho_a_vista(RELATORIO))
    uso.espera_mesa(RELATORIO)
    estado_da_mesa(uso, "Navegando...")

    passo("relatório: um novo relatório preenchido")
    tela.clica(comando_da_mesa(uso, "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    sem_caixas(uso)
    alta = uso.controle_da_mesa("radio button", "1 - Alta")
    tela.clica(alta)
    tela.espera(lambda: tela.marcado(alta), "'1 - Alta' marcado", 10)
    escolhe_na_lista(uso, ao_lado(uso, "combo box", "Motivo"), "1 - Alta")
    escolhe_na_lista(uso, ao_lado(uso, "combo box", "Tipo"), tiss)
    registra(f"  tipo e motivo: 1 - Alta, {tiss}")
    # F7 to F9 choose the pages while browsing only: in the new report their tabs do.
    escreve_em(uso, "Suspeita (s) Diagnóstica(s)", diagnostico)
    tela.clica(uso.controle_da_mesa("page tab", "Evolução/Exames-F8"))
    escreve_em(uso, "Evolução no Internamento", evolucao)
    tela.clica(uso.controle_da_mesa("page tab", "Plano/Condição-F9"))
    escreve_em(uso, "Orientações após Alta", plano)
    escreve_em(uso, "Condições de Alta", condicao)
    sem_caixas(uso)

    passo("relatório: confirmado")
    tela.clica(comando_da_mesa(uso, "Confirmar"))
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)

    passo("relatório: impresso direto na impressora")
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    antes = set(os.listdir(pasta))
    direto = uso.controle_da_mesa("check box", "Direto p/ Impressora")
    tela.clica(direto)
    tela.espera(lambda: tela.marcado(direto), "'Direto p/ Impressora' marcado", 10)
    tela.clica(comando_da_mesa(uso, "Imprimir"))
    impressa = tela.espera(lambda: [f for f in os.listdir(pasta) if f.endswith(".pdf") and f not in antes],
                           "o relatório impresso")
    registra(f"  impresso: {impressa}")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def saida(uso, nome, codigocps, tiss):
    passo("saída: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)

    passo("saída: o atendimento pelo menu")
    uso.item_do_menu("Outros", CPS)
    uso.espera_mesa(CPS)
    sem_caixas(uso)

    passo("saída: o atendimento pelo seu número")
    # "Busca pelo Codigo do Atendimento (CPS) - F6" by its key.
    uso.controle_da_mesa("push button", "Busca pelo Codigo do Atendimento (CPS) - F6")
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.tecla("F6")
    pergunta = uso.pronta("^Ir Para")
    tela.ativa(pergunta)
    tela.digita(str(codigocps))
    tela.tecla("Return")
    uso.janelas.espera_sumir("^Ir Para")
    principal = uso.programa.janela(PRINCIPAL)
    tela.espera(lambda: str(codigocps) in [texto_de(c) for c in uso.programa.controles(principal, "text")],
                f"o atendimento {codigocps} no registro", 10)
    sem_caixas(uso)

    passo("saída: a alta preenchida")
    # The page by its key (the record's keys choose its pages while it is browsed), its
    # tab "Geral" by Ctrl+Tab, as without a mouse; they stay shown for the change.
    aba_pelo_teclado(uso, "Outras Informações-F8", "F8")
    aba_pelo_teclado(uso, "Geral", "ctrl+Tab")
    tela.clica(comando_da_mesa(uso, "Alterar"))
    sem_caixas(uso)
    aba_pelo_teclado(uso, "Geral", "ctrl+Tab")
    estado_da_mesa(uso, "Editando...")
    motivo, motivo_tiss = listas_do_grupo(uso, SAIDA)[:2]
    escolhe_na_lista(uso, motivo, "1 - Alta")
    escolhe_na_lista(uso, motivo_tiss, tiss)
    tela.clica(uso.controle_da_mesa("push button", "Data da Alta"))
    sem_caixas(uso)

    passo("saída: confirmada")
    tela.clica(comando_da_mesa(uso, "Confirmar"))
    sem_caixas(uso, 3)
    uso.so_estas(PRINCIPAL)


def listas_do_grupo(uso, grupo):
    """The drop-downs of a group box, left to right, scrolled into view (while none is
    chosen they carry the group's title)."""
    uso.controle_da_mesa("combo box", grupo)
    caixa_ = uso.programa.controles(uso.programa.janela(PRINCIPAL), "panel", grupo)[0]
    return sorted(uso.programa.controles(caixa_, "combo box"), key=lambda c: tela.extensao(c)[0])


def releitura(uso, nome, codigocps, diagnostico, evolucao):
    passo("releitura: fora dos internados")
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Internados"))
    tela.espera(lambda: not uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell", nome),
                f"'{nome}' fora dos internados", 10)
    sem_caixas(uso)

    passo("releitura: entre os pacientes antigos")
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Pacientes Antigos"))
    busca = ao_lado(uso, "text", "Buscar")
    tela.clica(busca)
    tela.espera(lambda: tela.focado(busca), "o foco na busca", 10)
    tela.digita(nome)
    tela.tecla("Return")
    # The stay in the list of the patient's attendances (under the patients found), with
    # its discharge date.
    saida = time.strftime("%d/%m/%y")

    def atendimento():
        celulas = uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell")
        linha = [c for c in celulas if tela._nome(c) == str(codigocps)]
        if len(linha) < 2:
            return None
        y = tela.extensao(linha[-1])[1]
        na_linha = [tela._nome(c) for c in celulas if tela.extensao(c)[1] == y]
        return linha[-1] if saida in na_linha else None

    linha = tela.espera(atendimento, f"o atendimento {codigocps} com a saída {saida} na lista", 10)
    registra(f"  atendimento {codigocps} com a saída em {saida} entre os antigos")
    x, y, w, h = tela.extensao(linha)
    tela.aponta(x + w // 2, y + h // 2)
    tela.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    uso.programa.espera_controle(PRINCIPAL, "label", f"{nome}, Atendimento:{codigocps}")
    sem_caixas(uso)

    le_relatorio(uso, "releitura", diagnostico, evolucao)


def le_relatorio(uso, modo, diagnostico, evolucao):
    """The attendance's report shown again by the side shortcut, its pages by F7 and F8."""
    passo(f"{modo}: o relatório de alta de novo")
    tela.clica(uso.atalho_a_vista(RELATORIO))
    uso.espera_mesa(RELATORIO)
    estado_da_mesa(uso, "Navegando...")
    tela.tecla("F7")
    caixa_ = a_vista(uso, texto_da_secao(uso, "Suspeita (s) Diagnóstica(s)"))
    tela.espera(lambda: diagnostico in (texto_de(caixa_) or ""), f"'{diagnostico}' relido", 10)
    tela.tecla("F8")
    caixa_ = a_vista(uso, texto_da_secao(uso, "Evolução no Internamento"))
    tela.espera(lambda: evolucao in (texto_de(caixa_) or ""), f"'{evolucao}' relido", 10)
    registra(f"relatório relido: {diagnostico}; {evolucao}")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def relido(uso, nome, codigocps, diagnostico, evolucao):
    passo("relido: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)
    le_relatorio(uso, "relido", diagnostico, evolucao)


def main():
    uso, modo = comeca_roteiro()
    if modo == "relatorio":
        nova, nome, codigocps, tiss, diagnostico, evolucao, plano, condicao = sys.argv[3:11]
        entra_de_novo(uso, nova)
        relatorio(uso, nome, int(codigocps), tiss, diagnostico, evolucao, plano, condicao)
    elif modo == "relido":
        nova, nome, codigocps, diagnostico, evolucao = sys.argv[3:8]
        entra_de_novo(uso, nova)
        relido(uso, nome, int(codigocps), diagnostico, evolucao)
    elif modo == "saida":
        nova, nome, codigocps, tiss = sys.argv[3:7]
        entra_de_novo(uso, nova)
        saida(uso, nome, int(codigocps), tiss)
    elif modo == "releitura":
        nova, nome, codigocps, diagnostico, evolucao = sys.argv[3:8]
        entra_de_novo(uso, nova)
        releitura(uso, nome, int(codigocps), diagnostico, evolucao)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
