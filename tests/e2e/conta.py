#!/usr/bin/python3
# The billing office's work on two accounts in the attendance record ("Comprovante de
# Prestação de Serviço  (CPS)" of the menu "Outros"), one run of the program per step
# (the shell between the runs reads the database back):
#   equipe   the first login, its password changed; the administrator's own professional
#            made a physician of the outpatients in the professional registry, as the
#            hospital's IT person does: the appointment book lists only professionals of
#            some kind of attendance
#   atendimento  the reception's part first: the outpatient the patient registry took
#            (a run of jornada.py before) booked on a free slot of today's agenda of the
#            logged physician and his attendance registered from the booking (its
#            consultation the principal procedure); in the record it opens, two exams
#            posted on "Honor. e Taxas" by "Incluir Item (INS)", as for the stay, and a
#            product on "Mat/Med.", stored by Enter on to its last cell
#   lancamentos  the login with the password the reception's walk set; the stay found by
#            its code, its treatment period chosen on "Conta-F10", its daily fees and an
#            exam posted on "Hon/Taxas" and two products on "Mat/Med." by "Incluir Item
#            (INS)": code, professional and quantity typed into the row's cells, stored by
#            Enter on to its last cell
#   precos_ambulatorio  the next start; today's office attendance found by its code (F6,
#            typed into "Ir Para"), its account priced again ("Recalcular valores do
#            CPS", the question and the success answered) and each item read in the grids
#            (unit price x quantity) and in the totals under the pages
#   precos_internamento  the next start; the stay found by its code, its treatment period
#            chosen on "Conta-F10" and priced again the same way (the mat/med question
#            answered), the period's totals and items read; "Conta de Internamento"
#            opened and its standard account printed straight to the printer
#   leitura_ambulatorio, leitura_internamento  the next start: the account read back in
#            the grids, the outpatient one's totals under the pages
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# conta.py <pid> lancamentos <password> <inpatient> <stay> <professional's code>
# conta.py <pid> equipe <initial password> <new password> <physician's CPF> <council number>
# conta.py <pid> atendimento <password> <patient> <patient's code> <slot> <professional's code>
# conta.py <pid> precos_ambulatorio <password> <patient> <attendance> <account's total>
# conta.py <pid> precos_internamento <password> <inpatient> <stay>
# conta.py <pid> leitura_ambulatorio <password> <patient> <attendance> <account's total>
# conta.py <pid> leitura_internamento <password> <inpatient> <stay>
import os
import sys

import tela
from primeiro_uso import PRINCIPAL, Uso, entra
from jornadas import aba_pelo_teclado, caixa, entra_de_novo, foco_em, passo, pergunta, sem_caixas, texto_de
from tela import Falha, registra

REGISTRO = "Comprovante de Prestação de Serviço  (CPS)"
CONTA = "^Imprimindo Conta de Internamento"


def controle(uso, papel, nome):
    """A control of the record, scrolled into sight first: inside the frame its scrolled
    body shows, not under the tabs, totals and commands below it."""
    return uso.controle_da_mesa(papel, nome)


def abre_registro(uso):
    passo("registro: o comprovante pelo menu")
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)


def vai_para(uso, codigocps, nome):
    """F6 asks for the attendance's code: typed, Enter; the record shows the patient."""
    tela.tecla("F6")
    uso.pronta("^Ir Para")
    tela.digita(str(codigocps))
    tela.tecla("Return")
    uso.janelas.espera_sumir("^Ir Para")
    tela.espera(lambda: uso.programa.primeiro(uso.programa.janela(PRINCIPAL), "label", nome), f"'{nome}' no registro")


def recalcula(uso, internamento=False):
    tela.clica(controle(uso, "push button", "Recalcular valores do CPS"))
    pergunta(uso, "Atenção", "Tem certeza que deseja recalcular o CPS?", "Sim")
    if internamento:
        pergunta(uso, "Atenção", "Gostaria de recalcular os Mat/Med da conta\nusando valores da data atual?", "Não")
    caixa(uso, "Informação", "Calculo Realizado com Exito")


