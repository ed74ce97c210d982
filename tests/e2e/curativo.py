#!/usr/bin/python3
# A dressing record as the ward's nurse makes it, in one run of the program (the shell
# reads the database and the print back afterwards): the login with the password the
# reception's walk set; the inpatient picked from the "Internados" list; "Curativos" from the menu
# "Outros"; "Incluir" starts the record on that stay; the region picked on the body map
# by its button's name, which stores the record and starts the region's lesion; its type
# and kind ticked on "Tipo de Lesão" and the lesion saved; each page of the lesion shown,
# none with a horizontal scroll bar; "Imprimir" shows the record's
# preview, whose "Salvar PDF" writes the print where the shell reads it.
# Every message box on the way is expected by its exact text; any other one fails the run,
# as does a window past the screen or one that never shows.
#
# curativo.py <pid> curativo <password> <name> <attendance> <region>
#             <lesion type> <lesion kind> <pdf>
import os
import sys

import tela
from primeiro_uso import PRINCIPAL
from jornadas import (comando_da_mesa, comeca_roteiro, entra_de_novo, escolhe_internado, estado_da_mesa, passo,
                      sai_do_roteiro, sem_caixas, texto_de)
from tela import Falha, registra

CURATIVOS = "Curativos"
# A preview of a print job's common title is captioned "Visualização".
PREVIEW = "^Visualização"
SALVAR = "^Salvar como PDF"


# The lesion's pages beside the body map, each with a control it shows: at the screen's
# fonts each scrolls only downwards.
PAGINAS_DA_LESAO = {
    "Tipo de Lesão": ("radio button", "Aguda"),
    "Caracteristica da Lesão": ("check box", "Negro - Tecido Necrótico"),
    "Prescrição": ("check box", "Solução Fisiológica 0,9%"),
    "Evolução/Observação": ("panel", "Evolução / Observações"),
}


def barras_laterais(uso):
    """The horizontal scroll bars shown in the desk's area, where they are."""
    ax, ay, aw, ah = uso.area_das_mesas()
    barras = []
    for b in uso.programa.controles(uso.programa.janela(PRINCIPAL), "scroll bar"):
        x, y, w, h = tela.extensao(b)
        if w > h and ax <= x < ax + aw and ay <= y < ay + ah:
            barras.append(f"{w}x{h}+{x}+{y}")
    return barras


def marca(uso, papel, nome):
    controle = uso.controle_da_mesa(papel, nome)
    tela.clica(controle)
    tela.espera(lambda: tela.marcado(controle), f"'{nome}' marcado", 10)


def curativo(uso, nome, codigocps, regiao, tipo, lesao, pdf):
    passo("curativo: o internado escolhido na lista")
    escolhe_internado(uso, nome, codigocps)
    sem_caixas(uso)

    passo("curativo: a tela de curativos pelo menu")
    uso.item_do_menu("Outros", CURATIVOS)
    uso.espera_mesa(CURATIVOS)
    sem_caixas(uso)

    passo("curativo: um registro incluído no atendimento do internado")
    tela.clica(comando_da_mesa(uso, "Incluir"))
    estado_da_mesa(uso, "Incluindo...")
    principal = uso.programa.janela(PRINCIPAL)
    tela.espera(lambda: str(codigocps) in [texto_de(c) for c in uso.programa.controles(principal, "text")],
                f"o atendimento {codigocps} no registro", 10)
    uso.programa.espera_controle(PRINCIPAL, "label", nome)
    sem_caixas(uso)

    passo("curativo: a região escolhida no mapa")
    tela.clica(uso.controle_da_mesa("push button", regiao))
    # The pick stores the record and starts the region's lesion, named in the map's header.
    estado_da_mesa(uso, regiao)
    sem_caixas(uso)

    passo("curativo: a lesão descrita e salva")
    tela.clica(uso.controle_da_mesa("page tab", "Tipo de Lesão"))
    marca(uso, "radio button", tipo)
    marca(uso, "check box", lesao)
    tela.clica(uso.controle_da_mesa("push button", "Salvar"))
    estado_da_mesa(uso, "Navegando...")
    tela.espera(lambda: uso.programa.controles(uso.programa.janela(PRINCIPAL), "table cell", regiao),
                f"'{regiao}' na lista de lesões", 10)
    sem_caixas(uso)

    passo("curativo: as páginas da lesão sem rolagem para o lado")
    for pagina in PAGINAS_DA_LESAO:
        tela.clica(uso.controle_da_mesa("page tab", pagina))
        papel, nome = PAGINAS_DA_LESAO[pagina]
        uso.programa.espera_controle(PRINCIPAL, papel, nome, 10)
        laterais = barras_laterais(uso)
        if laterais:
            raise Falha(f"a página '{pagina}' rola para o lado: barras {laterais}")
    sem_caixas(uso)

    passo("curativo: a ficha impressa da visualização em PDF")
    tela.clica(comando_da_mesa(uso, "Imprimir"))
    uso.pronta(PREVIEW)
    tela.clica(uso.programa.espera_controle(PREVIEW, "push button", "Salvar PDF"))
    dialogo = uso.pronta(SALVAR)
    arquivo = uso.programa.espera_controle(SALVAR, "text")
    tela.espera(lambda: tela.focado(arquivo), "o foco no nome do arquivo", 10)
    tela.digita(pdf)
    tela.ativa(dialogo)
    tela.tecla("Return")
    uso.janelas.espera_sumir(SALVAR)
    tela.espera(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, f"o PDF '{pdf}' escrito")
    registra(f"  ficha salva em {pdf}")
    tela.clica(uso.programa.espera_controle(PREVIEW, "push button", "Fechar"))
    uso.janelas.espera_sumir(PREVIEW)
    sem_caixas(uso)
    uso.so_estas(PRINCIPAL)


def main():
    uso, modo = comeca_roteiro()
    if modo == "curativo":
        nova, nome, codigocps, regiao, tipo, lesao, pdf = sys.argv[3:10]
        entra_de_novo(uso, nova)
        curativo(uso, nome, int(codigocps), regiao, tipo, lesao, pdf)
    else:
        raise Falha(f"passo desconhecido: {modo}")
    sai_do_roteiro(uso, modo)


if __name__ == "__main__":
    tela.roda(main)
