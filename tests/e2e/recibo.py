#!/usr/bin/python3
# A private patient's receipt as the cashier goes through it, one run of the program per
# step (the shell between the runs reads the main and the financial databases back), on
# the installation faturamento.py made (the company exports private attendances and
# controls its receipts, the administrator's professional attends outpatients):
#   recepcao   the next start with the new password; each private patient included in
#              the patient registry by the keyboard (name, plan, CPF, birth date), saved
#   chegada, chegada_cartao  the next start; the patient booked on today's free slot of
#              the physician's agenda and his attendance registered from the booking;
#              the account's exam posted on "Honor. e Taxas" by "Incluir Item (INS)" and
#              the account priced again ("Recalcular valores do CPS")
#   recibo     the next start with the new password; the attendance record from the
#              menu "Outros", today's attendance reached by its code (F6), its
#              "Recibo/NF": the receipts control opens with the first receipt, in cash, of
#              the whole net amount, in figures and in words; the receipt printed straight
#              to the printer (a PDF in the folder of WS_IMPRESSAO_PDF, read back by the
#              shell); the control closed, which exports the attendance to the financial
#              database
#   releitura  the next start with the new password: the same receipt read back through
#              the receipts control (its number, its amount in figures and in words), no
#              new one made, the control closed again
#   cartao     the next start; another private attendance's receipts control: its first
#              receipt, in cash of the whole amount, changed to the part paid in cash;
#              " + Forma de Pagamento" splits the rest into credit-card instalments
#              ("Inclusão de Parcelas": the card, their number, the verification code);
#              every receipt printed straight to the printer, the control closed, which
#              exports the attendance
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# recibo.py <pid> recepcao <new password> <plan> [<name> <CPF> <birth date>]...
# recibo.py <pid> chegada|chegada_cartao <new password> <name> <patient's code> <slot> <professional's code>
#           <exam's code> <exam's name>
# recibo.py <pid> recibo <new password> <name> <attendance> <amount> <in words>
# recibo.py <pid> releitura <new password> <name> <attendance> <amount> <in words> <receipt>
# recibo.py <pid> cartao <new password> <name> <attendance> <amount> <in words> <in cash> <card>
#           <instalments> <verification code>
import sys

import tela
from primeiro_uso import PRINCIPAL
from jornadas import (comeca_roteiro, entra_de_novo, escolhe_na_lista, fecha_com_esc, passo, pergunta, sai_do_roteiro,
                      sem_caixas, texto_de)
from tela import Falha, registra

REGISTRO = "Comprovante de Prestação de Serviço  (CPS)"
RECIBOS = "^Controle de Recibos"
IR_PARA = "^Ir Para"


def na_vista(uso, papel, nome):
    """A control of the record, scrolled into sight first: inside the frame its scrolled
    body shows, not under the tabs, totals and commands below it."""
    return uso.controle_da_mesa(papel, nome)


def abre_recibos(uso, modo, nome, codigocps):
    passo(f"{modo}: o registro do atendimento pelo menu, o atendimento pelo código")
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)
    # F6 asks for the attendance's code and goes to it.
    tela.ativa(uso.janelas.espera(PRINCIPAL))
    tela.tecla("F6")
    uso.pronta(IR_PARA)
    uso.so_estas(PRINCIPAL, IR_PARA)
    caixa_codigo = uso.programa.espera_controle(IR_PARA, "text")
    tela.espera(lambda: tela.focado(caixa_codigo), "o foco no código do atendimento", 10)
    tela.digita(str(codigocps))
    tela.tecla("Return")
    uso.janelas.espera_sumir(IR_PARA)
    uso.programa.espera_controle(PRINCIPAL, "label", nome)
    sem_caixas(uso)

    passo(f"{modo}: o controle de recibos pelo 'Recibo/NF'")
    tela.clica(na_vista(uso, "push button", "Recibo/NF"))
    uso.pronta(RECIBOS)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL, RECIBOS)


