#!/usr/bin/python3
# An inpatient's drug from the physician to the pharmacy, one run of the program per step
# (the shell between the runs reads the database back):
#   prescricao  a start on the installation handed on; the inpatient picked from the
#           "Internados" list, a new prescription of the day saved on the prescription
#           desk; on "Medicações/Dieta" the drug added in its own window by the keyboard:
#           the kit found by its name in the kit lookup (F1), the dose typed, the
#           frequency chosen by the arrow keys, confirmed; on "Fisiot./Monit./Controles"
#           a care item by its quick button; the prescription locked ("Travar", the
#           question, the password), its header showing the lock, and printed straight to the printer
#   farmacia    the next start: "Pedido de Produtos" from the menu "Outros", the locked
#           prescription's part picked on "Prescrição Médica", its review with the ward's
#           cost centre chosen, the request built and printed straight to the printer
#   releitura   the start after that: the prescription read back on its desk (the drug,
#           its frequency and part, the care item) and the request in its editor (the
#           prescription's number, the product and its unit)
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# medicacao.py <pid> prescricao <password> <name> <attendance> <kit name> <dose> <frequency>
#              <care item>
# medicacao.py <pid> farmacia <new password> <name> <prescription> <cost centre> <product>
# medicacao.py <pid> releitura <new password> <name> <attendance> <prescription> <kit name>
#              <frequency> <care item> <request> <product> <unit>
import os
import sys

import tela
from internacao import nova_prescricao
from primeiro_uso import PRINCIPAL
from jornadas import (caixa, caixa_ao_lado, comando_da_mesa, comeca_roteiro, entra_de_novo, escolhe_internado,
                      estado_da_mesa, passo, sai_do_roteiro, sem_caixas, teclas_ate, texto_de)
from tela import Falha, registra

ITEM = "^Incluir novo Item"
KITS = "^Selecione um Kit"
SENHA = r"^Senha( —|$)"   # the confirmation of the user at the keyboard, not the login
PEDIDO = "Pedido de Produtos"
REVISAO = "^Dados da Prescrição Médica"
TRAVA = "A prescrição somente poderá ser aprazada após travamento.\nDeseja travar a Prescrição agora?"


def aba(uso, nome):
    """A tab of the desk, scrolled into view first (the request's tabs lie along its foot)."""
    tela.clica(uso.controle_da_mesa("page tab", nome))


def celula(uso, texto, titulo=PRINCIPAL):
    return uso.programa.espera_controle(titulo, "table cell", texto)


def impressa(antes, descricao):
    pasta = os.environ["WS_IMPRESSAO_PDF"]
    novas = tela.espera(lambda: [f for f in os.listdir(pasta) if f.endswith(".pdf") and f not in antes], descricao)
    registra(f"  impressa: {novas}")


def pdfs():
    return set(os.listdir(os.environ["WS_IMPRESSAO_PDF"]))


def marca_direto(uso):
    """The desk's first "Direto p/ Impressora" (the one beside its print button) ticked."""
    direto = uso.controle_da_mesa("check box", "Direto p/ Impressora")
    if not tela.marcado(direto):
        tela.clica(direto)
        tela.espera(lambda: tela.marcado(direto), "'Direto p/ Impressora' marcado", 10)


