#!/usr/bin/python3
# One of two workstations on one server, driven at the same time as the other one: each
# types the same work up to its last click and stops at a read-back point whose name
# begins with "pronta_"; the shell lets both go on together, so that both clicks reach
# the server at the same moment. A point "depois_x" holds a desk until the other one has
# passed its point "x". What each desk was told goes back to the shell as the
# next point, which reads from the server what was stored:
#   admissao  the same registered patient admitted at both desks (each in a bed of its
#           own): one admission stored, and the other desk answered by the rule's
#           question "Paciente já está Internado / CPS: <n> / Deseja ir para a CPS",
#           taken with 'Sim' to the stored attendance; never the raw lock box
#   guia     the SP/SADT guide of one attendance printed at both desks, the last key
#           of each given together: one number taken from the plan, the same on both
#           prints
#   exportacao  one private attendance's receipts control opened at desk A, then at desk
#           B on the receipt A made; both closed together, which exports the attendance
#           from each: one receivable
#   conta    the inpatient's account: desk A opens her treatment period's dialog and
#           desk B types an exam into the period's items, both up to their last key;
#           A gives the period today's send date and confirms, and only then B stores
#           the item, on the account it loaded before the send: the rule's "Conta já
#           enviada! / Contacte com o Faturamento", nothing stored
#   agenda   the professional's book of today: desk B books a patient on one slot and
#           saves, then moves her onto the slot of another minute, where desk A types
#           another patient; A saves and B drops at once: one of them gets the minute,
#           the other is told so by the book ("Horario já preenchido. Impossivel Marcar"
#           or "... Impossivel Transferir"); never the raw lock box
#
# duas_estacoes.py <pid> admissao <desk> <new password> <plan> <patient code> <name>
#                  <professional> <principal> <CID> <ward> <bed>
# duas_estacoes.py <pid> guia <desk> <new password> <name> <attendance>
# duas_estacoes.py <pid> exportacao <desk> <new password> <name> <attendance>
# duas_estacoes.py <pid> conta <desk> <new password> <name> <stay> <professional>
# duas_estacoes.py <pid> agenda <desk> <new password> <A's patient> <slot> <B's patient> <B's first slot>
import re
import sys
import time

import tela
from admissao import REGISTRO, prepara_admissao
from jornadas import (caixas_ao_lado, comeca_roteiro, entra_de_novo, passo, rotulos_da_caixa, sai_do_roteiro, sem_caixas,
                      texto_de)
from primeiro_uso import CAIXAS, PRINCIPAL
from tela import Falha, registra
from conta import abre_registro as abre_comprovante, coluna_atual, controle, lanca, vai_para
from recibo import RECIBOS, abre_recibos
from tiss import PERIODO, guia_sadt

INTERNADO = re.compile(r"^Paciente já está Internado\nCPS: (\d+)\nDeseja ir para a CPS\s*$")


def caixa_a_vista(uso):
    """The title and the text of the message box showing, if one is."""
    caixas = uso.janelas.com_titulo(CAIXAS)
    if not caixas:
        return None
    titulo = re.match(CAIXAS, caixas[0][1]).group(1)
    return titulo, tela.espera(lambda: rotulos_da_caixa(uso, titulo), f"o texto da caixa '{titulo}'", 10)


def feito_ou_caixa(uso, feito, descricao):
    """Waits until `feito` holds (None) or a message box shows (its title and text)."""
    r = tela.espera(lambda: "caixa" if uso.janelas.com_titulo(CAIXAS) else ("feito" if feito() else None), descricao)
    return caixa_a_vista(uso) if r == "caixa" else None


def admite_junto(uso, estacao, args):
    nome = args[2]
    prepara_admissao(uso, *args)
    tela.releitura("pronta_admissao", uso.janelas.pid)

    passo(f"admissão na estação {estacao}: 'Confirmar' junto com a outra")
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))

    def gravada():
        principal = uso.programa.janela(PRINCIPAL)
        return principal and uso.programa.controles(principal, "label", "Navegando...")

    caixa = feito_ou_caixa(uso, gravada, "a admissão gravada ou a resposta da regra")
    if not caixa:
        sem_caixas(uso)
        registra(f"  estação {estacao}: {nome} internada")
        tela.releitura("admissao_gravada", uso.janelas.pid)
    else:
        titulo, rotulos = caixa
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


def imprime_junto(uso, estacao, nome, codigocps):
    guia_sadt(uso, nome, codigocps, lambda: tela.releitura("pronta_guia", uso.janelas.pid))
    registra(f"  estação {estacao}: guia SP/SADT impressa")
    tela.releitura("guia_impressa", uso.janelas.pid)


