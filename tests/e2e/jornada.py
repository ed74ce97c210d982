#!/usr/bin/python3
# A new patient's journey through the program, as the staff go through it, one run of the
# program per desk (the shell between the runs reads the database back):
#   recepcao     the first login and its password change; the patient registered in the
#                patient registry by the keyboard: name, plan, CPF and birth date, saved
#   consultorio  the next start with the new password: the patient's attendance of today
#                opened from the consultation list, the CID typed, the attendance
#                concluded
#   releitura    the start after that: the patient read back in the registry as typed
# Every message box on the way is expected by its text; any other one fails the run, as
# does a second login window or a window that never shows.
#
# jornada.py <pid> recepcao <initial password> <new password> <name> <plan> <CPF> <birth date>
# jornada.py <pid> consultorio <new password> <name> <attendance> <CID>
# jornada.py <pid> releitura <new password> <name> <CPF> <birth date>
import re
import sys

import tela
from primeiro_uso import CAIXAS, LOGIN, PRINCIPAL, Uso, entra
from tela import Falha, registra

REGISTRO = "Cadastro de Pacientes"
MESA = "Prontuário Médico"


def sem_caixas(uso, limite=1):
    """No message box shows up within `limite` seconds."""
    try:
        uso.janelas.espera(CAIXAS, limite)
    except Falha:
        return
    textos = [tela._nome(o) for o in uso.programa.em_qualquer_janela("label", None)]
    raise Falha(f"caixa inesperada: {uso.janelas.titulos()} {textos}")


def caixa(uso, titulo, texto):
    """The box of that title saying exactly that (its lines joined by line breaks),
    answered with Enter."""
    janela = uso.janelas.espera("^" + titulo)
    rotulos = [tela._nome(o).replace("\r", "\n")
               for o in uso.programa.controles(uso.programa.janela("^" + titulo), "label")]
    if texto not in rotulos:
        raise Falha(f"a caixa '{titulo}' diz {rotulos}, esperava '{texto}'")
    tela.ativa(janela)
    tela.tecla("Return")
    uso.janelas.espera_sumir("^" + titulo)
    registra(f"  caixa '{titulo}': {texto!r}")


def entra_de_novo(uso, nova):
    """A later start: the new password, no change asked."""
    uso.janelas.espera(PRINCIPAL)
    uso.login(nova)
    uso.programa.espera_controle(PRINCIPAL, "label", " ADMINISTRADOR")
    uso.janelas.espera_sumir(LOGIN)
    uso.so_estas(PRINCIPAL)


def escreve_em(uso, nome, texto, papel="text"):
    """The box of that label (its buddy) clicked, emptied and typed into."""
    campo = uso.controle_da_mesa(papel, nome)
    tela.clica(campo)
    tela.espera(lambda: tela.focado(campo), f"o foco em '{nome}'", 10)
    # Not ctrl+a: on the desk it concludes the attendance.
    tela.tecla("End", "shift+Home", "BackSpace", "Home")
    tela.digita(texto)


def recepcao(uso, nome, convenio, cpf, nascimento):
    registra("recepção: o paciente novo no cadastro de pacientes")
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
    """The attendance picked from the consultation list, the desk from the side panel.
    The desk's own appointment list has no professional chosen: it says so first."""
    uso.escolhe_paciente(nome, codigocps)
    tela.clica(uso.atalho_a_vista("Eletivo Emergência"))
    caixa(uso, "Informação", "Para prosseguir é necessário\nprimeiro selecionar um Profissional")
    uso.espera_mesa(MESA)
    sem_caixas(uso)


def consultorio(uso, nome, codigocps, cid):
    registra("consultório: o atendimento do paciente novo, da lista")
    abre_mesa(uso, nome, codigocps)

    registra("o CID")
    escreve_em(uso, "CID", cid)
    tela.tecla("Tab")
    sem_caixas(uso)

    registra("conclusão")
    tela.clica(uso.controle_da_mesa("push button", "Concluir"))
    caixa(uso, "Atenção", "Atendimento finalizado sem Marcação do Atendimento")
    for _ in range(2):
        uso.dispensa_caixas(1)
    uso.sem_login()
    uso.so_estas(PRINCIPAL)


def texto_de(campo):
    try:
        return campo.queryText().getText(0, -1).strip()
    except Exception:
        return None


def releitura(uso, nome, cpf, nascimento):
    """The concluded attendance leaves the consultation list; the patient is read back
    in the registry, which opens browsing on the newest patient."""
    registra("releitura: o paciente no cadastro depois do reinício")
    uso.item_do_menu("Outros", REGISTRO)
    uso.espera_mesa(REGISTRO)
    sem_caixas(uso)
    # The CPF is shown with its dots and dash: its digits are compared.
    def digitos(t):
        return re.sub(r"\D", "", t or "")

    for rotulo, esperado, como in (("Nome", nome, str), ("C.P.F.", cpf, digitos), ("Nasc.", nascimento, str)):
        campo = uso.controle_da_mesa("text", rotulo)
        tela.espera(lambda: como(texto_de(campo) or "") == como(esperado),
                    f"'{esperado}' em '{rotulo}' (há '{texto_de(campo)}')", 10)
    registra(f"paciente relido: {nome}, {cpf}, {nascimento}")
    uso.so_estas(PRINCIPAL)


def main():
    pid, modo = int(sys.argv[1]), sys.argv[2]
    uso = Uso(pid)
    if modo == "recepcao":
        inicial, nova, nome, convenio, cpf, nascimento = sys.argv[3:9]
        entra(uso, inicial, nova)
        recepcao(uso, nome, convenio, cpf, nascimento)
    elif modo == "consultorio":
        nova, nome, codigocps, cid = sys.argv[3:7]
        entra_de_novo(uso, nova)
        consultorio(uso, nome, int(codigocps), cid)
    else:
        nova, nome, cpf, nascimento = sys.argv[3:7]
        entra_de_novo(uso, nova)
        releitura(uso, nome, cpf, nascimento)
    registra("saída com 'Sim'")
    uso.sai()
    registra("fim do roteiro")


if __name__ == "__main__":
    try:
        main()
    except Falha as f:
        registra(f"FALHA: {f}")
        tela.fotografa("falha")
        try:
            registra(f"janelas: {tela.Janelas(int(sys.argv[1])).titulos()}")
            tela.despeja(tela.Programa(int(sys.argv[1])))
        except Exception as e:  # the failure above is what counts
            registra(f"(sem a árvore: {e})")
        sys.exit(1)
