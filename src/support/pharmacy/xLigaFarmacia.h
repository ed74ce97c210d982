// The pharmacy's installer, called by the program's entry after the main data module is
// made: the workstation's stock room from the command line, and the kit and generics
// lookups given to the prescription's and the consultation desk's hooks.
#pragma once

#include <QStringList>

void LigaFarmacia();

// The stock room a workstation works for: the program's first argument when it is a whole
// number ("3"), else 0 (none given, or a word such as "UPDATE").
int EstoqueDaLinhaDeComando(const QStringList& argumentos);
