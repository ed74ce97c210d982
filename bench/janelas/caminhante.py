# The walks a driver of the program makes through its accessibility tree, asked for by
# the window benchmark once each window has painted: the end-to-end driver's own walks
# (tests/e2e/tela.py, its calls unchanged), first the search of every showing control of
# each of the program's showing windows, as it looks for a control by role and name, then
# the window check's walk, which reads every control's place, role, name and states. A
# screen reader's review of a window asks the same kind of questions.
# It answers each request on the request's folder: the benchmark writes "<pid>\n" on
# `pedido` and waits, answering the questions, for "<ms> <objects searched> <objects
# checked> <objects asked about>\n" on `resposta` (those asked about include the children
# the walk asked for and found hidden: a grid's cells scrolled sideways out of sight, a
# hidden page's).
#   caminhante.py <folder with the fifos pedido and resposta>
import os
import select
import sys
import time

from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import tela  # noqa: E402


def atende_o_barramento():
    """What the accessibility bus sent while the walker waited (the registry's news of the
    programs that came and went) taken in: without it the registry's list of programs the
    walker keeps stays as it was at its start."""
    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def mais_novo_primeiro(pid):
    """The program among the registry's, looked for from the newest: one that ended a moment
    ago may still be listed, and a question to it waits for the bus to give up."""
    for app in reversed(_filhos_do_driver(tela.pyatspi.Registry.getDesktop(0))):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def aplicacao(pid, pasta, recomecos):
    """The program in the accessibility registry; it registers a little after it starts.
    The list of programs the accessibility library keeps may stay without a program that
    came after the walker started: then the walker starts again, with a list of its own
    read afresh, and walks the program from there."""
    fim = time.monotonic() + (5 if recomecos < 3 else 20)
    programa = tela.Programa(pid)
    while time.monotonic() < fim:
        atende_o_barramento()
        app = mais_novo_primeiro(pid)
        if app is not None:
            return programa, app
        time.sleep(0.1)
    if recomecos < 3:
        os.execv(sys.executable, [sys.executable, os.path.abspath(__file__), pasta, str(pid), str(recomecos + 1)])
    sys.stderr.write(f"o programa {pid} não está no registro\n")
    return programa, None


def cpu_ms(pid):
    """The processor time the process has used (user and system)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            campos = f.read().rpartition(")")[2].split()
        return (int(campos[11]) + int(campos[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0


perguntados = [0]
_filhos_do_driver = tela._filhos


def _filhos_contados(o):
    """The driver's own look at a node's children, each child it is handed counted: a child
    is asked about (its states at least) whether or not it turns out to be showing."""
    filhos = _filhos_do_driver(o)
    perguntados[0] += len(filhos)
    return filhos


tela._filhos = _filhos_contados


def caminha(pid, pasta, recomecos=0):
    programa, app = aplicacao(pid, pasta, recomecos)
    if app is None:
        return "0 0 0 0"
    inicio = time.monotonic()
    cpu_programa, cpu_proprio = cpu_ms(pid), time.process_time()
    perguntados[0] = 0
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
    ms = (time.monotonic() - inicio) * 1000
    # Whose work the walk's time was: the program's answers, or the asking.
    sys.stderr.write("leitura de %d/%d controles (%d perguntados): %.0f ms, o programa %.0f ms de processador, "
                     "o caminhante %.0f ms\n" % (procurados, checados, perguntados[0], ms, cpu_ms(pid) - cpu_programa,
                                                 (time.process_time() - cpu_proprio) * 1000))
    return "%.1f %d %d %d" % (ms, procurados, checados, perguntados[0])


def responde(resposta, caminhada):
    try:
        saida = caminhada()
    except Exception as e:  # the benchmark waits for an answer whatever happened
        sys.stderr.write(f"caminhada falhou: {e}\n")
        saida = "0 0 0 0"
    os.write(resposta, (saida + "\n").encode())


def main():
    pasta = sys.argv[1]
    pedido = os.open(os.path.join(pasta, "pedido"), os.O_RDWR)
    resposta = os.open(os.path.join(pasta, "resposta"), os.O_RDWR)
    # Ready once the registry answered.
    _filhos_do_driver(tela.pyatspi.Registry.getDesktop(0))
    sys.stderr.write("caminhante pronto\n")
    sys.stderr.flush()
    # Started again on a request it could not answer: that one first.
    if len(sys.argv) > 3:
        responde(resposta, lambda: caminha(int(sys.argv[2]), pasta, int(sys.argv[3])))
    lido = b""
    while True:
        if not select.select([pedido], [], [], 0.2)[0]:
            atende_o_barramento()
            continue
        lido += os.read(pedido, 256)
        if b"\n" not in lido:
            continue
        linha, _, lido = lido.partition(b"\n")
        linha = linha.strip()
        if not linha:
            continue
        responde(resposta, lambda: caminha(int(linha), pasta))


main()
