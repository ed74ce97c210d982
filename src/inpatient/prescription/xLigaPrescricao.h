// The prescription window's installer, called by the program's entry after the main data
// module exists: the main window's "Prescrição" opens it through its hook.
#pragma once

void LigaPrescricao();
