// The request keeps its five antimicrobials in columns of the same names: the first
// without a number, the others numbered 1 to 4 (ANTIMICROBIANO, ANTIMICROBIANO1 ...
// ANTIMICROBIANO4, likewise DOSEDIARIA, VIA, CODIGOMED).
#pragma once

#include <QString>

// The suffix of slot 0 to 4 in those column names.
QString SufixoAntimicrobiano(int slot);
