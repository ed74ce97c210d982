// The desk's attendance sheets: the installer that hands the sheet prints to the desk's
// hooks, called by the program's entry.
#pragma once

void LigaFichasAtendimento();
