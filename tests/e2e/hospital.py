#!/usr/bin/python3
# The hospital's own registers filled through the program's forms, as its administrator
# does before the first patient, one run of the program per step (the shell between the
# runs reads the database back):
#   convenio   the first login and its password change; a health plan included in the
#              health-plan registry by the keyboard: its name, its fee table, its TISS
#              version and its ANS registration, confirmed
#   servico    (an installation of its own) the first login; a procedure typed into the
#              plan's fee table in the procedure catalogue
#   releitura  the next start: the plan reached by its code in the registry and read back
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# hospital.py <pid> convenio <initial password> <new password> <plan> <fee table> <TISS version> <ANS>
# hospital.py <pid> servico <initial password> <new password> <fee table> <procedure code> <procedure> <fee>
# hospital.py <pid> releitura <new password> <plan's code> <plan> <fee table> <TISS version> <ANS>
import sys

import tela
from primeiro_uso import PRINCIPAL, entra
from jornadas import (comeca_roteiro, entra_de_novo, escolhe_na_lista, estado_da_mesa, passo, sai_do_roteiro,
                      sem_caixas, texto_de)
from tela import Falha, registra

CONVENIOS = "Cadastro de Convênios"
SERVICOS = "Cadastro de Serviços"


def escreve(uso, rotulo, texto):
    """The box of that caption clicked, emptied and typed into."""
    campo = uso.controle_da_mesa("text", rotulo)
    tela.clica(campo)
    tela.espera(lambda: tela.focado(campo), f"o foco em '{rotulo}'", 10)
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(texto)
    tela.espera(lambda: texto_de(campo) == texto, f"'{texto}' em '{rotulo}' (há '{texto_de(campo)}')", 10)


def escreve_depois_de(uso, anterior, rotulo, texto, tabs=1):
    """The box of that caption reached by Tab (`tabs` times) from a box before it (the
    page scrolls it into view), typed into."""
    antes = uso.controle_da_mesa("text", anterior)
    tela.clica(antes)
    tela.espera(lambda: tela.focado(antes), f"o foco em '{anterior}'", 10)
    tela.tecla(*["Tab"] * tabs)
    campo = tela.espera(lambda: [c for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "text", rotulo)
                                 if tela.focado(c)], f"o foco em '{rotulo}' depois de '{anterior}'", 10)[0]
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(texto)
    tela.espera(lambda: texto_de(campo) == texto, f"'{texto}' em '{rotulo}' (há '{texto_de(campo)}')", 10)


def escolhe(uso, rotulo, item):
    """An item of the list of that caption, picked from its drop-down (escolhe_na_lista)."""
    escolhe_na_lista(uso, uso.controle_da_mesa("combo box", rotulo), rotulo, item)


def abre_convenios(uso):
    uso.item_do_menu("Outros", CONVENIOS)
    uso.espera_mesa(CONVENIOS)
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)


def convenio(uso, nome, tabela, versao, ans):
    passo("convênio: o cadastro pelo menu")
    abre_convenios(uso)

    passo("convênio: um novo plano incluído")
    tela.clica(uso.controle_da_mesa("push button", "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    escreve(uso, "Nome", nome)
    escolhe(uso, "Tabela de Honorários", tabela)
    tela.clica(uso.controle_da_mesa("page tab", "Faturamento"))
    escolhe(uso, "Versão TISS (XML)", versao)
    tela.clica(uso.controle_da_mesa("page tab", "Endereço"))
    escreve_depois_de(uso, "Usuário do Prestador", "Codigo ANS", ans, tabs=2)
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)
    registra(f"  plano incluído: {nome}")
    uso.so_estas(PRINCIPAL)


def servico(uso, tabela, codigo, nome, honorario):
    passo("serviço: o catálogo pelo menu")
    uso.item_do_menu("Outros", SERVICOS)
    uso.espera_mesa(SERVICOS)
    sem_caixas(uso)
    # A list that cannot be typed into is named by its current item: the plan's table
    # is the catalogue's first one, shown at once.
    uso.controle_da_mesa("combo box", tabela, SERVICOS)
    sem_caixas(uso)

    passo("serviço: um procedimento incluído na tabela")
    # The new row is typed in the list, column by column (the code, its other code,
    # the name, then the fee four columns on), as the catalogue's clerk does.
    tela.clica(uso.controle_da_mesa("push button", "Incluir", SERVICOS))
    uso.controle_da_mesa("label", "Incluindo...", SERVICOS)
    for texto, tabs in ((codigo, 1), (nome, 2), (honorario, 4)):
        tela.tecla(*["Tab"] * tabs)
        tela.digita(texto)
    tela.tecla("Tab")
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Confirmar", SERVICOS))
    uso.controle_da_mesa("label", "Navegando...", SERVICOS)
    sem_caixas(uso)
    uso.controle_da_mesa("table cell", nome, SERVICOS)
    registra(f"  procedimento incluído: {codigo} {nome}")
    uso.so_estas(PRINCIPAL)


def releitura(uso, codigo, nome, tabela, versao, ans):
    passo("releitura: o plano no cadastro depois do reinício")
    abre_convenios(uso)
    # The registry opens on the highest key: the plan is reached by its code (F6).
    tela.tecla("F6")
    uso.pronta("^Ir Para")
    caixa_codigo = uso.programa.espera_controle("^Ir Para", "text")
    tela.espera(lambda: tela.focado(caixa_codigo), "o foco no código", 10)
    tela.digita(codigo)
    tela.tecla("Return")
    uso.janelas.espera_sumir("^Ir Para")
    campo = uso.controle_da_mesa("text", "Nome")
    tela.espera(lambda: texto_de(campo) == nome, f"'{nome}' no cadastro (há '{texto_de(campo)}')", 10)
    tela.clica(uso.controle_da_mesa("page tab", "Endereço"))
    ans_ = uso.programa.espera_controle(PRINCIPAL, "text", "Codigo ANS")
    tela.espera(lambda: texto_de(ans_) == ans, f"'{ans}' em 'Codigo ANS' (há '{texto_de(ans_)}')", 10)
    registra(f"plano relido: {nome}, ANS {ans}")
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "convenio":
        inicial, nova = sys.argv[3:5]
        entra(uso, inicial, nova)
        convenio(uso, *sys.argv[5:9])
    elif modo == "servico":
        inicial, nova = sys.argv[3:5]
        entra(uso, inicial, nova)
        servico(uso, *sys.argv[5:9])
    elif modo == "releitura":
        entra_de_novo(uso, sys.argv[3])
        releitura(uso, *sys.argv[4:9])
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
