# What the journey drivers share: each step's time for the shell's table, the message
# boxes expected by their exact text (any other fails the run), and a later start.
import os
import time

import tela
from primeiro_uso import CAIXAS, LOGIN, PRINCIPAL
from tela import Falha, registra

_passo = [None, None]


def passo(nome=None):
    """Ends the step under way, its time written to the file of WS_E2E_PASSOS for the
    shell's table, and begins `nome` (None: the last one ends)."""
    agora = time.monotonic()
    if _passo[1] and os.environ.get("WS_E2E_PASSOS"):
        with open(os.environ["WS_E2E_PASSOS"], "a", encoding="utf-8") as f:
            f.write(f"{_passo[1]}\t{agora - _passo[0]:.1f}\n")
    _passo[:] = [agora, nome]
    if nome:
        registra(nome)


def sem_caixas(uso, limite=1):
    """No message box shows up within `limite` seconds."""
    try:
        uso.janelas.espera(CAIXAS, limite)
    except Falha:
        return
    titulos = uso.janelas.titulos()
    textos = [tela._nome(o) for o in uso.programa.em_qualquer_janela("label", None)]
    raise Falha(f"caixa inesperada: {titulos} {textos}")


def rotulos_da_caixa(uso, titulo):
    janela = uso.programa.janela("^" + titulo)
    return [tela._nome(o).replace("\r", "\n") for o in uso.programa.controles(janela, "label")] if janela else []


def caixa(uso, titulo, texto):
    """The box of that title saying exactly that (its lines joined by line breaks),
    answered with Enter; another text fails the run."""
    janela = uso.janelas.espera("^" + titulo)
    rotulos = tela.espera(lambda: rotulos_da_caixa(uso, titulo), f"o texto da caixa '{titulo}'", 10)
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


def texto_de(campo):
    try:
        return campo.queryText().getText(0, -1).strip()
    except Exception:
        return None
