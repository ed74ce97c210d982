#!/usr/bin/python3
# A new patient's journey through the program, as the staff go through it, one run of the
# program per desk (the shell between the runs reads the database back):
#   equipe       the first login and its password change; the administrator's own
#                professional made a physician who attends outpatients in the professional
#                registry
#   recepcao     the next start: the patient registered in the patient registry by the
#                keyboard: name, plan, CPF and birth date, saved
#   consultorio  (on the installation recepcao and releitura hand on) a later start: the
#                patient's attendance of today
#                opened from the consultation list, the CID typed, the evolution typed on
#                its page and saved, two exams requested by their buttons, an outpatient
#                prescription composed item by item and printed straight to the printer,
#                then the attendance sheet (PDFs in the folder of WS_IMPRESSAO_PDF, read
#                back by the shell), the attendance concluded once the health agency's
#                fields its plan asks are chosen in their dialog
#   releitura    the start after that: the patient read back in the registry as typed,
#                then booked on today's free slot of that time of the administrator's
#                agenda in the appointment book and his attendance registered from it
# Every message box on the way is expected by its text; any other one fails the run, as
# does a second login window or a window that never shows.
#
# jornada.py <pid> equipe <initial password> <new password> <physician's CPF> <his CRM>
# jornada.py <pid> recepcao <new password> <name> <plan> <CPF> <birth date>
# jornada.py <pid> consultorio <new password> <name> <attendance> <CID> <evolution>
#            <drug> <presentation> <route> <dosage> [<exam button> <exam name>]...
# jornada.py <pid> releitura <new password> <name> <CPF> <birth date> <patient code> <slot time>
import os
import re
import sys

import tela
from primeiro_uso import CAIXAS, PRINCIPAL, Uso, entra
from equipe import administrador_medico
from jornadas import caixa, entra_de_novo, passo, sai_do_roteiro, sem_caixas, texto_de
from tela import registra

REGISTRO = "Cadastro de Pacientes"
MESA = "Prontuário Médico"


def escreve_em(uso, nome, texto, papel="text"):
    """The box of that label (its buddy) clicked, emptied and typed into."""
    campo = uso.controle_da_mesa(papel, nome)
    tela.clica(campo)
    tela.espera(lambda: tela.focado(campo), f"o foco em '{nome}'", 10)
    # Not ctrl+a: on the desk it concludes the attendance.
    tela.tecla("End", "shift+Home", "BackSpace", "Home")
    tela.digita(texto)


def inclui_paciente(uso, nome, convenio, cpf, nascimento):
    """The registry from the menu, "Incluir", and the new patient's name, plan, CPF and
    birth date typed, not saved yet."""
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Incluir"))
    nome_caixa = uso.controle_da_mesa("text", "Nome")
    tela.espera(lambda: tela.focado(nome_caixa), "o foco no nome depois de 'Incluir'", 10)
    tela.digita(nome)
    escreve_em(uso, "Convênio Atual", convenio)
    tela.tecla("Tab")
    sem_caixas(uso)
    escreve_em(uso, "C.P.F.", cpf)
    escreve_em(uso, "Nasc.", nascimento.replace("/", ""))
    tela.tecla("Tab")
    sem_caixas(uso)


def recepcao(uso, nome, convenio, cpf, nascimento):
    passo("recepção: o paciente novo no cadastro de pacientes")
    inclui_paciente(uso, nome, convenio, cpf, nascimento)
    grava_paciente(uso, nome)


def grava_paciente(uso, nome):
    """"Gravar" on the patient being included: the registry browses again."""
    tela.clica(uso.controle_da_mesa("push button", "Gravar"))
    # Saved, the registry browses again: "Incluir" comes back. A box instead is a refusal.
    def gravado():
        if uso.janelas.com_titulo(CAIXAS):
            return "caixa"
        return [b for b in uso.programa.controles(uso.programa.janela(PRINCIPAL), "push button", "Incluir")
                if b.getState().contains(tela.pyatspi.STATE_ENABLED)]

    if tela.espera(gravado, "'Incluir' de novo disponível depois de 'Gravar'") == "caixa":
        sem_caixas(uso)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    registra(f"paciente gravado: {nome}")


def abre_mesa(uso, nome, codigocps):
    """The attendance picked from the consultation list, the desk from the side panel:
    the logged physician is the desk's professional, nothing is asked."""
    uso.escolhe_paciente(nome, codigocps)
    tela.clica(uso.atalho_a_vista("Eletivo Emergência"))
    uso.espera_mesa(MESA)
    sem_caixas(uso)


def editor_da_pagina(uso):
    """The page's own rich-text editor: the largest text box showing in the desk's area
    (the sheet's boxes are single lines)."""
    def acha():
        principal = uso.programa.janela(PRINCIPAL)
        area = uso.area_das_mesas()
        if not principal or not area:
            return None
        ax, ay, aw, ah = area
        caixas = []
        for c in uso.programa.controles(principal, "text"):
            x, y, w, h = tela.extensao(c)
            if w > 0 and h > 0 and ax <= x < ax + aw and ay <= y < ay + ah:
                caixas.append((w * h, c))
        return max(caixas, key=lambda par: par[0])[1] if caixas else None

    return tela.espera(acha, "o editor da página à vista na mesa")