def conta_do_ambulatorio(uso):
    """The outpatient account's items as the grids show them: unit price x quantity."""
    confere_linhas(uso, {"HEMOGRAMA COMPLETO E2E": ["2", "25,00"], "GLICOSE E2E": ["1", "7,35"],
                         "CONSULTA EM CONSULTORIO": ["1"]})
    tela.clica(controle(uso, "page tab", "Mat/Med."))
    controle(uso, "table cell", "DIPIRONA 500MG/ML AMPOLA 2ML")
    confere_linhas(uso, {"DIPIRONA 500MG/ML AMPOLA 2ML": ["3", "2,40", "7,20"]})
    tela.clica(controle(uso, "page tab", "Honor. e Taxas"))
    controle(uso, "table cell", "GLICOSE E2E")


def totais_do_ambulatorio(uso, total):
    """The totals under the record's pages follow the outpatient account's items: the
    consultation and the exams 25,00 + 7,35 (`total`), the mat/med 7,20."""
    for nome, esperado in (("Total da Conta", total), ("Total Mat/Med", "7,20")):
        caixa_total = controle(uso, "text", nome)
        tela.espera(lambda: texto_de(caixa_total) == esperado,
                    f"'{nome}' com {esperado} (mostra '{texto_de(caixa_total)}')", 10)
        registra(f"  {nome}: {texto_de(caixa_total)}")


def conta_do_internamento(uso):
    """The stay's period totals and its daily fees as the grids show them."""
    confere_linhas(uso, {"CLINICA MEDICA": ["372,50", "20,30", "392,80"], "DIARIA DE ENFERMARIA E2E": ["2", "360,00"],
                         "HEMOGRAMA COMPLETO E2E": ["1", "12,50"]})


def imprime_conta(uso):
    """"Conta de Internamento" opens the print dialog; its standard account goes straight
    to the printer (the check box beside "Conta Padrão"), filed as a PDF."""
    tela.clica(controle(uso, "push button", "Conta de Internamento"))
    uso.pronta(CONTA)
    sem_caixas(uso)
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    antes = set(os.listdir(pasta))
    direto = uso.programa.espera_controle(CONTA, "check box", "Conta Padrão direto para a impressora")
    tela.clica(direto)
    tela.espera(lambda: tela.marcado(direto), "'direto para a impressora' marcado", 10)
    tela.clica(uso.programa.espera_controle(CONTA, "push button", "Conta Padrão"))
    impressa = tela.espera(lambda: [f for f in os.listdir(pasta) if f.endswith(".pdf") and f not in antes],
                           "a conta impressa")
    registra(f"  impressa: {impressa}")
    sem_caixas(uso)
    tela.clica(uso.programa.espera_controle(CONTA, "push button", "Fechar"))
    uso.janelas.espera_sumir(CONTA)
    uso.so_estas(PRINCIPAL)


def linhas(grade):
    try:
        return grade.queryTable().nRows
    except Exception:
        return None


def linha_atual(uso, grade):
    """The texts of the cells beside the grid's current one, from left to right."""
    celulas = [(tela._nome(c), tela.extensao(c), tela.focado(c)) for c in uso.programa.controles(grade, "table cell")]
    focadas = [e for _, e, f in celulas if f]
    if not focadas:
        return []
    return [n for n, e, _ in sorted(celulas, key=lambda c: c[1][0]) if e[1] == focadas[0][1]]


def coluna_atual(uso, grade):
    """The column of the grid's current cell while the grid has the focus (every grid calls
    its own current cell focused); None while the focus is in a cell's editor."""
    if not tela.focado(grade):
        return None
    for c in uso.programa.controles(grade, "table cell"):
        if tela.focado(c):
            try:
                return grade.queryTable().getColumnAtIndex(c.getIndexInParent())
            except Exception:
                return None
    return None


