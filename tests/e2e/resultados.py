#!/usr/bin/python3
# An exam's result as the physician goes through it, one run of the program per step (the
# shell between the runs reads the database back):
#   resultado  the first login and its password change; today's office attendance opened
#              on the consultation desk from the list; the exam requested on it found on
#              the page "Laudos" of "Exames-F8" with the day it was requested; on the
#              page "Ultimos Atend." the button "Resultados" opens the patient's results,
#              where a new result is included, its title and text typed (Tab between
#              them) and confirmed: the list shows it
#   releitura  the next start with the new password: the exam in the main window's list
#              "Resultados de Exames" of the picked attendance, still "Processando"; the
#              same desk, the exam on "Laudos" and the result read back in the results
#              dialog (its title in the list, its text in the box), nothing changed
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# resultados.py <pid> resultado <initial password> <new password> <exam> <day> <title> <result>
# resultados.py <pid> releitura <new password> <exam> <day> <title> <result>
import sys

import tela
from primeiro_uso import PACIENTE, PRINCIPAL, entra
from jornadas import comeca_roteiro, entra_de_novo, fecha_com_esc, passo, sai_do_roteiro, sem_caixas, teclas_ate, texto_de
from tela import Falha, registra

RESULTADOS = "^Resultado de Exames"


def exame_nos_laudos(uso, exame, dia):
    """The desk's page "Laudos" of "Exames-F8" lists the exam requested on the attendance."""
    tela.clica(uso.controle_da_mesa("page tab", "Exames-F8"))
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


def digita_resultado(uso, exame, dia, titulo, resultado):
    passo("resultado: a mesa do consultório no atendimento de hoje")
    uso.abre_consultorio()
    sem_caixas(uso)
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
    teclas_ate(uso, RESULTADOS, "Tab", lambda f: ("text", "") in f, "o foco no texto do resultado")
    memo = [c for c in uso.programa.controles(uso.programa.janela(RESULTADOS), "text", "") if tela.focado(c)][0]
    tela.digita(resultado)
    tela.espera(lambda: texto_de(memo) == resultado, f"'{resultado}' digitado (há '{texto_de(memo)}')", 10)
    tela.clica(controle(uso, "push button", "Confirmar"))
    controle(uso, "label", "Navegando...")
    sem_caixas(uso)
    confere_resultado(uso, titulo, resultado)
    fecha_resultados(uso)


def na_lista_de_resultados(uso, exame):
    """The main window's tab "Resultados de Exames" lists the exams of the picked
    attendance requested yesterday or today, with their state."""
    uso.escolhe_paciente(PACIENTE, 90901)
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Resultados de Exames"))
    sem_caixas(uso)
    linha = uso.programa.espera_controle(PRINCIPAL, "table cell", exame)
    estado = uso.programa.espera_controle(PRINCIPAL, "table cell", "Processando")
    registra(f"  na lista de resultados: {tela._nome(linha)}, {tela._nome(estado)}")


def rele(uso, exame, dia, titulo, resultado):
    passo("releitura: o exame na lista de resultados da janela principal")
    na_lista_de_resultados(uso, exame)
    passo("releitura: a mesa do consultório no atendimento de hoje")
    uso.abre_consultorio()
    sem_caixas(uso)
    passo("releitura: o exame nos laudos")
    exame_nos_laudos(uso, exame, dia)
    passo("releitura: o resultado nos resultados do paciente")
    abre_resultados(uso)
    confere_resultado(uso, titulo, resultado)
    fecha_resultados(uso)


def main():
    uso, modo = comeca_roteiro()
    if modo == "resultado":
        inicial, nova, exame, dia, titulo, resultado = sys.argv[3:9]
        entra(uso, inicial, nova)
        digita_resultado(uso, exame, dia, titulo, resultado)
    elif modo == "releitura":
        nova, exame, dia, titulo, resultado = sys.argv[3:8]
        entra_de_novo(uso, nova)
        rele(uso, exame, dia, titulo, resultado)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
