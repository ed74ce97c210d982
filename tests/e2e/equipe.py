#!/usr/bin/python3
# The hospital's staff made in the program, as its administrator makes them on the first
# day, one run of the program per step (the shell between the runs reads the database
# back and grants the rights with ws-acessos):
#   profissional  the first login and its password change; a physician included in
#                 "Cadastro Profissional" with the set-up's group and specialty and the
#                 council kind "CRM" the new installation brings, saved; his account made
#                 by "Gerar Cadastro de Usuário do Sistema" (its first password written to
#                 the file WS_E2E_SENHA names); the administrator then still opens the
#                 patient registry
#   medico        the physician's first login with that password and its change: the main
#                 window names him
# Every message box on the way is expected by its text; any other one fails the run.
#
# equipe.py <pid> profissional <initial password> <new password> <name> <CPF> <council number>
# equipe.py <pid> medico <user code> <first password> <new password> <name>
import os
import re
import sys

import tela
from primeiro_uso import PRINCIPAL, entra
from jornadas import abre_lista, ao_lado, comeca_roteiro, escolhe_na_lista, estado_da_mesa, passo, rotulos_da_caixa, sai_do_roteiro, sem_caixas, texto_de
from tela import Falha, registra

PROFISSIONAIS = "Cadastro Profissional"
PACIENTES = "Cadastro de Pacientes"


def recorte_de(controle):
    """The part of the screen the control's scrolled page shows: the extent of its nearest
    parent that does not hold it whole."""
    x, y, w, h = tela.extensao(controle)
    pai = controle.parent
    while pai is not None and tela._papel(pai) not in ("frame", "application"):
        px, py, pw, ph = tela.extensao(pai)
        if py > y or py + ph < y + h:
            return (px, py, pw, ph)
        pai = pai.parent
    return None


def a_vista(uso, controle):
    """The control scrolled into the part of the desk its page shows."""
    area = uso.area_das_mesas()
    if not area:
        return controle

    def dentro():
        recorte = recorte_de(controle)
        if recorte is None:
            return True
        uso.rola_ate(controle, area, recorte)
        return False

    tela.espera(dentro, f"'{tela._nome(controle)}' à vista", 10)
    return controle


def escreve_ao_lado(uso, rotulo, texto, papel="text"):
    """The box right of the label, or named by it, clicked, emptied and typed into; a box
    with an input mask reads the digits typed with the mask's literals."""
    try:
        campo = ao_lado(uso, papel, rotulo)
    except (Falha, IndexError):
        campo = uso.controle_da_mesa(papel, rotulo)
    tela.clica(a_vista(uso, campo))
    tela.espera(lambda: tela.focado(campo), f"o foco em '{rotulo}'", 10)
    tela.tecla("End", "shift+Home", "BackSpace")
    tela.digita(texto)

    def escrito():
        lido = texto_de(campo)
        return lido == texto or (texto.isdigit() and lido is not None and re.sub(r"\D", "", lido) == texto)

    tela.espera(escrito, f"'{texto}' em '{rotulo}' (há '{texto_de(campo)}')", 10)


def item_escolhido(lista):
    """The selected item of a drop-down's list (a drop-down named by its label shows its
    item there only)."""
    for filho in tela._filhos(lista):
        if tela._papel(filho) == "list":
            try:
                selecao = filho.querySelection()
                if selecao.nSelectedChildren:
                    return tela._nome(selecao.getSelectedChild(0))
            except Exception:
                return None
    return None


def escolhe_ao_lado(uso, rotulo, item):
    """An item of the drop-down right of the label (or named by it), picked by the keyboard."""
    try:
        lista = ao_lado(uso, "combo box", rotulo)
    except (Falha, IndexError):
        lista = uso.controle_da_mesa("combo box", rotulo)
    abre_lista(uso, a_vista(uso, lista), rotulo)
    tela.digita(item)
    tela.tecla("Return")
    # A drop-down shows its item as its name, as its text when it is typed into, or in its
    # list only when its label names it; a "code - name" item of a field that keeps the
    # code shows the code.
    mostrados = {item, item.split(" - ")[0]}
    tela.espera(lambda: bool(mostrados & {tela._nome(lista), texto_de(lista), item_escolhido(lista)})
                or any(texto_de(f) in mostrados for f in tela._filhos(lista) if tela._papel(f) == "text"),
                f"'{item}' escolhido em '{rotulo}' (há '{tela._nome(lista)}', '{item_escolhido(lista)}')", 10)


