// The OPME requests of the prescription window: the installer that hands the window to the
// prescription's "OPME" button, called by the program's entry.
#pragma once

void LigaOPME();
