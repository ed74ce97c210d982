#!/usr/bin/python3
# The TISS billing of a health-plan patient as the billing staff go through it, one run of
# the program per step (the shell between the runs reads the database back and the prints
# with pdftotext):
#   equipe    the login with the password the reception's walk set; the administrator's
#             own professional made an outpatient physician in the professional registry,
#             with his CPF, his council (CRM in Bahia) and his CBO, which the guides print
#   empresa   the next start; the company's CNES, its state and (while none is stored)
#             its CNPJ, which head the guides, on the company form after "Alterar"
#   recepcao  the next start; each beneficiary of the plan included in the patient
#             registry with his name, plan, CPF, birth date and card ("Matricula/CNS")
#   atendimento  the next start; the exam patient booked on the X-ray's slot of today's
#             agenda, her attendance registered from the booking and her ECG posted on
#             "Honor. e Taxas" of its account
#   marcacao  the next start; the consultation patient booked on a consultation's slot and
#             his attendance registered from the booking
#   conclusao the next start; the consultation picked from the consultation list, its CID
#             typed on the desk and "Concluir", the health agency's fields in their dialog
#   plano     the next start; the inpatient's attendance found by its code given the plan,
#             her card and the stay's guide number, and her treatment period the plan
#   lancamentos  the next start; with the password the reception's walk set; the stay's chest
#             X-ray and blood count posted in its account as conta.py posts items
#   sadt      the next start; today's attendance of the plan's
#             patient picked from the consultation list, the attendance record from the
#             menu "Outros" brought to it by its code (F6, typed), "Enviar para
#             Impressora" ticked, and the SP/SADT guide printed from the record's "Conta
#             Médica" menu by its key, all professionals taken by the keyboard
#   resumo    the next start; the discharged inpatient's record found by its code, its
#             inpatient account page (F10), its "Conta de Internamento" dialog with the
#             stay's period ticked, "Direto para Impressora" of the guides ticked, and the
#             inpatient summary guide printed from the dialog's "&TISS" menu by its key
#   releitura the next start; the record found again by the outpatient attendance's code
#             shows the guide number that the first run stored
#   consulta  the next start; a concluded consultation of the plan found by its code shows
#             its item's value under the pages ("Total da Conta"), and its consultation
#             guide, its statement ("1 - Conta Padrão") and its SP/SADT guide are printed
#             from "Conta Médica" by their keys
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# tiss.py <pid> equipe <password> <physician's CPF> <council number> <CBO>
# tiss.py <pid> empresa <password> <CNES> <CNPJ>
# tiss.py <pid> recepcao <password> (<name> <plan> <CPF> <birth date> <card>)...
# tiss.py <pid> atendimento <password> <name> <patient's code> <slot> <professional's code>
# tiss.py <pid> marcacao <password> <name> <patient's code> <slot>
# tiss.py <pid> conclusao <password> <name> <attendance> <CID>
# tiss.py <pid> plano <password> <inpatient> <stay> <plan> <card> <guide number>
# tiss.py <pid> lancamentos <password> <inpatient> <stay> <professional's code>
# tiss.py <pid> sadt <password> <name> <attendance>
# tiss.py <pid> resumo <new password> <name> <attendance>
# tiss.py <pid> releitura <new password> <name> <attendance> <guide number>
# tiss.py <pid> consulta <new password> <name> <attendance>
import os
import re
import sys

import tela
from admissao import escreve
from conta import lanca, lanca_no_internamento
from primeiro_uso import PRINCIPAL
from equipe import abre_profissionais, escolhe_ao_lado, escreve_ao_lado, marca_eletivo
from jornada import abre_mesa, conclui, escreve_em, grava_paciente, inclui_paciente, marcacao
from jornadas import ao_lado, comeca_roteiro, entra_de_novo, estado_da_mesa, passo, pergunta, sai_do_roteiro, sem_caixas, texto_de
from tela import Falha, registra

REGISTRO = "Comprovante de Prestação de Serviço  (CPS)"
CONTA = "^Imprimindo Conta de Internamento"
MEDICO = "^Médico"
IR_PARA = "^Ir Para"
PERIODO = "^Informações sobre os Dados"


