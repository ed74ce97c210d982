#!/usr/bin/python3
# The reception's morning, one run of the program per step (the shell between the runs
# reads the database back):
#   equipe     the first login and its password change; the administrator's professional
#              made a physician of the outpatients and another one included, in the
#              professional registry
#   recepcao   the next start with the new password; a new patient included in the
#              patient registry by the keyboard: name, plan, CPF and birth date, the
#              health card, and the postal code, which fills street, district, city and
#              state from the postal-code database; saved
#   marcacao   the next start with the new password; the appointment book from the menu
#              "Outros": another professional's code typed into its code box and then the
#              logged professional's, each found and shown in its list; on the day of the
#              logged professional: the patient booked on a
#              free slot by the name typed in the edit panel (the book asks whether the
#              registered patient of that name is the one), saved by Ctrl+G; then the
#              grid's context menu (its key) "&Registrar o Atendimento", which makes the
#              attendance of the booking and opens its record, saved
#   releitura  the start after that: the patient's CPF, health card and address read
#              back in the registry, the booking and its state in the book
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a second login window or a window that never shows.
#
# agenda.py <pid> equipe <initial password> <new password> <administrator's CPF> <his CRM>
#           <other physician's name> <her CPF> <her CRM>
# agenda.py <pid> recepcao <new password> <name> <plan> <CPF> <birth date>
#           <health card> <postal code> <street> <district> <city> <state>
# agenda.py <pid> marcacao <new password> <name> <patient code> <slot time> <other professional's
#           code> <his name> <logged professional's code> <his name>
# agenda.py <pid> releitura <new password> <name> <CPF> <health card> <postal code> <street>
#           <district> <city> <state> <slot time>
import sys

import tela
from equipe import administrador_medico, inclui_medico_eletivo
from jornada import confere_no_cadastro, digitos, escreve_em, grava_paciente, inclui_paciente
from jornadas import caixa, caixas_ao_lado, entra_de_novo, menu_de_contexto, passo, sem_caixas, texto_de
from primeiro_uso import PRINCIPAL, Uso, entra
from tela import Falha, registra

AGENDA = "Agendamento de Consulta/Exames"
REGISTRO_CPS = "Comprovante de Prestação de Serviço  (CPS)"


def confere_endereco(uso, rua, listas):
    """The street in its box; district, city and state in their lists, which the tree
    names by the text they show."""
    campo = uso.controle_da_mesa("text", "Endereço")
    tela.espera(lambda: texto_de(campo) == rua, f"'{rua}' em 'Endereço' (há '{texto_de(campo)}')", 10)
    for valor in listas:
        uso.controle_da_mesa("combo box", valor)


def endereco_do_cep(uso, cep, rua, listas):
    """The postal code typed and left: the registry fills the address from it."""
    escreve_em(uso, "C.E.P.", cep)
    tela.tecla("Tab")
    sem_caixas(uso)
    confere_endereco(uso, rua, listas)
    registra(f"  endereço do CEP {cep}: {rua}, {', '.join(listas)}")


def recepcao(uso, nome, convenio, cpf, nascimento, cns, cep, rua, listas):
    passo("recepção: o paciente novo no cadastro de pacientes")
    inclui_paciente(uso, nome, convenio, cpf, nascimento)
    escreve_em(uso, "CNS", cns)
    tela.tecla("Tab")
    sem_caixas(uso)
    passo("recepção: o endereço pelo CEP")
    endereco_do_cep(uso, cep, rua, listas)
    passo("recepção: o paciente gravado")
    grava_paciente(uso, nome)


def abre_agenda(uso, hora):
    """The book from the menu, on today's agenda of the logged professional; the slot
    of that time picked in the grid."""
    uso.item_do_menu("Outros", AGENDA)
    uso.espera_mesa(AGENDA)
    sem_caixas(uso)
    celula = uso.controle_da_mesa("table cell", hora)
    tela.clica(celula)
    return celula


def profissional_pelo_codigo(uso, medico, nome_medico):
    """The professional's code typed into the book's code box, then the box left with Tab:
    the book finds him without a word and its list shows him."""
    caixa_codigo = uso.controle_da_mesa("text", "Código do Profissional")
    tela.clica(caixa_codigo)
    tela.espera(lambda: tela.focado(caixa_codigo), "o foco no código do profissional", 10)
    tela.tecla("ctrl+a")
    tela.digita(str(medico))
    tela.tecla("Tab")
    sem_caixas(uso)
    # The list beside the box is named by the professional it shows.
    lista = tela.espera(lambda: [tela._nome(c) for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "combo box")
                                 if tela._nome(c).startswith(nome_medico)], f"'{nome_medico}' na lista de profissionais", 10)
    tela.espera(lambda: texto_de(caixa_codigo) == str(medico), f"o código {medico} na caixa (há '{texto_de(caixa_codigo)}')", 10)
    registra(f"  profissional {medico} pelo código digitado: {lista[0]}")


def marcacao(uso, nome, codigopac, hora, outro, nome_outro, medico, nome_medico):
    passo("marcação: outro profissional pelo código digitado, e de volta")
    uso.item_do_menu("Outros", AGENDA)
    uso.espera_mesa(AGENDA)
    sem_caixas(uso)
    profissional_pelo_codigo(uso, outro, nome_outro)
    profissional_pelo_codigo(uso, medico, nome_medico)
    marca_e_registra(uso, nome, codigopac, hora)