def confere_recibo(uso, valor, extenso, numero=None):
    """The current receipt's amount in figures (its box) and in words (under "a
    importância de"), and its number when given."""
    caixa_valor = uso.programa.espera_controle(RECIBOS, "text", "Valor da parcela")
    tela.espera(lambda: texto_de(caixa_valor) == valor, f"o valor '{valor}' (há '{texto_de(caixa_valor)}')", 10)
    rotulos = lambda: [tela._nome(o).strip() for o in uso.programa.controles(uso.programa.janela(RECIBOS), "label")]
    tela.espera(lambda: extenso in rotulos(), f"'{extenso}' por extenso (há {rotulos()})", 10)
    if numero:
        tela.espera(lambda: numero in rotulos(), f"o recibo nº {numero} (há {rotulos()})", 10)
    registra(f"  recibo de {valor}: {extenso}")


def fecha_recibos(uso):
    """Esc closes the control; closing exports the attendance, saying nothing."""
    fecha_com_esc(uso, RECIBOS)


def emite(uso, nome, codigocps, valor, extenso):
    abre_recibos(uso, "recibo", nome, codigocps)
    confere_recibo(uso, valor, extenso)
    # The receipt the opening made, on the server before the closing's export.
    tela.releitura("recibo_aberto", uso.janelas.pid)

    passo("recibo: o recibo impresso direto na impressora")
    direto = uso.programa.espera_controle(RECIBOS, "check box", "Direto p/ Impressora")
    tela.clica(direto)
    tela.espera(lambda: tela.marcado(direto), "'Direto p/ Impressora' marcado", 10)
    imprimir = uso.programa.espera_controle(RECIBOS, "push button", "Imprimir")
    tela.clica(imprimir)
    sem_caixas(uso, 2)
    uso.so_estas(PRINCIPAL, RECIBOS)

    passo("recibo: o controle fechado, o atendimento exportado")
    fecha_recibos(uso)


def rele(uso, nome, codigocps, valor, extenso, numero):
    abre_recibos(uso, "releitura", nome, codigocps)
    passo("releitura: o mesmo recibo no controle")
    confere_recibo(uso, valor, extenso, numero)
    passo("releitura: o controle fechado")
    fecha_recibos(uso)


PARCELAS = "^Inclusão de Parcelas"


def botao_com_texto(uso, titulo, texto):
    """A button of the window by its caption, whatever spaces frame it (" + Forma de
    Pagamento")."""
    def acha():
        janela = uso.programa.janela(titulo)
        botoes = [b for b in uso.programa.controles(janela, "push button") if tela._nome(b).strip() == texto] if janela else []
        return botoes[0] if botoes else None

    return tela.espera(acha, f"o botão '{texto}' em '{titulo}'")


def escreve(uso, titulo, nome, texto):
    """A text box of the window, by its label, its text replaced by typing."""
    caixa_ = uso.programa.espera_controle(titulo, "text", nome)
    tela.clica(caixa_)
    tela.espera(lambda: tela.focado(caixa_), f"o foco em '{nome}'", 10)
    tela.tecla("ctrl+a")
    tela.digita(texto)
    tela.espera(lambda: texto_de(caixa_) == texto, f"'{texto}' em '{nome}' (há '{texto_de(caixa_)}')", 10)


