// The admission library's installer, called by the program's entry after the main data
// module exists: the main window's "Admissão" and "Regulação" shortcuts open the
// admission note and the regulation window.
#pragma once

void LigaAdmissao();
