# A live assistive-technology listener, as a screen reader registers: every event kind a
# reader follows, counted, so that the toolkit's bridge sends them all while the windows
# open. Like a reader it also asks the program about what it announces: on a focus change
# the control's name, role and states and the controls above it up to its window, and the
# showing controls of a window newly reached that way or activated (a desk of the main
# window's area, a dialog), each by name, role and states, as a reader reads a dialog out. Each question is a call the program answers between its own work.
# Run by frias-com-ouvinte.sh; the last line it writes sums up what it asked.
import sys
import time

import pyatspi

contagem = {"eventos": 0, "leituras": 0, "nos": 0, "pior_ms": 0.0, "pior_nos": 0}
LIMITE_DE_NOS = 5000


def le(o):
    try:
        o.name
        o.getRoleName()
        o.getState()
        return True
    except Exception:
        return False


def filhos(o):
    try:
        return [o.getChildAtIndex(i) for i in range(o.childCount)]
    except Exception:
        return []


def mostrando(o):
    try:
        s = o.getState()
        return s.contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def le_janela(janela):
    nos = 0
    pendentes = [janela]
    while pendentes and nos < LIMITE_DE_NOS:
        o = pendentes.pop()
        if o is None or not le(o):
            continue
        nos += 1
        pendentes.extend(f for f in filhos(o) if f is not None and mostrando(f))
    return nos


JANELAS = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_INTERNAL_FRAME)
ultima_janela = {"janela": None}


# The focused control and those above it up to its window; a window other than the last
# one read (a desk of the main window's area, a dialog) is read out whole.
def le_contexto(o):
    nos = 0
    while o is not None and nos < 50:
        if not le(o):
            break
        nos += 1
        try:
            if o.getRole() in JANELAS:
                if o != ultima_janela["janela"]:
                    ultima_janela["janela"] = o
                    nos += le_janela(o)
                break
            o = o.parent
        except Exception:
            break
    return nos


def registra(inicio, nos):
    ms = (time.monotonic() - inicio) * 1000
    contagem["leituras"] += 1
    contagem["nos"] += nos
    if ms > contagem["pior_ms"]:
        contagem["pior_ms"] = ms
        contagem["pior_nos"] = nos
        resumo()


def ouve(evento):
    contagem["eventos"] += 1
    tipo = evento.type
    inicio = time.monotonic()
    if tipo.startswith("window:activate"):
        registra(inicio, le_janela(evento.source))
    elif tipo.startswith("focus") or (tipo.startswith("object:state-changed:focused") and evento.detail1):
        registra(inicio, le_contexto(evento.source))
    if contagem["eventos"] % 5000 == 1:
        resumo()


def resumo():
    sys.stderr.write("eventos ouvidos: %d; leituras: %d (%d controles), a mais longa %.0f ms (%d controles)\n"
                     % (contagem["eventos"], contagem["leituras"], contagem["nos"], contagem["pior_ms"],
                        contagem["pior_nos"]))
    sys.stderr.flush()


for tipo in ["object:state-changed", "object:children-changed", "object:property-change", "focus:",
             "window:activate", "window:create", "object:text-changed", "object:text-caret-moved",
             "object:active-descendant-changed", "object:selection-changed"]:
    pyatspi.Registry.registerEventListener(ouve, tipo)
sys.stderr.write("ouvinte pronto\n")
sys.stderr.flush()
pyatspi.Registry.start()
