#!/usr/bin/python3
# One of two workstations on one server, driven at the same time as the other one: each
# types the same work up to its last click and stops at a read-back point whose name
# begins with "pronta_"; the shell lets both go on together, so that both clicks reach
# the server at the same moment. What each desk was told goes back to the shell as the
# next point, which reads from the server what was stored:
#   admissao  the same registered patient admitted at both desks (each in a bed of its
#           own): one admission stored, and the other desk answered by the rule's
#           question "Paciente já está Internado / CPS: <n> / Deseja ir para a CPS",
#           taken with 'Sim' to the stored attendance; never the raw lock box
#
# duas_estacoes.py <pid> admissao <desk> <new password> <plan> <patient code> <name>
#                  <professional> <principal> <CID> <ward> <bed>
import re
import sys

import tela
from admissao import REGISTRO, prepara_admissao
from jornadas import comeca_roteiro, entra_de_novo, passo, rotulos_da_caixa, sai_do_roteiro, sem_caixas
from primeiro_uso import CAIXAS, PRINCIPAL
from tela import Falha, registra

INTERNADO = re.compile(r"^Paciente já está Internado\nCPS: (\d+)\nDeseja ir para a CPS\s*$")


def caixa_a_vista(uso):
    """The title and the text of the message box showing, if one is."""
    caixas = uso.janelas.com_titulo(CAIXAS)
    if not caixas:
        return None
    titulo = re.match(CAIXAS, caixas[0][1]).group(1)
    return titulo, tela.espera(lambda: rotulos_da_caixa(uso, titulo), f"o texto da caixa '{titulo}'", 10)


def admite_junto(uso, estacao, args):
    nome = args[2]
    prepara_admissao(uso, *args)
    tela.releitura("pronta_admissao", uso.janelas.pid)

    passo(f"admissão na estação {estacao}: 'Confirmar' junto com a outra")
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))

    def resposta():
        if uso.janelas.com_titulo(CAIXAS):
            return "caixa"
        principal = uso.programa.janela(PRINCIPAL)
        if principal and uso.programa.controles(principal, "label", "Navegando..."):
            return "gravada"
        return None

    if tela.espera(resposta, "a admissão gravada ou a resposta da regra") == "gravada":
        sem_caixas(uso)
        registra(f"  estação {estacao}: {nome} internada")
        tela.releitura("admissao_gravada", uso.janelas.pid)
    else:
        titulo, rotulos = caixa_a_vista(uso)
        registra(f"  estação {estacao}: caixa '{titulo}' {rotulos}")
        achado = next((m for m in (INTERNADO.match(r) for r in rotulos) if m), None)
        if titulo != "Confirme" or not achado:
            raise Falha(f"a estação {estacao} ouviu '{titulo}' {rotulos} no lugar da pergunta da regra "
                        "'Paciente já está Internado / CPS: … / Deseja ir para a CPS'")
        tela.clica(uso.programa.espera_controle("^Confirme", "push button", "Sim"))
        uso.programa.espera_controle(PRINCIPAL, "label", "Navegando...")
        sem_caixas(uso)
        tela.releitura(f"admissao_recusada {achado.group(1)}", uso.janelas.pid)
    uso.volta_as_listas(REGISTRO)
    sem_caixas(uso)


def main():
    uso, modo = comeca_roteiro()
    estacao, nova = sys.argv[3:5]
    entra_de_novo(uso, nova)
    if modo == "admissao":
        admite_junto(uso, estacao, sys.argv[5:13])
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
