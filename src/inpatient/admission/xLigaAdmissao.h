// The admission library's installer, called by the program's entry after the main data
// module exists: the main window's "Regulação" shortcut opens the regulation window.
#pragma once

void LigaAdmissao();