def janelas_do_programa(uso):
    """The program's visible top-level X windows, with a title or without one (a popup
    menu has none)."""
    return set(tela.xdotool("search", "--all", "--onlyvisible", "--pid", str(uso.programa.pid), "--name", "",
                            ok=False).split())


def consultorio(uso, nome, codigocps, cid, evolucao, receita, exames):
    passo("consultório: o atendimento do paciente novo, da lista")
    abre_mesa(uso, nome, codigocps)

    passo("consultório: o CID")
    escreve_em(uso, "CID", cid)
    tela.tecla("Tab")
    sem_caixas(uso)

    passo("consultório: a evolução")
    tela.clica(uso.controle_da_mesa("page tab", "Evolução/Reavaliação-F7"))
    sem_caixas(uso)
    editor = editor_da_pagina(uso)
    # Taller than the screen: clicked near its top, where the first line is.
    x, y, _, _ = tela.extensao(editor)
    tela.aponta(x + 40, y + 10)
    tela.xdotool("click", "1")
    tela.espera(lambda: tela.focado(editor), "o foco no editor da evolução", 10)
    tela.digita(evolucao)
    tela.espera(lambda: texto_de(editor) == evolucao, f"'{evolucao}' no editor (há '{texto_de(editor)}')", 10)
    sem_caixas(uso)
    gravar = uso.controle_da_mesa("push button", "Gravar")
    tela.clica(gravar)
    # Stored, the record is browsed again: its "Gravar" is off. A box instead is a refusal.
    def gravada():
        if uso.janelas.com_titulo(CAIXAS):
            return "caixa"
        return not gravar.getState().contains(tela.pyatspi.STATE_ENABLED)

    if tela.espera(gravada, "'Gravar' desligado depois de gravar a evolução") == "caixa":
        sem_caixas(uso)
    sem_caixas(uso)
    registra(f"evolução gravada: {evolucao}")

    passo("consultório: os exames pedidos")
    tela.clica(uso.controle_da_mesa("page tab", "Exames-F8"))
    sem_caixas(uso)
    # The page's one-click common exams: each button requests its exam under the plan's
    # code, listed at once in the request grid by the procedure's name.
    for botao, exame in exames:
        tela.clica(uso.controle_da_mesa("push button", botao))
        uso.controle_da_mesa("table cell", exame)
        sem_caixas(uso)
        registra(f"  pedido: {exame}")

    passo("consultório: a receita composta")
    compoe_receita(uso, receita)

    passo("consultório: a receita impressa")
    imprime_receita(uso)

    passo("consultório: a ficha impressa")
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    # "Ficha de Atendimento" opens its menu of prints (a popup the accessibility tree does
    # not show): its item "0" prints the sheet straight to the printer, as its key does.
    antes = set(os.listdir(pasta))
    janelas = janelas_do_programa(uso)
    tela.clica(uso.controle_da_mesa("push button", "Ficha de Atendimento"))
    tela.espera(lambda: janelas_do_programa(uso) - janelas, "o menu de 'Ficha de Atendimento'", 10)
    tela.tecla("0")
    impressa = tela.espera(lambda: [f for f in os.listdir(pasta) if f.endswith(".pdf") and f not in antes],
                           "a ficha impressa")
    registra(f"  impressa: {impressa}")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)

    passo("consultório: a conclusão")
    conclui(uso)


def compoe_receita(uso, receita):
    """The desk's manual prescription page: the drug typed, its presentation, route and
    dosage chosen, "Incluir Medicação"; the item shows in the prescription's grid."""
    # The record's tab bar comes before its pages in the tree: the first "Receitas" is
    # the record's, the inner page of that name comes after "Manual".
    tela.clica(uso.controle_da_mesa("page tab", "Receitas"))
    tela.clica(uso.controle_da_mesa("page tab", "Manual"))
    sem_caixas(uso)
    medicamento, apresentacao, via, posologia = receita
    caixa_med = uso.controle_da_mesa("text", "Medicamento")
    tela.clica(caixa_med)
    tela.espera(lambda: tela.focado(caixa_med), "o foco no medicamento", 10)
    tela.digita(medicamento)
    for opcao in (apresentacao, via, posologia):
        botao = uso.controle_da_mesa("radio button", opcao)
        tela.clica(botao)
        tela.espera(lambda: tela.marcado(botao), f"'{opcao}' escolhido", 10)
    tela.clica(uso.controle_da_mesa("push button", "Incluir Medicação"))
    sem_caixas(uso)
    item = tela.espera(lambda: [c for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell")
                                if tela._nome(c).startswith(medicamento)], f"'{medicamento}' na receita")[0]
    registra(f"  item da receita: {tela._nome(item)}")


