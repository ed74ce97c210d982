#!/usr/bin/python3
# A registered patient's admission as the reception does it, one run of the program per
# step (the shell between the runs reads the database back):
#   recepcao  the first login and its password change; the patient registered in the
#           patient registry (name, plan, CPF, birth date, identity document, address)
#   cadastro  the same registration at a later start, with the password already changed
#   admissao  the next start: the attendance record from the menu "Outros", fitting the
#           main window's area with no sideways scrolling; a new attendance by
#           "Incluir": the plan typed in its first box, the patient by the code the
#           registry gave her, the kind "INTERNAMENTO", the professional, the principal
#           procedure and the CID of the admission; on the page "Internamento-F9", tab "Leito", the ward and the bed;
#           each list dropped down and its entry typed; saved with "Confirmar"; by
#           "Seleciona Paciente" the patient at once on the main window's "Internados" list
#   releitura the next start with the new password: the patient on the main window's
#           "Internados" list, the attendance record from the menu showing the stay's
#           plan, kind, ward and bed
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# admissao.py <pid> recepcao <initial password> <new password> <name> <plan> <CPF> <birth date>
#             <identity document> <address>
# admissao.py <pid> cadastro <new password> <name> <plan> <CPF> <birth date> <identity document> <address>
# admissao.py <pid> admissao <new password> <plan> <patient code> <name> <professional>
#             <principal> <CID> <ward> <bed>
# admissao.py <pid> releitura <new password> <name> <attendance> <ward> <bed>
import sys

import tela
from jornada import escreve_em, grava_paciente, inclui_paciente
from primeiro_uso import PRINCIPAL, Uso, _visivel_em, entra
from jornadas import aba_pelo_teclado, entra_de_novo, escolhe_internado, escolhe_na_lista, passo, sem_caixas
from tela import Falha, registra

REGISTRO = "Comprovante de Prestação de Serviço  (CPS)"
INTERNAMENTO = "INTERNAMENTO"


def abre_registro(uso):
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO, caixas=1)
    sem_caixas(uso)
    sem_rolagem_de_lado(uso)


def sem_rolagem_de_lado(uso):
    """The record's body scrolls up and down only: no horizontal scroll bar in the desk's
    area, and its top bar's last command within the area's width."""
    ax, ay, aw, ah = uso.area_das_mesas()
    principal = uso.programa.janela(PRINCIPAL)
    horizontais = [tela.extensao(b) for b in uso.programa.controles(principal, "scroll bar")
                   if tela.extensao(b)[2] > tela.extensao(b)[3] and ax <= tela.extensao(b)[0] < ax + aw]
    if horizontais:
        raise Falha(f"o registro rola de lado na área das mesas: {horizontais}")
    for nome in ("Prioridade", "Busca Paciente", "Confirmar"):
        x, _, w, _ = tela.extensao(uso.programa.espera_controle(PRINCIPAL, "push button", nome))
        if x < ax or x + w > ax + aw:
            raise Falha(f"'{nome}' fora da largura da área das mesas: {x}+{w} em {ax}+{aw}")


def caixa_de(uso, nome):
    return uso.controle_da_mesa("text", nome)


def escreve(uso, nome, texto):
    campo = caixa_de(uso, nome)
    tela.clica(campo)
    tela.espera(lambda: tela.focado(campo), f"o foco em '{nome}'", 10)
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(texto)
    tela.tecla("Tab")
    sem_caixas(uso)


def lista_com(uso, descricao):
    """The list of the record described as `descricao` (its name is what it shows)."""
    def acha():
        principal = uso.programa.janela(PRINCIPAL)
        area = uso.area_das_mesas()
        achados = [c for c in uso.programa.controles(principal, "combo box") if c.description == descricao]
        if not achados or not area:
            return None
        _, y, _, h = tela.extensao(achados[0])
        # The record's commands below its scrolled body hide what the body has under them.
        recorte = _visivel_em(achados[0], area)
        _, ry, _, rh = recorte
        if ry <= y and y + h <= ry + rh:
            return achados[0]
        uso.rola_ate(achados[0], area, recorte)
        return None

    return tela.espera(acha, f"a lista '{descricao}' à vista")


def cadastra(uso, nome, convenio, cpf, nascimento, identidade, endereco):
    """The patient registered as the reception does it, with the identity document and
    the address the attendance record asks for."""
    passo("recepção: a paciente no cadastro de pacientes")
    inclui_paciente(uso, nome, convenio, cpf, nascimento)
    for rotulo, texto in (("Doc Identidade", identidade), ("Endereço", endereco)):
        escreve_em(uso, rotulo, texto)
        tela.tecla("Tab")
        sem_caixas(uso)
    grava_paciente(uso, nome)