def janelas_do_programa(uso):
    return set(tela.xdotool("search", "--all", "--onlyvisible", "--pid", str(uso.janelas.pid), "--name", "").split())


def impressoes():
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    return {f for f in os.listdir(pasta) if f.endswith(".pdf")}


def espera_impressao(antes, descricao):
    nova = tela.espera(lambda: impressoes() - antes, descricao)
    registra(f"  impressa: {sorted(nova)}")


def controle_do_registro(uso, papel, nome):
    """A control of the attendance record, scrolled into sight first: inside the frame its
    scrolled body shows, not under the tabs, totals and commands below it."""
    return uso.controle_da_mesa(papel, nome)


def abre_registro(uso, codigocps):
    """The attendance record from the menu, brought to the attendance by its code: F6
    ("Busca pelo Codigo do Atendimento (CPS) - F6") asks for it, typed and Enter."""
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.tecla("F6")
    janela = uso.pronta(IR_PARA)
    codigo = uso.programa.espera_controle(IR_PARA, "text")
    tela.espera(lambda: tela.focado(codigo), "o foco no código", 10)
    tela.digita(str(codigocps))
    tela.ativa(janela)
    tela.tecla("Return")
    uso.janelas.espera_sumir(IR_PARA)
    sem_caixas(uso)
    registra(f"  registro no atendimento {codigocps}")


def marca(uso, controle, nome):
    if not tela.marcado(controle):
        tela.clica(controle)
        tela.espera(lambda: tela.marcado(controle), f"'{nome}' marcado", 10)


def menu_pela_tecla(uso, botao, tecla, descricao):
    """A button that opens its menu of prints (a popup the accessibility tree does not
    show), its entry chosen by its key."""
    janelas = janelas_do_programa(uso)
    tela.clica(botao)
    tela.espera(lambda: janelas_do_programa(uso) - janelas, f"o menu de {descricao}", 10)
    tela.tecla(tecla)


def guia_sadt(uso, nome, codigocps, antes_de_imprimir=None):
    """The SP/SADT guide printed from the record; `antes_de_imprimir` runs at its last
    key, the professionals' proposal about to be taken."""
    passo("sadt: o atendimento escolhido na lista do consultório")
    uso.escolhe_paciente(nome, codigocps)
    sem_caixas(uso)

    passo("sadt: o registro do atendimento pelo menu")
    abre_registro(uso, codigocps)

    passo("sadt: a guia SP/SADT impressa pelo menu da conta")
    antes = impressoes()
    marca(uso, controle_do_registro(uso, "check box", "Enviar para Impressora"), "Enviar para Impressora")
    menu_pela_tecla(uso, controle_do_registro(uso, "push button", "Conta Médica"), "4", "'Conta Médica'")
    # Two items: the guide asks for whose; the proposal "Todos" taken with Enter.
    janela = uso.janelas.espera(MEDICO)
    proposta = uso.programa.espera_controle(MEDICO, "text")
    tela.espera(lambda: texto_de(proposta) == "Todos", f"'Todos' proposto (há '{texto_de(proposta)}')", 10)
    if antes_de_imprimir:
        antes_de_imprimir()
    tela.ativa(janela)
    tela.tecla("Return")
    uso.janelas.espera_sumir(MEDICO)
    espera_impressao(antes, "a guia SP/SADT impressa")
    # The account now totals its items (117,50 to receive): the record offers the
    # outpatient's discharge; the walk keeps the attendance open.
    pergunta(uso, "Informação", "Deseja dar alta ao paciente nesse momento?", "Não")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def abre_conta_de_internamento(uso, nome, codigocps):
    """The record brought to the stay by its code, then "Conta de Internamento" on F10,
    the record's page of the inpatient account."""
    abre_registro(uso, codigocps)
    controle_do_registro(uso, "label", nome)
    passo("conta: a conta de internamento")
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.tecla("F10")
    tela.clica(controle_do_registro(uso, "push button", "Conta de Internamento"))
    uso.pronta(CONTA)
    uso.so_estas(PRINCIPAL, CONTA)
    sem_caixas(uso)