def linha_nova(uso, procura):
    """The grid that "Incluir Item (INS)" opened a row in, with the focus. The focus may
    already stand in that grid, on the row stored last: the new row is the grid's row
    more. The record's tree is walked once; then only its grids are asked. A page just
    shown may still be settling under a loaded machine: when the button is seen to have
    moved from under the pointer without a row opened, the click missed it, and it is
    clicked again where it now stands, as the clerk would."""
    incluir = procura()
    grades = uso.programa.controles(uso.programa.janela(PRINCIPAL), "table")
    antes = [linhas(g) for g in grades]
    tela.clica(incluir)

    def aberta():
        return next((g for g, a in zip(grades, antes)
                     if a is not None and (linhas(g) or 0) > a and tela.focado(g)), None)

    for limite in (3, 3, 10):
        try:
            return tela.espera(aberta, "o foco na linha nova", limite)
        except Falha as f:
            falha = f
        px, py = tela.ponteiro()
        bx, by, bw, bh = tela.extensao(incluir)
        if limite < 10 and not (bx <= px < bx + bw and by <= py < by + bh):
            registra(f"  'Incluir Item (INS)' saiu de sob o ponteiro ({px}, {py}) para {(bx, by, bw, bh)}")
            incluir = procura()
            tela.clica(incluir)
    raise Falha(f"{falha}; linhas {antes} -> {[linhas(g) for g in grades]}, botão em {(bx, by, bw, bh)}, "
                f"ponteiro ({px}, {py}), foco em {foco_em(uso, PRINCIPAL)}") from None


def grava_com_enter(uso, grade, vezes=30):
    """Enter on through the row's cells until the grid stores it at the last one, which it
    shows by going back to the first cell: one key at a time, each awaited, so that no key
    is left for the program to work through (scrolling the record as it goes) once the row
    is stored and the next command is looked for on the screen."""
    antes = coluna_atual(uso, grade)
    for _ in range(vezes):
        tela.tecla("Return")
        tela.espera_sossego(uso.janelas.pid, 2)
        agora = coluna_atual(uso, grade)
        if antes is not None and agora is not None and agora < antes:
            return
        antes = agora if agora is not None else antes
    raise Falha(f"Enter não gravou a linha: o foco em {foco_em(uso, PRINCIPAL)}, na linha {linha_atual(uso, grade)}")


def lanca(uso, codigo, nome, quantidade, ate_o_codigo, ate_a_quantidade, medico=None, guarda=None, grava=None):
    """One item of the account as the clerk posts it, by the keyboard: "Incluir Item
    (INS)" opens a row dated now; Home to its date, Tab on to the code, typed,
    Tab (the item's name comes from the plan's table); a procedure's professional by his
    code in the next cell; Tab on to the quantity, typed; Enter on through its cells
    stores it at the last one (grava_com_enter), or the keys of `guarda` do (Up to the
    row above), or `grava` (given the grid) does, and says what came of it."""
    # The shell counts the rows of that code on the server before the row is opened, and
    # reads the stored one as soon as the grid has stored it.
    tela.releitura(f"item_novo {codigo}")
    grade = linha_nova(uso, lambda: controle(uso, "push button", "Incluir Item (INS)"))
    tela.tecla("Home", *["Tab"] * ate_o_codigo)
    tela.digita(codigo)
    tela.tecla("Tab")
    sem_caixas(uso)
    try:
        tela.espera(lambda: uso.programa.primeiro(grade, "table cell", nome), f"'{nome}' na linha nova")
    except Falha as f:
        raise Falha(f"{f}; o foco em {foco_em(uso, PRINCIPAL)}, na linha {linha_atual(uso, grade)}") from None
    passos = ate_a_quantidade
    if medico:
        tela.tecla("Tab")
        tela.digita(medico)
        passos -= 1
    tela.tecla(*["Tab"] * passos)
    tela.digita(str(quantidade))
    tela.tecla("Tab")
    sem_caixas(uso)
    if grava:
        return grava(grade)
    if guarda:
        tela.tecla(*guarda)
    else:
        grava_com_enter(uso, grade)
    sem_caixas(uso)
    tela.releitura(f"item_guardado {codigo}", uso.janelas.pid)
    registra(f"  lançado: {codigo} x {quantidade}")