def medicacao(uso, kit, dose, posologia):
    passo("prescrição: a medicação na sua janela, pelo teclado")
    aba(uso, "Medicações/Dieta")
    tela.clica(uso.controle_da_mesa("push button", " INCLUIR UMA NOVA MEDICAÇÃO"))
    uso.pronta(ITEM)
    uso.so_estas(PRINCIPAL, ITEM)
    item = uso.programa.espera_controle(ITEM, "text", "Item")
    tela.espera(lambda: tela.focado(item), "o foco em 'Item'", 10)
    tela.tecla("F1")
    uso.pronta(KITS)
    busca = uso.programa.espera_controle(KITS, "text")
    tela.espera(lambda: tela.focado(busca), "o foco na busca dos kits", 10)
    tela.digita(kit.split()[0])
    tela.espera(lambda: texto_de(busca) == kit.split()[0], f"'{kit.split()[0]}' na busca (há '{texto_de(busca)}')", 10)
    tela.clica(celula(uso, kit, KITS))
    tela.clica(uso.programa.espera_controle(KITS, "push button", "Ok"))
    uso.janelas.espera_sumir(KITS)
    descricao = uso.programa.espera_controle(ITEM, "text", "Descrição")
    tela.espera(lambda: texto_de(descricao) == kit, f"'{kit}' na descrição (há '{texto_de(descricao)}')", 10)
    sem_caixas(uso)
    teclas_ate(uso, ITEM, "Tab", lambda f: ("text", "Quantidade") in f, "o foco em 'Quantidade'")
    tela.tecla("ctrl+a")
    tela.digita(dose)
    teclas_ate(uso, ITEM, "Tab", lambda f: any(p == "radio button" for p, _ in f), "o foco na posologia")
    teclas_ate(uso, ITEM, "Right", lambda f: ("radio button", posologia) in f, f"a posologia '{posologia}'", 20)
    # Nothing is checked yet: the arrows only move the focus, the space bar checks.
    tela.tecla("space")
    opcao = uso.programa.espera_controle(ITEM, "radio button", posologia)
    tela.espera(lambda: tela.marcado(opcao), f"'{posologia}' marcada", 10)
    tela.clica(uso.programa.espera_controle(ITEM, "push button", "Confirmar"))
    incluir = uso.programa.espera_controle(ITEM, "push button", "Incluir")
    tela.espera(lambda: incluir.getState().contains(tela.pyatspi.STATE_ENABLED), "a medicação gravada", 10)
    sem_caixas(uso)
    tela.tecla("Escape")
    uso.janelas.espera_sumir(ITEM)
    celula(uso, kit)
    celula(uso, posologia)
    uso.so_estas(PRINCIPAL)
    registra(f"  medicação: {kit}, {dose} {posologia}")


def cuidado(uso, nome):
    passo("prescrição: o cuidado pelo botão rápido")
    aba(uso, "Fisiot./Monit./Controles")
    area = uso.area_das_mesas()
    # The controls' grid is the lowest of the tab's three.
    grades = [g for g in uso.programa.controles(uso.programa.janela(PRINCIPAL), "table")
              if area[1] <= tela.extensao(g)[1] < area[1] + area[3]]
    if len(grades) < 3:
        raise Falha(f"esperava as três grades da aba, há {len(grades)}")
    tela.clica(max(grades, key=lambda g: tela.extensao(g)[1]))

    def botao():
        botoes = uso.programa.controles(uso.programa.janela(PRINCIPAL), "push button", nome)
        # The bottom bar has a print of the same name: the group's button stands above it.
        return min(botoes, key=lambda b: tela.extensao(b)[1]) if len(botoes) > 1 else None

    tela.clica(tela.espera(botao, f"o botão '{nome}' dos controles"))
    celula(uso, nome)
    sem_caixas(uso)
    registra(f"  cuidado: {nome}")


