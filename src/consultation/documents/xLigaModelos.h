// Hands the main window the bulletin, the ICU visit and the registries of prescription
// models, default prescription hours and devices of this library.
#pragma once

void LigaModelosDocumentos();
