#!/usr/bin/python3
# A ward's day on a new installation set up from the example set-up file alone, one run of
# the program per step (the shell reads back each save while the program runs):
#   admissao  the registered patient admitted on the attendance record (menu "Outros"),
#             as admissao.py's part "admissao" does it
#   ronda     the next start: the inpatient's nursing chart from "Evolução", her vital
#             signs typed on "Controle", the nursing assessment started from the NEWS
#             button and stored
#   escalas   the next start: on that chart, the NEWS scored with all seven parameters
#             answered and the Braden scale
#   alta      the next start: an exam of the example's fee table posted in her account;
#             her discharge given on the record's "Geral" page; her inpatient statement
#             ("Conta de Internamento" > "Conta Padrão", Alt+P) and her TISS summary guide
#             (its "TISS" menu, Alt+T and 1) printed straight to the printer
# The chart, the scales and the account dialog are worked from the keyboard, as by a nurse
# without a mouse: tabs by Ctrl+PgDn and Ctrl+Tab, buttons and boxes reached by Tab and
# pressed by Space, the scales' choices by the arrow keys and Space, the assessment stored
# by Ctrl+G; the record's pages are shown by their F keys.
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen, one that never shows or one whose arrangement fails
# its check.
#
# dia_da_enfermaria.py <pid> admissao <password> <plan> <patient code> <name> <professional>
#                      <principal> <CID> <ward> <bed>
# dia_da_enfermaria.py <pid> ronda <password> <name> <stay> <signs>
# dia_da_enfermaria.py <pid> escalas <password> <name> <stay> <signs> <braden> <NEWS total>
# dia_da_enfermaria.py <pid> alta <password> <name> <stay> <professional> <exam> <exam's name>
#                      <TISS reason>
import sys

import admissao
import alta
import enfermagem
import tela
from admissao import admite
from alta import saida
from conta import lanca_no_internamento
from primeiro_uso import PRINCIPAL
from tiss import (CONTA, REGISTRO, abre_conta_de_internamento, espera_impressao, fecha_conta_de_internamento,
                  impressoes, janelas_do_programa)
from jornadas import comeca_roteiro, entra_de_novo, passo, sai_do_roteiro, sem_caixas
from tela import Falha, registra


# The windows are checked in the states the day puts them in, besides those the shared
# steps check: the admission typed before it is confirmed, each scale filled in before
# it is stored, the discharge filled in before it is confirmed.
def _preparada(prepara):
    def passo_conferido(uso, *args):
        prepara(uso, *args)
        uso.so_estas(PRINCIPAL)
    return passo_conferido


def _antes_de_confirmar(confirma):
    def confirma_conferindo(uso, titulo):
        uso.so_estas(PRINCIPAL, titulo)
        confirma(uso, titulo)
    return confirma_conferindo


def _comando_conferido(comando):
    def comando_da_mesa(uso, nome):
        if nome == "Confirmar":
            uso.so_estas(PRINCIPAL)
        return comando(uso, nome)
    return comando_da_mesa


admissao.prepara_admissao = _preparada(admissao.prepara_admissao)
enfermagem.confirma_escala = _antes_de_confirmar(enfermagem.confirma_escala)
alta.comando_da_mesa = _comando_conferido(alta.comando_da_mesa)


def ronda(uso, nome, codigocps, sinais):
    """The nursing round: the vital signs and the assessment; read back from the server."""
    enfermagem.sinais_e_avaliacao(uso, nome, codigocps, sinais)
    tela.releitura("ronda", uso.janelas.pid)


def escalas(uso, nome, codigocps, sinais, braden, news):
    """The round's scales: the NEWS and Braden scorings on its assessment; read back from
    the server."""
    enfermagem.escalas(uso, nome, codigocps, sinais, braden, news)
    tela.releitura("escalas", uso.janelas.pid)


def conta_e_guia(uso, nome, codigocps):
    """The stay's prints from "Conta de Internamento" (on F10, the record's page of the
    inpatient account; a stay's record has no "Conta Médica"): its statement by "Conta
    Padrão" (Alt+P) and its TISS summary guide by the "TISS" menu (Alt+T, then its entry's
    key 1), each straight to the printer, its box ticked from the keyboard."""
    passo("conta: o registro do atendimento pelo menu")
    abre_conta_de_internamento(uso, nome, codigocps)

    passo("conta: o extrato do internamento, 'Conta Padrão'")
    antes = impressoes()
    # Each box beside its print reached by Tab and ticked by Space; "Conta &Padrão" prints
    # by Alt+P.
    tela.ativa(uso.janelas.espera(CONTA))
    tela.marca_pelo_teclado(uso.programa.espera_controle(CONTA, "check box", "Conta Padrão direto para a impressora"),
                            uso.janelas.pid)
    tela.tecla("alt+p")
    espera_impressao(antes, "o extrato do internamento impresso")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL, CONTA)

    passo("conta: a guia de resumo de internação, 'TISS'")
    antes = impressoes()
    tela.ativa(uso.janelas.espera(CONTA))
    tela.marca_pelo_teclado(uso.programa.espera_controle(CONTA, "check box", "TISS direto para a impressora"),
                            uso.janelas.pid)
    # "&TISS" opens its menu by Alt+T; its entry by its key.
    janelas = janelas_do_programa(uso)
    tela.tecla("alt+t")
    tela.espera(lambda: janelas_do_programa(uso) - janelas, "o menu de 'TISS' por Alt+T", 10)
    tela.tecla("1")
    espera_impressao(antes, "o resumo de internação impresso")
    fecha_conta_de_internamento(uso)


def alta_e_contas(uso, nome, codigocps, medico, exame, nome_do_exame, tiss):
    lanca_no_internamento(uso, nome, codigocps, medico, [(exame, nome_do_exame, 1)], [])
    # The discharge starts from the inpatients' list.
    uso.volta_as_listas(REGISTRO)
    saida(uso, nome, codigocps, tiss)
    tela.releitura("alta", uso.janelas.pid)
    conta_e_guia(uso, nome, codigocps)


def main():
    uso, modo = comeca_roteiro()
    if modo == "admissao":
        entra_de_novo(uso, sys.argv[3])
        admite(uso, *sys.argv[4:12])
    elif modo == "ronda":
        nova, nome, codigocps, sinais = sys.argv[3:7]
        entra_de_novo(uso, nova)
        ronda(uso, nome, int(codigocps), sinais)
    elif modo == "escalas":
        nova, nome, codigocps, sinais, braden, news = sys.argv[3:9]
        entra_de_novo(uso, nova)
        escalas(uso, nome, int(codigocps), sinais, braden, news)
    elif modo == "alta":
        nova, nome, codigocps, medico, exame, nome_do_exame, tiss = sys.argv[3:10]
        entra_de_novo(uso, nova)
        alta_e_contas(uso, nome, int(codigocps), medico, exame, nome_do_exame, tiss)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    registra(f"{modo}: feito")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
