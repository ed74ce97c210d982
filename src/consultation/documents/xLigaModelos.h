// Hands the main window the bulletin and the ICU visit forms of this library.
#pragma once

void LigaModelosDocumentos();
