// Gives the inpatient lists, the vacant-bed map and the bed-head card to the bed board and
// to the attendance record.
#pragma once

#include <QString>

void LigaImpressosLeito();

// "Setor:" of the bed-head card: the bed name of the attendance's newest bed move.
QString SetorDoAtendimento(int codigocps);