def dados_de_medico(uso, cpf, conselho):
    """A physician's group and specialty of the set-up, his CPF and his CRM in Bahia on the
    registry's record being edited, then "Confirmar": the registry browses again."""
    escolhe_ao_lado(uso, "Grupo", "CORPO CLINICO")
    escolhe_ao_lado(uso, "Especialidade", "CLINICA MEDICA")
    escreve_ao_lado(uso, "C.P.F.", cpf)
    escreve_ao_lado(uso, "Nº C.P.", conselho)
    escreve_ao_lado(uso, "UF(CP)", "BA")
    escolhe_ao_lado(uso, "Tipo de Conselho", "CRM - CONSELHO REGIONAL DE MEDICINA")
    escolhe_ao_lado(uso, "UF", "BA - BAHIA")
    sem_caixas(uso)
    tela.clica(uso.controle_da_mesa("push button", "Confirmar"))
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)


def abre_profissionais(uso):
    uso.item_do_menu("Outros", PROFISSIONAIS)
    uso.espera_mesa(PROFISSIONAIS)
    estado_da_mesa(uso, "Navegando...")
    sem_caixas(uso)


def marca_eletivo(uso):
    """ "Eletivo/Cirurgia" of "Liberar p/" ticked: the professional attends outpatients."""
    ambulatorio = a_vista(uso, uso.controle_da_mesa("check box", "Eletivo/Cirurgia"))
    if not tela.marcado(ambulatorio):
        tela.clica(ambulatorio)
    tela.espera(lambda: tela.marcado(ambulatorio), "'Eletivo/Cirurgia' marcado", 10)


def inclui_medico_eletivo(uso, nome, cpf, conselho):
    """Another physician of the outpatients included in the professional registry, open."""
    passo("equipe: outro médico do ambulatório incluído")
    tela.clica(uso.controle_da_mesa("push button", "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    escreve_ao_lado(uso, "Nome", nome)
    marca_eletivo(uso)
    dados_de_medico(uso, cpf, conselho)
    registra(f"  médico incluído: {nome}, CRM {conselho}/BA, eletivo")


def administrador_medico(uso, cpf, conselho):
    """The administrator's own professional, the one a new installation has, made a
    physician of the set-up's clinical medicine who attends outpatients ("Eletivo/Cirurgia"),
    as the hospital's IT person does when the administrator is also its physician: the
    consultation list and the appointment book list only professionals of some kind of
    attendance."""
    passo("equipe: o profissional do administrador no cadastro profissional")
    abre_profissionais(uso)
    tela.clica(uso.controle_da_mesa("push button", "Alterar"))
    estado_da_mesa(uso, "Editando...")
    marca_eletivo(uso)
    dados_de_medico(uso, cpf, conselho)
    registra(f"  o administrador é médico: CRM {conselho}/BA, eletivo")


def profissional(uso, nome, cpf, conselho):
    passo("equipe: o cadastro profissional pelo menu")
    abre_profissionais(uso)

    passo("equipe: um médico incluído")
    tela.clica(uso.controle_da_mesa("push button", "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    escreve_ao_lado(uso, "Nome", nome)
    dados_de_medico(uso, cpf, conselho)
    registra(f"  profissional incluído: {nome}, CRM {conselho}/BA")
    # On the server before the account is made from it, which could otherwise carry it.
    tela.releitura(f"medico_gravado {conselho}", uso.janelas.pid)

    passo("equipe: a conta do médico")
    tela.clica(uso.controle_da_mesa("push button", "Gerar Cadastro de Usuário do Sistema"))
    uso.janelas.espera("^Informação")
    rotulos = tela.espera(lambda: rotulos_da_caixa(uso, "Informação"), "o texto da caixa 'Informação'", 10)
    achada = [m.group(1) for r in rotulos for m in [re.search(r"Senha inicial: (\S+)", r)] if m]
    if not any("Profissional registrado com sucesso" in r for r in rotulos) or not achada:
        raise Falha(f"a conta não foi feita: {rotulos}")
    with open(os.environ["WS_E2E_SENHA"], "w") as f:
        f.write(achada[0])
    tela.ativa(uso.janelas.espera("^Informação"))
    tela.tecla("Return")
    uso.janelas.espera_sumir("^Informação")
    registra("  conta feita, senha inicial mostrada uma vez")
    sem_caixas(uso)

    passo("equipe: o administrador abre outro programa")
    uso.item_do_menu("Outros", PACIENTES)
    uso.espera_mesa(PACIENTES)
    sem_caixas(uso)
    uso.programa.espera_controle(PRINCIPAL, "label", " ADMINISTRADOR")
    registra("  o administrador segue com os seus direitos")


def main():
    uso, modo = comeca_roteiro()
    if modo == "profissional":
        inicial, nova = sys.argv[3:5]
        entra(uso, inicial, nova)
        profissional(uso, *sys.argv[5:8])
    elif modo == "medico":
        codigo, inicial, nova, nome = sys.argv[3:7]
        entra(uso, inicial, nova, usuario=codigo, nome=nome)
        registra(f"  {nome} entrou como usuário {codigo}")
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
