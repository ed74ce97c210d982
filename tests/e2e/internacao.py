#!/usr/bin/python3
# An inpatient's stay as the ward staff go through it, one run of the program per step
# (the shell between the runs reads the database back):
#   prescricao  the login with the password the reception's walk set; the inpatient picked from the
#           "Internados" list, the prescription desk from the side panel, a new
#           prescription included and confirmed (the stay's authorized days warned of)
#   leito   the next start with the new password; the bed board from the menu
#           "Outros", the patient found in the bed the admission gave, moved to another
#           bed of the ward by the keyboard (the grid's context-menu key, the ward and the
#           bed by the arrow keys, Tab on to "Gravar"), the board listing the new bed; the
#           patient chosen on the board becomes the current attendance
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# internacao.py <pid> prescricao <password> <name> <attendance> <warning, or empty>
# internacao.py <pid> leito <new password> <name> <attendance> <bed> <ward> <new bed>
import sys

import tela
from primeiro_uso import PRINCIPAL
from jornadas import (caixa, comando_da_mesa, comeca_roteiro, entra_de_novo, escolhe_internado, estado_da_mesa,
                      foco_em, menu_de_contexto, passo, sai_do_roteiro, sem_caixas, teclas_ate, texto_de)
from tela import Falha, registra

MAPA = "^Ocupação de Leitos"
COLOCACAO = "^Colocação de Paciente em Leito"


def celula(uso, titulo, texto):
    return uso.programa.espera_controle(titulo, "table cell", texto)


def muda_de_leito(uso, nome, codigocps, leito, ala, novo):
    passo("leito: o mapa de leitos pelo menu")
    uso.item_do_menu("Outros", "Ocupação de Leitos")
    uso.pronta(MAPA)
    uso.so_estas(PRINCIPAL, MAPA)
    celula(uso, MAPA, leito)
    linha = celula(uso, MAPA, nome)
    sem_caixas(uso)

    passo("leito: a mudança de leito pelo teclado")
    tela.clica(linha)
    tela.espera(lambda: tela.focado(linha) or ("table cell", nome) in foco_em(uso, MAPA), "a linha do paciente escolhida", 10)
    menu_de_contexto(uso, 1)   # "Mudar Paciente de Leito"
    uso.pronta(COLOCACAO)
    uso.so_estas(PRINCIPAL, MAPA, COLOCACAO)
    paciente = uso.programa.espera_controle(COLOCACAO, "text", " Paciente ")
    tela.espera(lambda: texto_de(paciente) == nome, f"'{nome}' na colocação (há '{texto_de(paciente)}')", 10)
    teclas_ate(uso, COLOCACAO, "Down", lambda f: ("combo box", ala) in f, f"a ala '{ala}' escolhida")
    tela.tecla("Tab")
    teclas_ate(uso, COLOCACAO, "Down", lambda f: ("table cell", novo) in f, f"o leito '{novo}' escolhido")
    teclas_ate(uso, COLOCACAO, "Tab", lambda f: ("push button", "Gravar") in f, "o foco em 'Gravar'")
    tela.tecla("space")
    caixa(uso, "Informação", "Processo Concluido")
    uso.janelas.espera_sumir(COLOCACAO)
    celula(uso, MAPA, novo)
    registra(f"  {nome}: de '{leito}' para '{novo}'")

    passo("leito: o paciente escolhido no mapa")
    linha = celula(uso, MAPA, nome)
    tela.clica(linha)
    tela.tecla("Return")
    uso.janelas.espera_sumir(MAPA)
    uso.programa.espera_controle(PRINCIPAL, "label", f"{nome}, Atendimento:{codigocps}")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def nova_prescricao(uso, nome, codigocps, aviso):
    passo("prescrição: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)

    passo("prescrição: a mesa da prescrição pelo atalho")
    tela.clica(uso.atalho_a_vista("Prescrição"))
    uso.espera_mesa("Prescrição")
    estado_da_mesa(uso, "Navegando...")

    passo("prescrição: uma nova prescrição gravada")
    tela.clica(comando_da_mesa(uso, "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    sem_caixas(uso)
    tela.clica(comando_da_mesa(uso, "Confirmar"))
    # A stay past its authorized days (none yet): the desk says so and stores the
    # prescription. A stay of today says nothing.
    if aviso:
        caixa(uso, "Atenção", aviso)
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "prescricao":
        nova, nome, codigocps, aviso = sys.argv[3:7]
        entra_de_novo(uso, nova)
        nova_prescricao(uso, nome, int(codigocps), aviso)
    elif modo == "leito":
        nova, nome, codigocps, leito, ala, novo = sys.argv[3:9]
        entra_de_novo(uso, nova)
        muda_de_leito(uso, nome, int(codigocps), leito, ala, novo)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