def exporta_junto(uso, estacao, nome, codigocps):
    # Desk B opens the control on the receipt desk A's opening made.
    if estacao == "B":
        tela.releitura("depois_recibos_abertos")
    abre_recibos(uso, "exportacao", nome, codigocps)
    tela.releitura("recibos_abertos", uso.janelas.pid)
    tela.releitura("pronta_exportacao", uso.janelas.pid)
    passo(f"exportação na estação {estacao}: o controle fechado junto com a outra")
    # Closing exports the attendance and says nothing, whichever desk's export is first.
    tela.ativa(uso.janelas.espera(RECIBOS))
    tela.tecla("Escape")
    caixa = feito_ou_caixa(uso, lambda: not uso.janelas.com_titulo(RECIBOS), "o controle de recibos fechado")
    if caixa:
        raise Falha(f"a estação {estacao} ouviu '{caixa[0]}' {caixa[1]} ao fechar o controle de recibos, "
                    "que exporta o atendimento")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    tela.releitura("exportado", uso.janelas.pid)


ENVIADA = "Conta já enviada!\nContacte com o Faturamento"


def periodo_na_conta(uso, nome, codigocps):
    """The stay's treatment period chosen on the record's "Conta-F10"."""
    abre_comprovante(uso)
    vai_para(uso, codigocps, nome)
    tela.tecla("F10")
    tela.clica(controle(uso, "table cell", "CLINICA MEDICA"))
    sem_caixas(uso)


def envia_conta(uso, nome, codigocps):
    passo("conta: o período de tratamento aberto na conta")
    periodo_na_conta(uso, nome, codigocps)
    tela.tecla("ctrl+e")
    uso.pronta(PERIODO)
    caixa_envio = lambda: tela.espera(lambda: uso.programa.primeiro(uso.programa.janela(PERIODO), "text", "Data de Envio"),
                                      "a caixa 'Data de Envio'")
    caixa_envio()
    tela.releitura("pronta_conta", uso.janelas.pid)

    passo("conta: a data de envio de hoje digitada, 'Confirmar'")
    hoje = time.strftime("%d/%m/%Y")
    janela = uso.pronta(PERIODO)
    # A click a busy machine lost, or aimed from where the program wrongly thinks the
    # dialog is, is followed by the keyboard, as the clerk would.
    envio = caixa_envio()
    tela.clica(envio)
    try:
        tela.espera(lambda: tela.focado(envio), "o foco em 'Data de Envio'", 3)
    except Falha:
        tela.foca_pelo_teclado(envio, uso.janelas.pid)
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(hoje.replace("/", ""))
    tela.tecla("Tab")
    sem_caixas(uso)
    tela.espera(lambda: texto_de(envio) == hoje, f"'{hoje}' em 'Data de Envio' (há '{texto_de(envio)}')", 10)
    registra(f"  data de envio: {texto_de(envio)}")
    tela.ativa(janela)
    tela.clica(uso.programa.espera_controle(PERIODO, "push button", "Confirmar"))
    caixa = feito_ou_caixa(uso, lambda: not uso.janelas.com_titulo(PERIODO), "o período gravado")
    if caixa:
        raise Falha(f"a estação A ouviu '{caixa[0]}' {caixa[1]} ao enviar a conta")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    tela.releitura("enviada", uso.janelas.pid)


def lanca_na_enviada(uso, nome, codigocps, medico):
    passo("conta: o período de tratamento na conta, um exame digitado")
    periodo_na_conta(uso, nome, codigocps)
    tela.clica(controle(uso, "page tab", "Hon/Taxas"))

    def guarda_depois_do_envio(grade):
        tela.releitura("pronta_conta", uso.janelas.pid)
        tela.releitura("depois_enviada")
        passo("conta: o exame guardado depois do envio, com Enter")
        antes = coluna_atual(uso, grade)
        for _ in range(30):
            tela.tecla("Return")
            tela.espera_sossego(uso.janelas.pid, 2)
            caixa = caixa_a_vista(uso)
            if caixa:
                return caixa
            agora = coluna_atual(uso, grade)
            if antes is not None and agora is not None and agora < antes:
                return None
            antes = agora if agora is not None else antes
        raise Falha("a linha do exame não foi guardada nem recusada")

    caixa = lanca(uso, "40304361", "HEMOGRAMA COMPLETO E2E", 1, 3, 3, medico, grava=guarda_depois_do_envio)
    if not caixa:
        tela.releitura("item_gravado", uso.janelas.pid)
        return
    titulo, rotulos = caixa
    registra(f"  caixa '{titulo}': {rotulos}")
    if ENVIADA not in rotulos:
        raise Falha(f"a estação B ouviu '{titulo}' {rotulos} no lugar de '{ENVIADA}'")
    tela.ativa(uso.janelas.espera("^" + titulo))
    tela.tecla("Return")
    uso.janelas.espera_sumir("^" + titulo)
    # The refused row is given up.
    tela.tecla("Escape")
    sem_caixas(uso)
    tela.releitura("item_recusado", uso.janelas.pid)


