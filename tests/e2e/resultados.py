#!/usr/bin/python3
# An exam's result as the physician goes through it, on the installation the journey
# hands on, one run of the program per step (the shell between the runs reads the
# database back):
#   parametro  the administrator's professional allowed to bill in the professional
#              registry; the company's parameters recovered from the catalogue on the page
#              "Parâmetros" of the company form, and the one that shows the desk's results
#              button found by its name and set by the keyboard
#   resultado  the attendance opened on the consultation desk from the list; the
#              laboratory exam requested on the page "Solicitação" of "Exames" and put on
#              the account on "Consumo", each from the procedure lookup; the exam found
#              on the page "Laudos" with the day it was
#              requested; on the page "Ultimos Atend." the button "Resultados" opens the
#              patient's results, where a new result is included, its title and text typed
#              (Tab between them) and confirmed: the list shows it
#   releitura  the next start: the exam in the main window's list "Resultados de Exames"
#              of the picked attendance, still "Processando"; the same desk, the exam on
#              "Laudos" and the result read back in the results dialog (its title in the
#              list, its text in the box), nothing changed
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# resultados.py <pid> parametro <new password> <parameter> <value>
# resultados.py <pid> resultado <new password> <name> <attendance> <exam> <day> <title> <result>
# resultados.py <pid> releitura <new password> <name> <attendance> <exam> <day> <title> <result>
import sys

import tela
from equipe import a_vista, abre_profissionais
from jornada import abre_mesa
from primeiro_uso import PRINCIPAL
from jornadas import comeca_roteiro, entra_de_novo, estado_da_mesa, fecha_com_esc, passo, sai_do_roteiro, sem_caixas, teclas_ate, texto_de
from tela import Falha, registra

RESULTADOS = "^Resultado de Exames"
PROCEDIMENTOS = "^Consulta de Procedimentos/Taxas"


def parametro(uso, nome, valor):
    passo("parâmetro: a página 'Parâmetros' dos dados da empresa")
    uso.abre_empresa()
    tela.clica(uso.controle_da_mesa("page tab", "Parâmetros"))
    sem_caixas(uso)
    passo("parâmetro: os parâmetros do catálogo recuperados")
    tela.clica(uso.controle_da_mesa("push button", "Recuperar Parametros"))
    # Some hundreds of rows written one by one: the box that counts them may take a while
    # on a busy machine.
    uso.janelas.espera("^Informação", 120)
    uso.dispensa_caixas(1)
    passo(f"parâmetro: '{nome}' pelo nome")
    # A part of the name lists it with its neighbours: the change is stored when the
    # cursor leaves its row for the one above.
    busca = uso.controle_da_mesa("text", "Busca")
    tela.clica(busca)
    tela.espera(lambda: tela.focado(busca), "o foco na busca", 10)
    tela.digita(nome[:2])
    # The catalogue keeps the name in capitals; "Valor" is two columns on.
    celula = uso.controle_da_mesa("table cell", nome.upper())
    tela.clica(celula)
    tela.tecla("Right", "Right", "F2")
    tela.digita(valor)
    tela.tecla("Return", "Up")
    sem_caixas(uso)
    registra(f"  {nome} = {valor}")
    uso.so_estas(PRINCIPAL)


def faturista(uso):
    """The administrator's professional allowed to bill ("Prof. pode faturar?" of the page
    "P.Juridica") in the professional registry, so that the desk lets him put what he
    requests on the attendance's account."""
    passo("faturista: o profissional do administrador no cadastro profissional")
    abre_profissionais(uso)
    tela.clica(uso.controle_da_mesa("push button", "Alterar"))
    estado_da_mesa(uso, "Editando...")
    tela.clica(uso.controle_da_mesa("page tab", "P.Juridica"))
    fatura = a_vista(uso, uso.controle_da_mesa("check box", "Prof. pode faturar?"))
    if not tela.marcado(fatura):
        tela.clica(fatura)
    tela.espera(lambda: tela.marcado(fatura), "'Prof. pode faturar?' marcado", 10)
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)
    registra("  o administrador pode faturar")


def aba(uso, comeco):
    """The desk's page whose caption begins so: its key in the caption follows the pages
    the desk shows a physician who bills ("Exames-F8" or "Exames-F9")."""
    def acha():
        principal = uso.programa.janela(PRINCIPAL)
        abas = uso.programa.controles(principal, "page tab") if principal else []
        return next((a for a in abas if tela._nome(a).startswith(comeco)), None)

    return tela.espera(acha, f"a página '{comeco}...' à vista na mesa")


def do_catalogo(uso, pagina, subpagina, botao, exame):
    """On that page of the desk, the button opens the procedure lookup: the exam's name
    typed finds it, "Ok" takes it, and the page's grid lists it."""
    tela.clica(aba(uso, pagina))
    tela.clica(uso.controle_da_mesa("page tab", subpagina))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", botao))
    uso.pronta(PROCEDIMENTOS)
    tela.digita(exame)
    linha = uso.programa.espera_controle(PROCEDIMENTOS, "table cell", exame)
    tela.clica(linha)
    tela.clica(uso.programa.espera_controle(PROCEDIMENTOS, "push button", "Ok"))
    uso.janelas.espera_sumir(PROCEDIMENTOS)
    sem_caixas(uso)
    uso.controle_da_mesa("table cell", exame)


