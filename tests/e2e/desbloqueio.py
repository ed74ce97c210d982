#!/usr/bin/python3
# The master user's password as the login keeps it, in one run of the program each (the
# shell unblocks him with the set-up tool between the runs and reads the database back):
#   troca        the first login with the initial password, its forced change to the new
#                one, the exit with "Sim"
#   bloqueia     the login tried with a wrong password, from one try to another of the
#                ten (the failures are stored: a later run goes on where this one left):
#                each refusal says how many tries are left; the run leaves the login
#                with Esc after its last try, and the tenth blocks the user and the
#                program ends by itself
#   desbloqueado the login with the password the set-up tool gave back, the change asked
#                at once, the exit with "Sim"
# Every message box on the way is expected by its exact text; any other one fails the run.
#
# desbloqueio.py <pid> troca|desbloqueado <password> <new password>
# desbloqueio.py <pid> bloqueia <wrong password> <first try> <last try>
import sys

import tela
from jornadas import caixa, comeca_roteiro, passo, sai_do_roteiro, sem_caixas, texto_de
from primeiro_uso import LOGIN, PRINCIPAL, entra
from tela import Falha, registra

TENTATIVAS = 10
# The login waits longer after each failure, up to 30 s, before it looks at the next try.
ESPERA_MAIOR = 30
# Enough Shift+Tabs to go round every control of the login once.
CONTROLES_DO_LOGIN = 8


def bloqueia(uso, errada, primeira, ultima):
    uso.login(errada)
    for tentativa in range(primeira, ultima + 1):
        if tentativa < TENTATIVAS:
            texto = f"Senha Invalida. restam {TENTATIVAS - tentativa} vezes"
        else:
            texto = "Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema"
        passo(f"bloqueia: a tentativa {tentativa}")
        uso.janelas.espera("^Erro", ESPERA_MAIOR + 20)
        # The refusal is counted (the tenth one blocks) on the server before the user is
        # told: read while the box shows.
        tela.releitura("tentativa")
        caixa(uso, "Erro", texto)
        if tentativa == TENTATIVAS:
            break
        # The refusal clears the password; Enter has moved the focus on past its box, so
        # the user goes back into it, in the login window active again. By the keyboard,
        # as the login is typed: the dialog has no frame, and where the program thinks it
        # is may lag behind where the window manager put it, so a click aimed from there
        # can land beside it on a loaded machine.
        uso.pronta(LOGIN)
        if tentativa == ultima:
            passo("bloqueia: a saída do login com Esc")
            tela.tecla("Escape")
            break
        senha = uso.programa.espera_controle(LOGIN, "password text")
        if texto_de(senha):
            raise Falha("a senha recusada ficou na caixa")
        tela.foca_pelo_teclado(senha, uso.janelas.pid, ("shift+Tab",), CONTROLES_DO_LOGIN)
        sem_caixas(uso, 0.3)
        tela.digita(errada)
        tela.tecla("Return")
    passo("bloqueia: o programa termina")
    uso.janelas.espera_sumir(LOGIN)
    uso.janelas.espera_sumir(PRINCIPAL)
    passo()
    registra("fim do roteiro")


def main():
    uso, modo = comeca_roteiro()
    if modo == "bloqueia":
        bloqueia(uso, sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return
    if modo not in ("troca", "desbloqueado"):
        raise Falha(f"passo desconhecido: {modo}")
    senha, nova = sys.argv[3:5]
    entra(uso, senha, nova)
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
