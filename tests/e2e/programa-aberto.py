#!/usr/bin/python3
# The administrator at the main window while the installation's tools run beside the
# program (programa-aberto.sh): the first login with its password change, then the driver
# tells the shell the program is open (an empty file named by WS_E2E_PRONTO), waits for the
# shell's word that the tools are done (WS_E2E_FEITO), checks the main window still answers
# and leaves with "Sim".
#
# programa-aberto.py <pid> aberto <password> <new password>
import os
import sys
import time

import tela
from jornadas import comeca_roteiro, passo, sai_do_roteiro, sem_caixas
from primeiro_uso import PRINCIPAL, entra
from tela import Falha, registra

ESPERA_FERRAMENTAS = 180


def main():
    uso, modo = comeca_roteiro()
    senha, nova = sys.argv[3:5]
    entra(uso, senha, nova)
    passo("aberto: as ferramentas ao lado do programa")
    with open(os.environ["WS_E2E_PRONTO"], "w", encoding="utf-8"):
        pass
    fim = time.monotonic() + ESPERA_FERRAMENTAS
    while not os.path.exists(os.environ["WS_E2E_FEITO"]):
        if time.monotonic() > fim:
            raise Falha("as ferramentas não terminaram")
        time.sleep(0.2)
    registra("ferramentas rodadas com o programa aberto")
    uso.programa.espera_controle(PRINCIPAL, "label", " ADMINISTRADOR")
    sem_caixas(uso)
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