def pede_exame(uso, exame):
    """The exam requested on the page "Solicitação" of "Exames", and its item put on the
    attendance's account on the page "Honorários" of "Consumo", where the laboratory
    collects it from."""
    do_catalogo(uso, "Exames-", "Solicitação", "Incluir", exame)
    registra(f"  pedido: {exame}")
    do_catalogo(uso, "Consumo", "Honorários", "Incluir Item (INS)", exame)
    registra(f"  na conta: {exame}")


def exame_nos_laudos(uso, exame, dia):
    """The desk's page "Laudos" of "Exames" lists the exam requested on the attendance."""
    tela.clica(aba(uso, "Exames-"))
    tela.clica(uso.controle_da_mesa("page tab", "Laudos"))
    sem_caixas(uso)
    linha = uso.controle_da_mesa("table cell", exame)
    # Requested today: the item's day shown as a day.
    uso.controle_da_mesa("table cell", dia)
    registra(f"  nos laudos: {tela._nome(linha)} de {dia}")


def abre_resultados(uso):
    tela.clica(uso.controle_da_mesa("page tab", "Ultimos Atend."))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Resultados"))
    uso.pronta(RESULTADOS)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL, RESULTADOS)


def controle(uso, papel, nome=None):
    return uso.programa.espera_controle(RESULTADOS, papel, nome)


def confere_resultado(uso, titulo, resultado):
    """The result's title in the list and its text in the box beside it."""
    controle(uso, "table cell", titulo)
    caixa_titulo = controle(uso, "text", "Título:")
    tela.espera(lambda: texto_de(caixa_titulo) == titulo, f"'{titulo}' no título (há '{texto_de(caixa_titulo)}')", 10)
    texto = tela.espera(lambda: [c for c in uso.programa.controles(uso.programa.janela(RESULTADOS), "text")
                                 if texto_de(c) == resultado], f"'{resultado}' no texto do resultado", 10)
    registra(f"  resultado: {titulo}: {texto_de(texto[0])}")


def fecha_resultados(uso):
    fecha_com_esc(uso, RESULTADOS)


def digita_resultado(uso, nome, codigocps, exame, dia, titulo, resultado):
    passo("resultado: a mesa do consultório no atendimento de hoje")
    abre_mesa(uso, nome, codigocps)
    passo("resultado: o exame pedido na mesa")
    pede_exame(uso, exame)
    passo("resultado: o exame pedido nos laudos")
    exame_nos_laudos(uso, exame, dia)

    passo("resultado: os resultados do paciente pelo botão da mesa")
    abre_resultados(uso)

    passo("resultado: um resultado novo digitado e confirmado")
    tela.clica(controle(uso, "push button", "Incluir"))
    caixa_titulo = controle(uso, "text", "Título:")
    tela.espera(lambda: tela.focado(caixa_titulo), "o foco no título depois de 'Incluir'", 10)
    tela.digita(titulo)
    # Tab on past the list, to the result's text beside it.
    # The result's text is the focused box that is not the title's (it is named by its page).
    teclas_ate(uso, RESULTADOS, "Tab", lambda f: any(p == "text" and n != "Título:" for p, n in f),
               "o foco no texto do resultado")
    memo = [c for c in uso.programa.controles(uso.programa.janela(RESULTADOS), "text")
            if tela.focado(c) and tela._nome(c) != "Título:"][0]
    tela.digita(resultado)
    tela.espera(lambda: texto_de(memo) == resultado, f"'{resultado}' digitado (há '{texto_de(memo)}')", 10)
    tela.clica(controle(uso, "push button", "Confirmar"))
    controle(uso, "label", "Navegando...")
    sem_caixas(uso)
    confere_resultado(uso, titulo, resultado)
    fecha_resultados(uso)


def na_lista_de_resultados(uso, nome, codigocps, exame):
    """The main window's tab "Resultados de Exames" lists the exams of the picked
    attendance requested yesterday or today, with their state."""
    uso.escolhe_paciente(nome, codigocps)
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Resultados de Exames"))
    sem_caixas(uso)
    linha = uso.programa.espera_controle(PRINCIPAL, "table cell", exame)
    estado = uso.programa.espera_controle(PRINCIPAL, "table cell", "Processando")
    registra(f"  na lista de resultados: {tela._nome(linha)}, {tela._nome(estado)}")


def rele(uso, nome, codigocps, exame, dia, titulo, resultado):
    passo("releitura: o exame na lista de resultados da janela principal")
    na_lista_de_resultados(uso, nome, codigocps, exame)
    passo("releitura: a mesa do consultório no atendimento de hoje")
    abre_mesa(uso, nome, codigocps)
    passo("releitura: o exame nos laudos")
    exame_nos_laudos(uso, exame, dia)
    passo("releitura: o resultado nos resultados do paciente")
    abre_resultados(uso)
    confere_resultado(uso, titulo, resultado)
    fecha_resultados(uso)


def main():
    uso, modo = comeca_roteiro()
    entra_de_novo(uso, sys.argv[3])
    if modo == "parametro":
        # The registry first: the company form, left open, has an "Alterar" of its own.
        faturista(uso)
        parametro(uso, sys.argv[4], sys.argv[5])
    elif modo in ("resultado", "releitura"):
        nome, codigocps, exame, dia, titulo, resultado = sys.argv[4:10]
        (digita_resultado if modo == "resultado" else rele)(uso, nome, int(codigocps), exame, dia, titulo, resultado)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
