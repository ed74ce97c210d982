// The portrait print of a selection of notes (the evolution filters and the attendance
// record): the author's registration by the note's kind, the plain text of web-edited notes,
// and the hash and QR code of signed notes.
#pragma once

#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"

class TFicha_EvolucaoRetrato : public FichaEvolucaoImpressa {
public:
    TFicha_EvolucaoRetrato() : FichaEvolucaoImpressa(ModeloEvolucaoImpressa::Retrato) {}
};