def lanca_no_internamento(uso, nome, cps, medico, procedimentos, matmed):
    """The stay's items posted in its account: `procedimentos` on "Hon/Taxas" under the
    professional, `matmed` on "Mat/Med.", each (code, name, quantity)."""
    abre_registro(uso)
    passo("lançamentos: o internamento pelo código, o tratamento na conta")
    vai_para(uso, cps, nome)
    tela.tecla("F10")
    tela.clica(controle(uso, "table cell", "CLINICA MEDICA"))
    sem_caixas(uso)
    passo("lançamentos: os procedimentos do internamento")
    aba_pelo_teclado(uso, "Hon/Taxas", "ctrl+Tab")
    # From the date: the time, its end, the code; from the name: the professional's code,
    # his name, the quantity.
    for codigo, item, quantidade in procedimentos:
        lanca(uso, codigo, item, quantidade, 3, 3, medico)
    if matmed:
        passo("lançamentos: os materiais e medicamentos do internamento")
        tela.clica(controle(uso, "page tab", "Mat/Med."))
    # From the date: the time, the code; from the catalogue code after it: the name, the
    # unit, the quantity.
    for codigo, item, quantidade in matmed:
        lanca(uso, codigo, item, quantidade, 2, 3)
    uso.so_estas(PRINCIPAL)


def atendimento(uso, nome, codigopac, hora, medico):
    """The outpatient's attendance as the reception makes it, then its exams posted in its
    account under the professional."""
    from jornada import marcacao
    marcacao(uso, nome, codigopac, hora)
    passo("atendimento: os procedimentos do ambulatório")
    # Registered from the booking, the record opens on its other information: the account
    # is on "Conta-F7".
    tela.clica(controle(uso, "page tab", "Conta-F7"))
    tela.clica(controle(uso, "page tab", "Honor. e Taxas"))
    # The code is the row's first cell in sight; from the name: the professional's code,
    # his name, the quantity.
    for codigo, item, quantidade in (("40304361", "HEMOGRAMA COMPLETO E2E", 2), ("40302040", "GLICOSE E2E", 1)):
        lanca(uso, codigo, item, quantidade, 0, 3, medico, guarda=("Up",))
    passo("atendimento: o mat/med do ambulatório")
    tela.clica(controle(uso, "page tab", "Mat/Med."))
    # The code is the row's first cell in sight; from the name: the date, the time, the
    # quantity; Enter on through the cells stores it, the only row of its page.
    lanca(uso, "1001", "DIPIRONA 500MG/ML AMPOLA 2ML", 3, 0, 3)
    uso.so_estas(PRINCIPAL)


def lancamentos(uso, nome, cps, medico):
    lanca_no_internamento(uso, nome, cps, medico,
                          [("60001038", "DIARIA DE ENFERMARIA E2E", 2), ("40304361", "HEMOGRAMA COMPLETO E2E", 1)],
                          [("1001", "DIPIRONA 500MG/ML AMPOLA 2ML", 4), ("1002", "SORO FISIOLOGICO 0,9% 500ML", 2)])


def precos_do_ambulatorio(uso, paciente, ambulatorio, total):
    passo("preços: o atendimento do ambulatório pelo código")
    vai_para(uso, ambulatorio, paciente)
    sem_caixas(uso)
    passo("preços: a conta do ambulatório recalculada")
    recalcula(uso)
    conta_do_ambulatorio(uso)
    totais_do_ambulatorio(uso, total)
    sem_caixas(uso)