def resumo_internacao(uso, nome, codigocps):
    # The discharged inpatient has left the "Internados" list: the record finds him by
    # the attendance's code.
    passo("resumo: o registro do atendimento pelo menu")
    abre_conta_de_internamento(uso, nome, codigocps)

    passo("resumo: a guia de resumo de internação pelo menu TISS")
    antes = impressoes()
    # The guides' box "Direto para Impressora" (its hint) is named for the TISS guides.
    tiss = uso.programa.espera_controle(CONTA, "push button", "TISS")
    marca(uso, uso.programa.espera_controle(CONTA, "check box", "TISS direto para a impressora"),
          "Direto para Impressora")
    menu_pela_tecla(uso, tiss, "1", "'TISS'")
    espera_impressao(antes, "o resumo de internação impresso")
    fecha_conta_de_internamento(uso)


def fecha_conta_de_internamento(uso):
    """"Conta de Internamento" left by Esc, with nothing to say."""
    sem_caixas(uso)
    tela.ativa(uso.janelas.espera(CONTA))
    tela.tecla("Escape")
    uso.janelas.espera_sumir(CONTA)
    uso.so_estas(PRINCIPAL)


def releitura(uso, nome, codigocps, guia):
    passo("releitura: o número da guia no registro depois do reinício")
    uso.escolhe_paciente(nome, codigocps)
    abre_registro(uso, codigocps)
    controle_do_registro(uso, "label", nome)
    tela.espera(lambda: [c for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "text") if texto_de(c) == guia],
                f"a guia {guia} no registro", 10)
    registra(f"  guia {guia} à vista no registro")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def guia_consulta(uso, nome, codigocps):
    """A concluded consultation whose totals were never stored: the record shows its one
    item's value under the pages, and its consultation guide prints (the account's only
    item is its main procedure)."""
    passo("consulta: o registro da consulta concluída pelo menu")
    abre_registro(uso, codigocps)
    controle_do_registro(uso, "label", nome)
    total = controle_do_registro(uso, "text", "Total da Conta")
    tela.espera(lambda: texto_de(total) == "150,00", f"'Total da Conta' com 150,00 (mostra '{texto_de(total)}')", 10)
    registra(f"  Total da Conta: {texto_de(total)}")
    sem_caixas(uso)

    passo("consulta: a guia de consulta impressa pelo menu da conta")
    antes = impressoes()
    marca(uso, controle_do_registro(uso, "check box", "Enviar para Impressora"), "Enviar para Impressora")
    menu_pela_tecla(uso, controle_do_registro(uso, "push button", "Conta Médica"), "3", "'Conta Médica'")
    espera_impressao(antes, "a guia de consulta impressa")
    pergunta(uso, "Informação", "Deseja dar alta ao paciente nesse momento?", "Não")
    sem_caixas(uso)

    # The same account's statement and its SP/SADT guide, from the same menu; one item
    # asks for no professional.
    for tecla, oque in (("1", "o extrato da conta (Conta Padrão) impresso"), ("4", "a guia SP/SADT da consulta impressa")):
        passo(f"consulta: {oque} pelo menu da conta")
        antes = impressoes()
        menu_pela_tecla(uso, controle_do_registro(uso, "push button", "Conta Médica"), tecla, "'Conta Médica'")
        espera_impressao(antes, oque)
        pergunta(uso, "Informação", "Deseja dar alta ao paciente nesse momento?", "Não")
        sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def medico_das_guias(uso, cpf, conselho, cbo):
    """The administrator's professional as the guides name the executant: a physician of the
    outpatients with his council data and his occupation's code (CBO), all on the
    registry's first page. Once "Eletivo/Cirurgia" and the CBO have scrolled that page, its
    documents block slides under the identification block above it, which does not scroll:
    the label "C.P.F." out of sight stands on the line of the box "Apelido". So the
    documents are typed into the boxes their labels name, each scrolled into sight, never
    into the box beside a label."""
    passo("equipe: o profissional do administrador com o seu CBO")
    abre_profissionais(uso)
    tela.clica(uso.controle_da_mesa("push button", "Alterar"))
    estado_da_mesa(uso, "Editando...")
    marca_eletivo(uso)
    escreve_ao_lado(uso, "CBO", cbo)
    escolhe_ao_lado(uso, "Grupo", "CORPO CLINICO")
    escolhe_ao_lado(uso, "Especialidade", "CLINICA MEDICA")
    for rotulo, texto in (("C.P.F.", cpf), ("Nº C.P.", conselho), ("UF(CP)", "BA")):
        caixa = uso.controle_da_mesa("text", rotulo)
        escreve_em(uso, rotulo, texto)
        tela.espera(lambda: re.sub(r"\W", "", texto_de(caixa) or "") == texto,
                    f"'{texto}' em '{rotulo}' (há '{texto_de(caixa)}')", 10)
    escolhe_ao_lado(uso, "Tipo de Conselho", "CRM - CONSELHO REGIONAL DE MEDICINA")
    escolhe_ao_lado(uso, "UF", "BA - BAHIA")
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)
    registra(f"  o administrador é médico: CPF {cpf}, CRM {conselho}/BA, CBO {cbo}, eletivo")


