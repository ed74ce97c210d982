// The program's process-wide objects between its connections and its message loop: the
// main data module with every library's installer, the window and the modules above it,
// in the start-up order (DestroiPrograma of xLigaPrograma.h destroys them). The entry runs
// them around its loop; the benchmarks that open windows as the program opens them run
// the same ones.
#pragma once

#include <QString>

#include "core/xInicio.h"

// Every step but the connections (SGBD) and the loop (Executa); `pasta` is the program's
// folder, where the ini files are.
EtapasInicio EtapasDoPrograma(const QString& pasta);