def em_cartao(uso, nome, codigocps, total, extenso, dinheiro, forma, parcelas, cv):
    """The first receipt cut to the part paid in cash, the rest in credit-card instalments
    through " + Forma de Pagamento", then every receipt printed straight to the printer
    and the control closed, which exports the attendance."""
    abre_recibos(uso, "cartao", nome, codigocps)
    confere_recibo(uso, total, extenso)

    passo("cartao: o primeiro recibo reduzido à parte em dinheiro")
    tela.clica(uso.programa.espera_controle(RECIBOS, "push button", "Alterar"))
    escreve(uso, RECIBOS, "Valor da parcela", dinheiro)
    tela.clica(uso.programa.espera_controle(RECIBOS, "push button", "Confirmar"))
    pergunta(uso, "Confirme", "Gravar Registro?", "Sim")
    uso.programa.espera_controle(RECIBOS, "label", "Navegando...")
    sem_caixas(uso)

    passo("cartao: o resto em parcelas do cartão de crédito")
    tela.clica(botao_com_texto(uso, RECIBOS, "+ Forma de Pagamento"))
    uso.pronta(PARCELAS)
    uso.so_estas(PRINCIPAL, RECIBOS, PARCELAS)
    escolhe_na_lista(uso, uso.programa.espera_controle(PARCELAS, "combo box"), "Forma de Pagamento", forma)
    escreve(uso, PARCELAS, "nº de Parcelas", parcelas)
    escreve(uso, PARCELAS, "CV", cv)
    tela.clica(uso.programa.espera_controle(PARCELAS, "push button", "Confirmar"))
    uso.janelas.espera_sumir(PARCELAS)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL, RECIBOS)

    passo("cartao: todos os recibos impressos direto na impressora")
    # The box beside "Imprimir" sends every receipt straight to the printer; the one beside
    # "Imprimir Todos os Recibos" asks for their second copies.
    direto = uso.programa.espera_controle(RECIBOS, "check box", "Direto p/ Impressora")
    tela.clica(direto)
    tela.espera(lambda: tela.marcado(direto), "'Direto p/ Impressora' marcado", 10)
    tela.clica(uso.programa.espera_controle(RECIBOS, "push button", "Imprimir Todos os Recibos"))
    sem_caixas(uso, 2)
    uso.so_estas(PRINCIPAL, RECIBOS)

    passo("cartao: o controle fechado, o atendimento exportado")
    fecha_recibos(uso)


def recepcao(uso, plano, pacientes):
    """Each private patient included in the patient registry by the keyboard (name, the
    private plan, CPF and birth date) and saved, one after the other."""
    from jornada import grava_paciente, inclui_paciente
    for nome, cpf, nascimento in pacientes:
        passo(f"recepção: {nome} no cadastro de pacientes")
        inclui_paciente(uso, nome, plano, cpf, nascimento)
        grava_paciente(uso, nome)


def chegada(uso, nome, codigopac, hora, medico, codigo, item):
    """The patient booked on the logged physician's free slot of today and his attendance
    registered from the booking (its consultation the first item); on its account's page
    "Honor. e Taxas" the exam posted by "Incluir Item (INS)" under the physician, and the
    account priced ("Recalcular valores do CPS"), as the clerk leaves it for the cashier."""
    from conta import lanca, recalcula
    from jornada import marcacao
    marcacao(uso, nome, codigopac, hora)
    passo("chegada: o exame na conta do atendimento")
    # Registered from the booking, the record opens on its other information: the account
    # is on "Conta-F7".
    tela.clica(uso.controle_da_mesa("page tab", "Conta-F7"))
    tela.clica(uso.controle_da_mesa("page tab", "Honor. e Taxas"))
    # The code is the row's first cell in sight; from the name: the professional's code,
    # his name, the quantity.
    lanca(uso, codigo, item, 1, 0, 3, medico, guarda=("Up",))
    passo("chegada: a conta recalculada")
    recalcula(uso)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "recepcao":
        nova, plano = sys.argv[3:5]
        pacientes = list(zip(sys.argv[5::3], sys.argv[6::3], sys.argv[7::3]))
        entra_de_novo(uso, nova)
        recepcao(uso, plano, pacientes)
    elif modo in ("chegada", "chegada_cartao"):
        nova, nome, codigopac, hora, medico, codigo, item = sys.argv[3:10]
        entra_de_novo(uso, nova)
        chegada(uso, nome, codigopac, hora, medico, codigo, item)
    elif modo == "recibo":
        nova, nome, codigocps, valor, extenso = sys.argv[3:8]
        entra_de_novo(uso, nova)
        emite(uso, nome, int(codigocps), valor, extenso)
    elif modo == "releitura":
        nova, nome, codigocps, valor, extenso, numero = sys.argv[3:9]
        entra_de_novo(uso, nova)
        rele(uso, nome, int(codigocps), valor, extenso, numero)
    elif modo == "cartao":
        nova, nome, codigocps, total, extenso, dinheiro, forma, parcelas, cv = sys.argv[3:12]
        entra_de_novo(uso, nova)
        em_cartao(uso, nome, int(codigocps), total, extenso, dinheiro, forma, parcelas, cv)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