def empresa(uso, cnes, cnpj):
    """The company as the guides head it: its CNES and its state; its CNPJ is typed only
    while none is stored (the form keeps it as it was then)."""
    passo("empresa: o CNES e a UF nos dados da empresa")
    uso.abre_empresa()
    tela.clica(uso.controle_da_mesa("push button", "Alterar"))
    sem_caixas(uso)
    escreve_ao_lado(uso, "CNES", cnes)
    campo = ao_lado(uso, "text", "CNPJ(MF)")
    if not re.sub(r"\D", "", texto_de(campo) or ""):
        escreve_ao_lado(uso, "CNPJ(MF)", cnpj)
    escolhe_ao_lado(uso, "UF", "BA")
    tela.clica(uso.controle_da_mesa("push button", "Gravar"))
    sem_caixas(uso)
    registra(f"  CNES {cnes}, UF BA")
    uso.so_estas(PRINCIPAL)


def recepcao(uso, pacientes):
    """Each patient of the plan included in the patient registry as the reception takes
    him: name, plan, CPF and birth date, and the plan's card number in "Matricula/CNS",
    which the guides print."""
    for nome, convenio, cpf, nascimento, carteira in pacientes:
        passo(f"recepção: {nome} no cadastro de pacientes")
        inclui_paciente(uso, nome, convenio, cpf, nascimento)
        escreve_em(uso, "Matricula/CNS", carteira)
        tela.tecla("Tab")
        sem_caixas(uso)
        grava_paciente(uso, nome)


def atendimento(uso, nome, codigopac, hora, medico=None):
    """The reception books the patient on today's agenda of the logged physician and
    registers the attendance from the booking, its slot's procedure the principal one and
    first item; with the professional's code, the ECG is then posted in the account under
    him (the exam patient's, booked on the X-ray's slot)."""
    marcacao(uso, nome, codigopac, hora)
    if medico:
        passo("atendimento: o eletrocardiograma na conta do ambulatório")
        tela.clica(controle_do_registro(uso, "page tab", "Conta-F7"))
        tela.clica(controle_do_registro(uso, "page tab", "Honor. e Taxas"))
        controle_do_registro(uso, "table cell", "RX TORAX PA E PERFIL")
        # The code is the row's first cell in sight; from the name: the professional's
        # code, his name, the quantity.
        lanca(uso, "40301630", "ELETROCARDIOGRAMA", 1, 0, 3, medico, guarda=("Up",))
    uso.so_estas(PRINCIPAL)


def conclusao(uso, nome, codigocps, cid):
    """The physician concludes the consultation on his desk: its CID typed, the health
    agency's fields given in their dialog."""
    passo("conclusão: a consulta aberta no consultório")
    abre_mesa(uso, nome, codigocps)
    escreve_em(uso, "CID", cid)
    tela.tecla("Tab")
    sem_caixas(uso)
    passo("conclusão: a consulta concluída")
    conclui(uso)