def precos_do_internamento(uso, nome, cps):
    passo("preços: o internamento pelo código, o tratamento na conta")
    vai_para(uso, cps, nome)
    tela.tecla("F10")
    tela.clica(controle(uso, "table cell", "CLINICA MEDICA"))
    sem_caixas(uso)
    passo("preços: a conta do internamento recalculada")
    recalcula(uso, internamento=True)
    conta_do_internamento(uso)
    sem_caixas(uso)

    passo("conta: a conta de internamento impressa")
    imprime_conta(uso)


def confere_linhas(uso, esperadas):
    """Each grid row holding a cell of a text of `esperadas` shows every value given for it
    in a cell of its own. The cells are read from the tree wherever the record's scroll
    bars stand: nothing is clicked."""
    # A grid narrower than its columns scrolls them inside itself: the cells of every grid
    # in sight are read, those scrolled out of it as well.
    grades = uso.programa.controles(uso.programa.janela(PRINCIPAL), "table")
    celulas = [(tela._nome(c), tela.extensao(c)) for g in grades
               for c in uso.programa.controles(g, "table cell", so_visiveis=False)]
    for texto, valores in esperadas.items():
        ys = [e[1] for nome, e in celulas if nome == texto]
        if not ys:
            raise Falha(f"'{texto}' em nenhuma grade do registro")
        linha = [nome for nome, e in sorted(celulas, key=lambda c: c[1][0]) if e[1] == ys[0]]
        if not all(v in linha for v in valores):
            raise Falha(f"a linha de '{texto}' mostra {linha}, esperava {valores}")
        registra(f"  {texto}: {[c for c in linha if c]}")


def leitura_do_ambulatorio(uso, paciente, ambulatorio, total):
    passo("leitura: a conta do ambulatório")
    vai_para(uso, ambulatorio, paciente)
    conta_do_ambulatorio(uso)
    totais_do_ambulatorio(uso, total)
    sem_caixas(uso)


def leitura_do_internamento(uso, nome, cps):
    passo("leitura: a conta do internamento")
    vai_para(uso, cps, nome)
    tela.tecla("F10")
    controle(uso, "table cell", "CLINICA MEDICA")
    conta_do_internamento(uso)
    sem_caixas(uso)


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    passo(f"{modo}: o login")
    if modo == "precos_ambulatorio":
        nova, paciente, ambulatorio, total = sys.argv[3:7]
        entra_de_novo(uso, nova)
        abre_registro(uso)
        precos_do_ambulatorio(uso, paciente, int(ambulatorio), total)
    elif modo == "precos_internamento":
        nova, nome, cps = sys.argv[3:6]
        entra_de_novo(uso, nova)
        abre_registro(uso)
        precos_do_internamento(uso, nome, int(cps))
    elif modo == "equipe":
        from equipe import administrador_medico
        inicial, nova, cpf, conselho = sys.argv[3:7]
        entra(uso, inicial, nova)
        administrador_medico(uso, cpf, conselho)
    elif modo == "atendimento":
        nova, nome, codigopac, hora, medico = sys.argv[3:8]
        entra_de_novo(uso, nova)
        atendimento(uso, nome, codigopac, hora, medico)
    elif modo == "lancamentos":
        nova, nome, cps, medico = sys.argv[3:7]
        entra_de_novo(uso, nova)
        lancamentos(uso, nome, int(cps), medico)
    elif modo == "leitura_ambulatorio":
        nova, paciente, ambulatorio, total = sys.argv[3:7]
        entra_de_novo(uso, nova)
        abre_registro(uso)
        leitura_do_ambulatorio(uso, paciente, int(ambulatorio), total)
        uso.so_estas(PRINCIPAL)
    elif modo == "leitura_internamento":
        nova, nome, cps = sys.argv[3:6]
        entra_de_novo(uso, nova)
        abre_registro(uso)
        leitura_do_internamento(uso, nome, int(cps))
        uso.so_estas(PRINCIPAL)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    passo(f"{modo}: a saída com 'Sim'")
    uso.sai()
    passo()
    registra("fim do roteiro")


if __name__ == "__main__":
    tela.roda(main)