def admite(uso, convenio, codigopac, nome, medico, principal, cid, ala, leito):
    prepara_admissao(uso, convenio, codigopac, nome, medico, principal, cid, ala, leito)

    passo("admissão: gravada com 'Confirmar'")
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))
    uso.programa.espera_controle(PRINCIPAL, "label", "Navegando...")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)
    registra(f"  {nome}: internada em '{ala}', '{leito}'")

    passo("admissão: a paciente já na lista de internados")
    uso.volta_as_listas(REGISTRO)
    tela.clica(uso.programa.espera_controle(PRINCIPAL, "page tab", "Internados"))
    uso.programa.espera_controle(PRINCIPAL, "table cell", nome)
    registra(f"  {nome}: na lista de internados sem reiniciar")


def prepara_admissao(uso, convenio, codigopac, nome, medico, principal, cid, ala, leito):
    """The admission typed into a new attendance of the record, up to its 'Confirmar'."""
    passo("admissão: o registro de atendimento pelo menu")
    abre_registro(uso)

    passo("admissão: um atendimento novo, o plano e o paciente")
    tela.clica(uso.controle_da_mesa("push button", "Incluir"))
    uso.programa.espera_controle(PRINCIPAL, "label", "Incluindo...")
    plano = caixa_de(uso, "Convênio")
    tela.espera(lambda: tela.focado(plano), "o foco no plano depois de 'Incluir'", 10)
    tela.digita(convenio)
    tela.tecla("Tab")
    sem_caixas(uso)
    escreve(uso, "Paciente", codigopac)
    uso.programa.espera_controle(PRINCIPAL, "label", nome)

    passo("admissão: o tipo INTERNAMENTO, o profissional, o procedimento e o CID")
    escolhe(uso, "Tipo de Atendimento", INTERNAMENTO)
    tela.tecla("Tab")
    sem_caixas(uso)
    escreve(uso, "Profissional", medico)
    escreve(uso, "Cod. Principal", principal)
    escreve(uso, "CID", cid)

    passo("admissão: a ala e o leito na página do internamento")
    # The page by its key, its tab by Ctrl+Tab, as without a mouse.
    aba_pelo_teclado(uso, "Internamento - F9", "F9")
    aba_pelo_teclado(uso, "Leito", "ctrl+Tab")
    escolhe(uso, "Ala", ala)
    escolhe(uso, "Leito", leito)


def escolhe(uso, descricao, texto):
    """The entry `texto` of the record's list, as a user picks it: the list dropped down,
    the entry's text typed to reach it, Enter. The entries between are not chosen on the
    way: each choice of the attendance kind is checked against the plan at once."""
    escolhe_na_lista(uso, lista_com(uso, descricao), descricao, texto)
    registra(f"  escolhido: {texto}")


def rele(uso, nome, codigocps, ala, leito):
    passo("releitura: a paciente na lista de internados")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)

    passo("releitura: o registro mostra o internamento e o leito")
    abre_registro(uso)
    uso.programa.espera_controle(PRINCIPAL, "label", nome)
    tipo = lista_com(uso, "Tipo de Atendimento")
    if tela._nome(tipo) != INTERNAMENTO:
        raise Falha(f"o registro mostra o tipo '{tela._nome(tipo)}'")
    tela.clica(uso.controle_da_mesa("page tab", "Internamento - F9"))
    tela.clica(uso.controle_da_mesa("page tab", "Leito"))
    for descricao, texto in (("Ala", ala), ("Leito", leito)):
        lista = lista_com(uso, descricao)
        tela.espera(lambda: tela._nome(lista) == texto, f"'{texto}' em '{descricao}' (há '{tela._nome(lista)}')", 10)
    registra(f"  {nome}: '{ala}', '{leito}' no registro {codigocps}")
    sem_caixas(uso)


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    passo(f"{modo}: o login")
    if modo == "recepcao":
        inicial, nova = sys.argv[3:5]
        entra(uso, inicial, nova)
        cadastra(uso, *sys.argv[5:11])
    elif modo == "cadastro":
        entra_de_novo(uso, sys.argv[3])
        cadastra(uso, *sys.argv[4:10])
    elif modo == "admissao":
        entra_de_novo(uso, sys.argv[3])
        admite(uso, *sys.argv[4:12])
    elif modo == "releitura":
        nova, nome, codigocps, ala, leito = sys.argv[3:8]
        entra_de_novo(uso, nova)
        rele(uso, nome, int(codigocps), ala, leito)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    passo(f"{modo}: a saída com 'Sim'")
    uso.sai()
    passo()
    registra("fim do roteiro")


if __name__ == "__main__":
    tela.roda(main)