def muda_de_plano(uso, nome, codigocps, convenio, carteira, guia):
    """The inpatient moved to the plan as the billing office does it: on the attendance
    record found by its code, "Alterar", the plan, her card and the stay's guide number the
    operator granted typed, "Confirmar"; then on
    "Conta-F10" her treatment period opened ("Alterar", Ctrl+E) and given the same plan."""
    passo("plano: o registro do internamento pelo código")
    abre_registro(uso, codigocps)
    controle_do_registro(uso, "label", nome)
    passo("plano: o plano e a carteira no atendimento")
    tela.clica(controle_do_registro(uso, "push button", "Alterar"))
    controle_do_registro(uso, "label", "Editando...")
    for rotulo, texto in (("Convênio", convenio), ("Matrícula", carteira), ("Guia", guia)):
        escreve(uso, rotulo, texto)
    tela.clica(controle_do_registro(uso, "push button", "Confirmar"))
    controle_do_registro(uso, "label", "Navegando...")
    sem_caixas(uso)
    tela.releitura("plano_no_atendimento", uso.janelas.pid)
    passo("plano: o plano no período de tratamento")
    tela.tecla("F10")
    tela.clica(controle_do_registro(uso, "table cell", "CLINICA MEDICA"))
    tela.tecla("ctrl+e")
    janela = uso.pronta(PERIODO)
    caixa = uso.programa.espera_controle(PERIODO, "text", "Convênio")
    tela.clica(caixa)
    tela.espera(lambda: tela.focado(caixa), "o foco no convênio do período", 10)
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(convenio)
    tela.tecla("Tab")
    sem_caixas(uso)
    tela.ativa(janela)
    tela.clica(uso.programa.espera_controle(PERIODO, "push button", "Confirmar"))
    uso.janelas.espera_sumir(PERIODO)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    registra(f"  internamento {codigocps} no plano {convenio}, carteira {carteira}, guia {guia}")


def main():
    uso, modo = comeca_roteiro()
    if modo == "equipe":
        nova, cpf, conselho, cbo = sys.argv[3:7]
        entra_de_novo(uso, nova)
        medico_das_guias(uso, cpf, conselho, cbo)
    elif modo == "empresa":
        nova, cnes, cnpj = sys.argv[3:6]
        entra_de_novo(uso, nova)
        empresa(uso, cnes, cnpj)
    elif modo == "recepcao":
        nova = sys.argv[3]
        dados = sys.argv[4:]
        entra_de_novo(uso, nova)
        recepcao(uso, [dados[i:i + 5] for i in range(0, len(dados), 5)])
    elif modo in ("atendimento", "marcacao"):
        nova, nome, codigopac, hora = sys.argv[3:7]
        entra_de_novo(uso, nova)
        atendimento(uso, nome, codigopac, hora, *sys.argv[7:8])
    elif modo == "conclusao":
        nova, nome, codigocps, cid = sys.argv[3:7]
        entra_de_novo(uso, nova)
        conclusao(uso, nome, int(codigocps), cid)
    elif modo == "plano":
        nova, nome, codigocps, convenio, carteira, guia = sys.argv[3:9]
        entra_de_novo(uso, nova)
        muda_de_plano(uso, nome, int(codigocps), convenio, carteira, guia)
    elif modo == "lancamentos":
        nova, nome, codigocps, medico = sys.argv[3:7]
        entra_de_novo(uso, nova)
        lanca_no_internamento(uso, nome, int(codigocps), medico,
                              [("40805026", "RX TORAX PA E PERFIL", 1), ("40304361", "HEMOGRAMA COMPLETO", 1)], [])
    elif modo == "sadt":
        nova, nome, codigocps = sys.argv[3:6]
        entra_de_novo(uso, nova)
        guia_sadt(uso, nome, int(codigocps))
    elif modo == "resumo":
        nova, nome, codigocps = sys.argv[3:6]
        entra_de_novo(uso, nova)
        resumo_internacao(uso, nome, int(codigocps))
    elif modo == "releitura":
        nova, nome, codigocps, guia = sys.argv[3:7]
        entra_de_novo(uso, nova)
        releitura(uso, nome, int(codigocps), guia)
    elif modo == "consulta":
        nova, nome, codigocps = sys.argv[3:6]
        entra_de_novo(uso, nova)
        guia_consulta(uso, nome, int(codigocps))
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