AGENDA = "Agendamento de Consulta/Exames"
MOTIVO = "^Informe o"


def paciente_no_horario(uso, hora, nome):
    """The slot of that time picked in the book and a patient's name typed into it."""
    tela.clica(uso.controle_da_mesa("table cell", hora))
    caixa_nome = caixas_ao_lado(uso, "Paciente")[1]
    tela.clica(caixa_nome)
    tela.espera(lambda: tela.focado(caixa_nome), "o foco no nome do paciente", 10)
    tela.digita(nome)
    tela.tecla("Tab")
    sem_caixas(uso)


def desfecho_da_agenda(uso, estacao, o_que, recusa=None):
    """What the book said of the desk's booking or move: nothing (done) or a box of the
    book's own (the text `recusa`, when given); never the raw lock box."""
    tela.espera_sossego(uso.janelas.pid, 5)
    caixa = caixa_a_vista(uso)
    if not caixa:
        sem_caixas(uso)
        tela.releitura(f"agenda_feita {estacao}", uso.janelas.pid)
        return
    titulo, rotulos = caixa
    registra(f"  estação {estacao}: caixa '{titulo}' {rotulos}")
    if any("travado por outro usuário" in r for r in rotulos):
        raise Falha(f"a estação {estacao} ouviu a caixa da trava {rotulos} ao {o_que}, no lugar da resposta da agenda")
    if recusa and recusa not in rotulos:
        raise Falha(f"a estação {estacao} ouviu {rotulos} ao {o_que}, esperava '{recusa}'")
    tela.ativa(uso.janelas.espera("^" + titulo))
    tela.tecla("Return")
    uso.janelas.espera_sumir("^" + titulo)
    sem_caixas(uso)
    tela.releitura(f"agenda_recusada {estacao}", uso.janelas.pid)


def agenda_junto(uso, estacao, nome, hora, outro, hora_outro):
    passo(f"agenda na estação {estacao}: o livro do dia")
    uso.item_do_menu("Outros", AGENDA)
    uso.espera_mesa(AGENDA)
    sem_caixas(uso)
    if estacao == "A":
        passo("agenda: outro paciente digitado no horário")
        paciente_no_horario(uso, hora, nome)
        tela.releitura("pronta_agenda", uso.janelas.pid)
        passo("agenda: gravada com Ctrl+G junto com a outra")
        tela.tecla("ctrl+g")
        desfecho_da_agenda(uso, estacao, "marcar", "Horario já preenchido. Impossivel Marcar")
        return
    passo("agenda: a paciente marcada no seu horário e gravada")
    paciente_no_horario(uso, hora_outro, outro)
    tela.tecla("ctrl+g")
    sem_caixas(uso)
    tela.releitura("marcada_antes", uso.janelas.pid)
    passo("agenda: a marcação levada pelo 'Remarcar' ao horário da outra estação")
    tela.clica(uso.controle_da_mesa("table cell", hora_outro))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Remarcar", mesa=AGENDA))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("table cell", hora))
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Remarcar", mesa=AGENDA))
    janela = uso.pronta(MOTIVO)
    motivo = uso.programa.espera_controle(MOTIVO, "text")
    tela.espera(lambda: tela.focado(motivo), "o foco no motivo", 10)
    tela.digita("PEDIDO DA PACIENTE")
    tela.releitura("pronta_agenda", uso.janelas.pid)
    passo("agenda: o motivo confirmado junto com a outra")
    tela.ativa(janela)
    tela.tecla("Return")
    uso.janelas.espera_sumir(MOTIVO)
    desfecho_da_agenda(uso, estacao, "remarcar", "Horario já preenchido. Impossivel Transferir")


def main():
    uso, modo = comeca_roteiro()
    estacao, nova = sys.argv[3:5]
    entra_de_novo(uso, nova)
    if modo == "admissao":
        admite_junto(uso, estacao, sys.argv[5:13])
    elif modo == "exportacao":
        exporta_junto(uso, estacao, sys.argv[5], int(sys.argv[6]))
    elif modo == "conta":
        nome, codigocps, medico = sys.argv[5], int(sys.argv[6]), sys.argv[7]
        if estacao == "A":
            envia_conta(uso, nome, codigocps)
        else:
            lanca_na_enviada(uso, nome, codigocps, medico)
    elif modo == "agenda":
        agenda_junto(uso, estacao, *sys.argv[5:9])
    elif modo == "guia":
        imprime_junto(uso, estacao, sys.argv[5], int(sys.argv[6]))
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
