#!/usr/bin/python3
# The installation the billing walks (receipts and TISS guides) start from, as its
# administrator makes it on the first day, one run of the program per step (the shell
# between the runs reads the database back):
#   equipe   the first login and its password change; the administrator's own
#            professional made an outpatient physician in the professional registry, with
#            his CPF, his council (CRM in Bahia) and his CBO, which the guides print
#   empresa  the next start; on the company form after "Alterar" the CNES, the state and
#            (while none is stored) the CNPJ that head the guides, saved; then after
#            "Alterar" again "Exporta Atendimento Particular para o Sistema Financeiro"
#            ticked on its page "Internet e Outras Configurações" and saved; on its page
#            "Parâmetros" the controlled receipts (ReciboControlado2) set to "S"
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# faturamento.py <pid> equipe <initial password> <new password> <physician's CPF> <council number> <CBO>
# faturamento.py <pid> empresa <new password> <CNES> <CNPJ>
import sys

import tela
from equipe import a_vista
from jornadas import comeca_roteiro, entra_de_novo, passo, sai_do_roteiro, sem_caixas
from primeiro_uso import PRINCIPAL, entra
from tela import Falha, registra
import tiss


def exporta_particulares(uso):
    """The company, its form open, exports private attendances to the financial side."""
    passo("empresa: a exportação dos atendimentos particulares nos dados da empresa")
    tela.clica(uso.controle_da_mesa("push button", "Alterar"))
    tela.clica(uso.controle_da_mesa("page tab", "Internet e Outras Configurações"))
    exporta = "Exporta Atendimento Particular para o Sistema Financeiro"
    tiss.marca(uso, a_vista(uso, uso.controle_da_mesa("check box", exporta)), exporta)
    tela.clica(uso.controle_da_mesa("push button", "Gravar"))
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def recibos_controlados(uso):
    """The company's receipts kept under control: on the page "Parâmetros" of the company
    form, the catalogue recovered, the key found by a part of its name (with the key
    before it in the list) and its value "N" replaced by "S"; the change is stored when the
    cursor leaves its row for the one above."""
    passo("empresa: os recibos controlados nos parâmetros da empresa")
    tela.clica(uso.controle_da_mesa("page tab", "Parâmetros"))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Recuperar Parametros"))
    # Some hundreds of rows written one by one: the box that counts them may take a while
    # on a busy machine.
    uso.janelas.espera("^Informação", 120)
    uso.dispensa_caixas(1)
    busca = uso.controle_da_mesa("text", "Busca")
    tela.clica(busca)
    tela.espera(lambda: tela.focado(busca), "o foco na busca", 10)
    # "RECIBOCNPJ" comes before it.
    tela.digita("ReciboC")
    tela.clica(uso.controle_da_mesa("table cell", "RECIBOCONTROLADO2"))
    # "Valor" is two columns on; its "N" selected and typed over.
    tela.tecla("Right", "Right", "F2", "ctrl+a")
    tela.digita("S")
    tela.tecla("Return", "Up")
    sem_caixas(uso)
    registra("  ReciboControlado2 = S")
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "equipe":
        inicial, nova, cpf, conselho, cbo = sys.argv[3:8]
        entra(uso, inicial, nova)
        tiss.medico_das_guias(uso, cpf, conselho, cbo)
    elif modo == "empresa":
        nova, cnes, cnpj = sys.argv[3:6]
        entra_de_novo(uso, nova)
        tiss.empresa(uso, cnes, cnpj)
        exporta_particulares(uso)
        recibos_controlados(uso)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
