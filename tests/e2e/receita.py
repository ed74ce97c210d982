#!/usr/bin/python3
# Two patients' prescriptions at the physician's desk, on the installation the journey
# hands on, one run of the program per step (the shell between the runs reads the
# database back):
#   composicao  the second patient's desk opened from the consultation list and her
#               drug composed on the manual prescription page; the program left with the
#               desk open
#   receita     the first patient's desk: the CID typed, his drug composed, and his
#               attendance concluded with the "Receitas" page current; then the next
#               patient, opened from the desk's agenda of the day, has her drug only
#               listed on the same desk, and "Receita" goes
#               straight to the printer (a PDF in the folder of WS_IMPRESSAO_PDF, read back
#               by the shell)
#
# receita.py <pid> composicao <new password> <name> <attendance> <drug> <presentation> <route> <dosage>
# receita.py <pid> receita <new password> <name> <attendance> <CID> <drug> <presentation> <route> <dosage>
#            <next name> <next drug>
import sys

import tela
from jornada import abre_mesa, compoe_receita, conclui, escreve_em, imprime_receita
from jornadas import comeca_roteiro, entra_de_novo, passo, sai_do_roteiro, sem_caixas
from primeiro_uso import PRINCIPAL
from tela import Falha, registra


def celulas_de(uso, medicamento):
    """The desk's grid cells of that drug's prescription line."""
    return [c for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell")
            if tela._nome(c).startswith(medicamento)]


def composicao(uso, nome, codigocps, receita):
    passo("composição: a mesa da paciente, da lista")
    abre_mesa(uso, nome, codigocps)
    passo("composição: a receita da paciente")
    compoe_receita(uso, receita)


def receita(uso, nome, codigocps, cid, receita_dele, proxima, medicamento_dela):
    passo("receita: a mesa do primeiro paciente, o CID")
    abre_mesa(uso, nome, codigocps)
    escreve_em(uso, "CID", cid)
    tela.tecla("Tab")
    sem_caixas(uso)

    passo("receita: a receita dele")
    compoe_receita(uso, receita_dele)

    passo("receita: a conclusão na página 'Receitas'")
    conclui(uso)

    passo("receita: a próxima paciente da agenda da mesma mesa")
    # Concluded with its booking, the desk stays open on its agenda of the day: the next
    # booked patient is opened from there with a double click.
    celula = uso.controle_da_mesa("table cell", proxima)
    x, y, w, h = tela.extensao(celula)
    tela.aponta(x + w // 2, y + h // 2)
    tela.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    sem_caixas(uso)
    # Her line comes from her attendance; the previous patient's must be gone.
    tela.clica(uso.controle_da_mesa("page tab", "Receitas"))
    tela.clica(uso.controle_da_mesa("page tab", "Manual"))
    tela.espera(lambda: celulas_de(uso, medicamento_dela), f"'{medicamento_dela}' na receita da paciente")
    if celulas_de(uso, receita_dele[0]):
        raise Falha("a mesa da próxima paciente lista o medicamento do paciente anterior")
    registra(f"  a mesa lista só '{medicamento_dela}'")

    passo("receita: 'Receita' direto para a impressora")
    imprime_receita(uso)
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    nova = sys.argv[3]
    entra_de_novo(uso, nova)
    if modo == "composicao":
        nome, codigocps = sys.argv[4], int(sys.argv[5])
        composicao(uso, nome, codigocps, sys.argv[6:10])
    else:
        nome, codigocps, cid = sys.argv[4], int(sys.argv[5]), sys.argv[6]
        proxima, medicamento_dela = sys.argv[11], sys.argv[12]
        receita(uso, nome, codigocps, cid, sys.argv[7:11], proxima, medicamento_dela)
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
