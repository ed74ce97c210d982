// Each window's first opening in a process of its own (cold: the program just started,
// nothing of the window loaded yet, no font, plugin or statement used before it) beside
// its later openings in the same process (warm), against the window's goal.
//   janelas_bench --frias [--benchmark_filter=...]
// runs this program once per opening benchmark, each with only that benchmark, and prints
// one line per window. Run it under a display with the accessibility bridge on (the
// session bus and QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) to measure what
// the bridge adds; each line says whether it was active and which user opened it. Under
// frias-com-ouvinte.sh each first opening is also read whole as the end-to-end driver reads
// it (Caminhada.h): "+ leitura" is the opening until that reading ended, held to a second
// (the window ready for its user), and "objetos" the controls it found showing (the
// driver's search, its window check) and every object it asked about, hidden ones included.
#pragma once

#include <QString>

#include "janelas/Caminhada.h"

namespace medida {

// The line an opening benchmark prints for the cold run to read (only when it is one of
// the runs of --frias); `caminhada`, the driver's walk of the first opening, when a walker
// was asked (its time added to the opening's is the window's until a driver has read it).
void RelataAbertura(const char* nome, double primeiraMs, double ultimaMs, double metaMs,
                    const Caminhada& caminhada = {});
// The line of a window that answered with message boxes instead of opening.
void RelataRecusa(const char* nome, const QString& caixas);

// True (and the runs done, their table printed, `resultado` set) when the arguments ask
// for the cold runs.
bool RodaFrias(int argc, char** argv, int& resultado);

}  // namespace medida