def marca_e_registra(uso, nome, codigopac, hora, faltas=("Identidade",)):
    """On the open book's day of the logged professional: the patient booked on the free
    slot of that time by his name, saved, and his attendance registered from the booking;
    its record opens, saying, one box each, which of the patient's data the reception did
    not take (`faltas`)."""
    passo("marcação: o horário livre na agenda do dia")
    tela.clica(uso.controle_da_mesa("table cell", hora))

    passo("marcação: o paciente pelo nome")
    codigo, caixa_nome = caixas_ao_lado(uso, "Paciente")[:2]
    tela.clica(caixa_nome)
    tela.espera(lambda: tela.focado(caixa_nome), "o foco no nome do paciente", 10)
    tela.digita(nome)
    tela.tecla("Tab")
    caixa(uso, "Confirme", f"Ficha nº: {codigopac}\nNome já Cadastrado\nPaciente é Esse mesmo?")
    tela.espera(lambda: texto_de(codigo) == codigopac, f"o código {codigopac} na marcação (há '{texto_de(codigo)}')", 10)
    sem_caixas(uso)

    passo("marcação: gravada pelo teclado")
    tela.tecla("ctrl+g")
    registrar = uso.programa.espera_controle(PRINCIPAL, "push button", "Registrar o Atendimento")
    tela.espera(lambda: registrar.getState().contains(tela.pyatspi.STATE_ENABLED),
                "'Registrar o Atendimento' disponível depois de gravar", 10)
    sem_caixas(uso)
    registra(f"  {hora}: {nome}")
    # On the server before the attendance's save, which could otherwise carry it.
    tela.releitura(f"marcacao_gravada {codigopac} {hora}", uso.janelas.pid)

    passo("marcação: o atendimento registrado da marcação")
    # Saved, the agenda was read again: its cells are new ones.
    tela.clica(uso.controle_da_mesa("table cell", hora))
    menu_de_contexto(uso, 1)   # "&Registrar o Atendimento"
    caixa(uso, "Confirme", "Nenhum atendimento encontrado para essa marcação\nDeseja registrar um atendimento novo?")
    # The reception did not take all of the patient's data: the record says so.
    for falta in faltas:
        caixa(uso, "Atenção", f"Favor completar dados cadastrais do Paciente. {falta}")
    uso.espera_mesa(REGISTRO_CPS)
    sem_caixas(uso)
    # The record shows the new attendance of the patient, saved: it browses.
    uso.programa.espera_controle(PRINCIPAL, "label", nome)
    uso.programa.espera_controle(PRINCIPAL, "label", "Navegando...")
    uso.so_estas(PRINCIPAL)
    registra(f"  atendimento registrado: {nome}")


def releitura(uso, nome, cpf, cns, cep, rua, listas, hora):
    passo("releitura: o paciente e o endereço no cadastro depois do reinício")
    confere_no_cadastro(uso, (("Nome", nome, str), ("C.P.F.", cpf, digitos), ("CNS", cns, str),
                              ("C.E.P.", cep, digitos)))
    confere_endereco(uso, rua, listas)
    registra(f"  paciente relido: {nome}, {rua}, {', '.join(listas)}")

    passo("releitura: a marcação na agenda")
    abre_agenda(uso, hora)
    # The slot's row, picked, fills the edit panel.
    codigo, caixa_nome = caixas_ao_lado(uso, "Paciente")[:2]
    tela.espera(lambda: texto_de(caixa_nome) == nome, f"'{nome}' na marcação (há '{texto_de(caixa_nome)}')", 10)
    pronto = uso.controle_da_mesa("radio button", "Pronto p/ Atender")
    tela.espera(lambda: tela.marcado(pronto), "a marcação 'Pronto p/ Atender'", 10)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    registra(f"  marcação relida: {hora} {nome} ({texto_de(codigo)}), pronto p/ atender")


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    nomes = {"recepcao": "recepção", "marcacao": "marcação"}
    passo(f"{nomes.get(modo, modo)}: o login")
    if modo == "equipe":
        inicial, nova, cpf_medico, crm, outra, cpf_outra, crm_outra = sys.argv[3:10]
        entra(uso, inicial, nova)
        administrador_medico(uso, cpf_medico, crm)
        inclui_medico_eletivo(uso, outra, cpf_outra, crm_outra)
    elif modo == "recepcao":
        nova, nome, convenio, cpf, nascimento, cns, cep, rua, bairro, cidade, uf = sys.argv[3:14]
        entra_de_novo(uso, nova)
        recepcao(uso, nome, convenio, cpf, nascimento, cns, cep, rua, [bairro, cidade, uf])
    elif modo == "marcacao":
        nova, nome, codigopac, hora, outro, nome_outro, medico, nome_medico = sys.argv[3:11]
        entra_de_novo(uso, nova)
        marcacao(uso, nome, codigopac, hora, outro, nome_outro, medico, nome_medico)
    elif modo == "releitura":
        nova, nome, cpf, cns, cep, rua, bairro, cidade, uf, hora = sys.argv[3:13]
        entra_de_novo(uso, nova)
        releitura(uso, nome, cpf, cns, cep, rua, [bairro, cidade, uf], hora)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    passo(f"{nomes.get(modo, modo)}: a saída com 'Sim'")
    uso.sai()
    passo()
    registra("fim do roteiro")


if __name__ == "__main__":
    tela.roda(main)
