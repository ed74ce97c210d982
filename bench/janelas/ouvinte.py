# A live assistive-technology listener, as a screen reader registers: every event kind a
# reader follows, counted, so that the toolkit's bridge sends them all while the windows
# open. Run by frias-com-ouvinte.sh.
import sys

import pyatspi

contagem = {"eventos": 0}


def ouve(evento):
    contagem["eventos"] += 1
    if contagem["eventos"] % 5000 == 1:
        sys.stderr.write("eventos ouvidos: %d (%s)\n" % (contagem["eventos"], evento.type))
        sys.stderr.flush()


for tipo in ["object:state-changed", "object:children-changed", "object:property-change", "focus:",
             "window:activate", "window:create", "object:text-changed", "object:text-caret-moved",
             "object:active-descendant-changed", "object:selection-changed"]:
    pyatspi.Registry.registerEventListener(ouve, tipo)
sys.stderr.write("ouvinte pronto\n")
sys.stderr.flush()
pyatspi.Registry.start()
