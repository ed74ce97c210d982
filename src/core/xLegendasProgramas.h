// The menu entries whose caption is not the name of the program whose rights they check:
// the administrator grants by what the user sees in the menu, and the rights are kept
// under the programs' names (ws-acessos).
#pragma once

#include <QString>
#include <QStringList>

// The programs whose rights the menu entry of this caption checks (any letter case);
// empty when the caption checks only a program of its own name, or is no caption.
QStringList ProgramasDaLegenda(const QString& legenda);

// The captions of the menu entries that check this program's rights, besides its own name.
QStringList LegendasDoPrograma(const QString& programa);

// Every program the captions above name.
QStringList ProgramasComLegenda();
