# The walks a driver of the program makes through its accessibility tree, asked for by
# the window benchmark once each window has painted: the end-to-end driver's own walks
# (tests/e2e/tela.py, its calls unchanged), first the search of every showing control of
# each of the program's showing windows, as it looks for a control by role and name, then
# the window check's walk, which reads every control's place, role, name and states. A
# screen reader's review of a window asks the same kind of questions.
# It answers each request on the request's folder: the benchmark writes "<pid>\n" on
# `pedido` and waits, answering the questions, for "<ms> <objects searched> <objects
# checked>\n" on `resposta`.
#   caminhante.py <folder with the fifos pedido and resposta>
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import tela  # noqa: E402


def aplicacao(pid):
    """The program in the accessibility registry; it registers a little after it starts."""
    fim = time.monotonic() + 20
    programa = tela.Programa(pid)
    while time.monotonic() < fim:
        app = programa.aplicacao()
        if app is not None:
            return programa, app
        time.sleep(0.1)
    return programa, None


def caminha(pid):
    inicio = time.monotonic()
    programa, app = aplicacao(pid)
    if app is None:
        return "0 0 0"
    inicio = time.monotonic()
    procurados = checados = 0
    for janela in tela._filhos(app):
        if janela is None or not tela._mostrando(janela):
            continue
        procurados += len(programa.controles(janela))
        try:
            area = tela.extensao(janela)
        except Exception:
            continue
        topo = tela.arvore(janela, area)
        if topo is not None:
            checados += sum(1 for _ in tela._todos(topo))
    return "%.1f %d %d" % ((time.monotonic() - inicio) * 1000, procurados, checados)


def main():
    pasta = sys.argv[1]
    pedido = os.fdopen(os.open(os.path.join(pasta, "pedido"), os.O_RDWR), "r")
    resposta = os.open(os.path.join(pasta, "resposta"), os.O_RDWR)
    sys.stderr.write("caminhante pronto\n")
    sys.stderr.flush()
    for linha in pedido:
        linha = linha.strip()
        if not linha:
            continue
        try:
            saida = caminha(int(linha))
        except Exception as e:  # the benchmark waits for an answer whatever happened
            sys.stderr.write(f"caminhada falhou: {e}\n")
            saida = "0 0 0"
        os.write(resposta, (saida + "\n").encode())


main()