def trava_e_imprime(uso, nova, kit):
    passo("prescrição: travada com a senha")
    tela.clica(comando_da_mesa(uso, "Travar"))
    caixa(uso, "Informação", TRAVA)
    uso.pronta(SENHA)
    senha = uso.programa.espera_controle(SENHA, "password text", "Senha")
    tela.espera(lambda: tela.focado(senha), "o foco na senha", 10)
    tela.digita(nova)
    tela.tecla("Return")
    uso.janelas.espera_sumir(SENHA)
    sem_caixas(uso)
    # The desk's header says so.
    uso.programa.espera_controle(PRINCIPAL, "label", "Prescrição Travada")
    registra("  cabeçalho: 'Prescrição Travada'")
    aba(uso, "Medicações/Dieta")
    # The line's part, given by the lock.
    tela.espera(lambda: [c for c in uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell", "1")],
                "a parte 1 na linha da medicação", 10)
    celula(uso, kit)

    passo("prescrição: impressa direto na impressora")
    marca_direto(uso)
    antes = pdfs()
    # The side column's shortcut bears the same name: the print is the one in the desk.
    comando_da_mesa(uso, "Travar")
    ax = uso.area_das_mesas()[0]
    tela.clica([b for b in uso.programa.controles(uso.programa.janela(PRINCIPAL), "push button", "Prescrição")
                if tela.extensao(b)[0] >= ax][0])
    impressa(antes, "a prescrição impressa")
    sem_caixas(uso)
    estado_da_mesa(uso, "Navegando...")
    uso.so_estas(PRINCIPAL)


def prescricao(uso, nova, nome, codigocps, kit, dose, posologia, item_cuidado):
    entra_de_novo(uso, nova)
    # Admitted today: no warning of days past the authorized ones.
    nova_prescricao(uso, nome, codigocps, None)
    medicacao(uso, kit, dose, posologia)
    # Each save read from the server before the next one, which could otherwise carry it.
    tela.releitura("medicacao_gravada", uso.janelas.pid)
    cuidado(uso, item_cuidado)
    tela.releitura("cuidado_gravado", uso.janelas.pid)
    trava_e_imprime(uso, nova, kit)


def abre_pedidos(uso):
    uso.item_do_menu("Outros", PEDIDO)
    uso.espera_mesa(PEDIDO)
    sem_caixas(uso)


def farmacia(uso, nova, nome, prescricao_, ccusto, produto):
    entra_de_novo(uso, nova)
    passo("farmácia: o pedido de produtos pelo menu")
    abre_pedidos(uso)

    passo("farmácia: a parte da prescrição travada, revista")
    aba(uso, "Prescrição Médica")
    linha = uso.controle_da_mesa("table cell", nome)
    x, y, w, h = tela.extensao(linha)
    tela.aponta(x + w // 2, y + h // 2)
    tela.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    uso.pronta(REVISAO)
    uso.so_estas(PRINCIPAL, REVISAO)
    custo = uso.programa.espera_controle(REVISAO, "combo box")
    combos = [c for c in uso.programa.controles(uso.programa.janela(REVISAO), "combo box")]
    custo = max(combos, key=lambda c: tela.extensao(c)[2])
    tela.clica(custo)
    tela.espera(lambda: uso.programa.em_qualquer_janela("list item", ccusto), "a lista dos centros de custo", 10)
    tela.clica(uso.programa.em_qualquer_janela("list item", ccusto)[0])
    tela.espera(lambda: tela._nome(custo) == ccusto, f"'{ccusto}' escolhido (há '{tela._nome(custo)}')", 10)
    tela.clica(uso.programa.espera_controle(REVISAO, "push button", "Continuar Dispensando"))
    uso.janelas.espera_sumir(REVISAO)
    sem_caixas(uso)

    passo("farmácia: o pedido gerado, impresso direto na impressora")
    aba(uso, "Itens Individuais")
    uso.controle_da_mesa("table cell", produto)
    marca_direto(uso)
    antes = pdfs()
    tela.clica(uso.controle_da_mesa("push button", "Imprimir"))
    impressa(antes, "o pedido impresso")
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def releitura(uso, nova, nome, codigocps, prescricao_, kit, posologia, item_cuidado, pedido, produto, unidade):
    entra_de_novo(uso, nova)
    passo("releitura: a prescrição na sua mesa")
    escolhe_internado(uso, nome, codigocps)
    tela.clica(uso.atalho_a_vista("Prescrição"))
    uso.espera_mesa("Prescrição")
    estado_da_mesa(uso, "Navegando...")
    numero = caixa_ao_lado(uso, "Número")
    tela.espera(lambda: texto_de(numero) == prescricao_, f"a prescrição {prescricao_} (há '{texto_de(numero)}')", 10)
    aba(uso, "Medicações/Dieta")
    celula(uso, kit)
    celula(uso, posologia)
    aba(uso, "Fisiot./Monit./Controles")
    celula(uso, item_cuidado)
    sem_caixas(uso)
    registra(f"  prescrição {prescricao_}: {kit}, {posologia}; {item_cuidado}")

    passo("releitura: o pedido no seu editor")
    abre_pedidos(uso)
    aba(uso, "Pedido")
    campo = caixa_ao_lado(uso, "Prescrição")
    tela.espera(lambda: texto_de(campo) == prescricao_, f"o pedido da prescrição {prescricao_} (há '{texto_de(campo)}')", 10)
    aba(uso, "Itens Individuais")
    uso.controle_da_mesa("table cell", produto)
    uso.controle_da_mesa("table cell", unidade)
    sem_caixas(uso)
    registra(f"  pedido {pedido}: {produto} ({unidade})")
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "prescricao":
        nova, nome, codigocps, kit, dose, posologia, item_cuidado = sys.argv[3:10]
        prescricao(uso, nova, nome, int(codigocps), kit, dose, posologia, item_cuidado)
    elif modo == "farmacia":
        farmacia(uso, *sys.argv[3:8])
    elif modo == "releitura":
        nova, nome, codigocps, *resto = sys.argv[3:13]
        releitura(uso, nova, nome, int(codigocps), *resto)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