def imprime_receita(uso):
    """"Receita" straight to the printer, which files it as a new PDF in the folder of
    WS_IMPRESSAO_PDF."""
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    antes = set(os.listdir(pasta))
    direto = uso.controle_da_mesa("check box", "Direto p/ Impressora")
    if not tela.marcado(direto):
        tela.clica(direto)
        tela.espera(lambda: tela.marcado(direto), "'Direto p/ Impressora' marcado", 10)
    tela.clica(uso.controle_da_mesa("push button", "Receita"))
    impressa = tela.espera(lambda: [f for f in os.listdir(pasta) if f.endswith(".pdf") and f not in antes],
                           "a receita impressa")
    registra(f"  impressa: {impressa}")
    sem_caixas(uso)


def conclui(uso):
    """"Concluir" on the open desk of a priced health-plan attendance registered from its
    booking: the health agency's fields asked in their dialog, then nothing more."""
    tela.clica(uso.controle_da_mesa("push button", "Concluir"))
    # A priced health-plan attendance needs the health agency's four fields: the dialog
    # that asks them opens after the box, four choices fill them, and the conclusion goes on.
    caixa(uso, "Informação", "É necessário o preenchimento dos Campos da ANS\nAntes de concluir o atendimento")
    preenche_ans(uso)
    # Registered from its booking, the attendance is concluded without a word of it.
    for _ in range(2):
        uso.dispensa_caixas(1)
    uso.sem_login()
    uso.so_estas(PRINCIPAL)


ANS = "^Informações da ANS"


def preenche_ans(uso):
    """ "Informações da ANS": the kind of disease, the accident indication, the duration and
    its unit, one click each, then "Fechar"."""
    tela.ativa(uso.janelas.espera(ANS))
    for opcao in ("A - Aguda", "2-Outros", "3", "D-Dias"):
        botao = uso.programa.espera_controle(ANS, "radio button", opcao)
        tela.clica(botao)
        tela.espera(lambda: tela.marcado(botao), f"'{opcao}' escolhido", 10)
    tela.clica(uso.programa.espera_controle(ANS, "push button", "Fechar"))
    uso.janelas.espera_sumir(ANS)
    registra("  campos da ANS: aguda, outros, 3 dias")


def digitos(texto):
    """What a masked box shows (a CPF with its dots and dash), its digits alone."""
    return re.sub(r"\D", "", texto or "")


def confere_no_cadastro(uso, campos):
    """The registry from the menu, which opens browsing on the newest patient: each box
    (label, value, comparison) shows what was saved."""
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)
    for rotulo, esperado, como in campos:
        campo = uso.controle_da_mesa("text", rotulo)
        tela.espera(lambda: como(texto_de(campo) or "") == como(esperado),
                    f"'{esperado}' em '{rotulo}' (há '{texto_de(campo)}')", 10)


def releitura(uso, nome, cpf, nascimento):
    """The concluded attendance leaves the consultation list; the patient is read back
    in the registry."""
    passo("releitura: o paciente no cadastro depois do reinício")
    confere_no_cadastro(uso, (("Nome", nome, str), ("C.P.F.", cpf, digitos), ("Nasc.", nascimento, str)))
    registra(f"paciente relido: {nome}, {cpf}, {nascimento}")
    uso.so_estas(PRINCIPAL)


def marcacao(uso, nome, codigopac, hora):
    """The patient booked in the logged physician's agenda of today and his attendance
    registered from the booking, as the reception does when he arrives."""
    from agenda import AGENDA, marca_e_registra
    passo("marcação: a agenda do médico pelo menu")
    uso.item_do_menu("Outros", AGENDA)
    uso.espera_mesa(AGENDA)
    sem_caixas(uso)
    # Registered with his name, plan, CPF and birth date only: the record asks for his
    # address and his identity document.
    marca_e_registra(uso, nome, codigopac, hora, faltas=("Endereço", "Identidade"))


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    passo(f"{ {'recepcao': 'recepção', 'consultorio': 'consultório'}.get(modo, modo)}: o login")
    if modo == "equipe":
        inicial, nova, cpf_medico, crm = sys.argv[3:7]
        entra(uso, inicial, nova)
        administrador_medico(uso, cpf_medico, crm)
    elif modo == "recepcao":
        nova, nome, convenio, cpf, nascimento = sys.argv[3:8]
        entra_de_novo(uso, nova)
        recepcao(uso, nome, convenio, cpf, nascimento)
    elif modo == "consultorio":
        nova, nome, codigocps, cid, evolucao = sys.argv[3:8]
        receita = sys.argv[8:12]
        exames = list(zip(sys.argv[12::2], sys.argv[13::2]))
        entra_de_novo(uso, nova)
        consultorio(uso, nome, int(codigocps), cid, evolucao, receita, exames)
    else:
        nova, nome, cpf, nascimento, codigopac, hora = sys.argv[3:9]
        entra_de_novo(uso, nova)
        releitura(uso, nome, cpf, nascimento)
        marcacao(uso, nome, codigopac, hora)
    sai_do_roteiro(uso, {'recepcao': 'recepção', 'consultorio': 'consultório'}.get(modo, modo))


if __name__ == "__main__":
    tela.roda(main)
