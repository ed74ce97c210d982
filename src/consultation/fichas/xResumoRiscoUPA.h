// The risk-classification summary the emergency unit's front writes into the attendance
// (TOLIFE): the questionnaire's answers packed two to a line, or, without answers, the
// warning of recent emergency visits.
#pragma once

#include <QList>
#include <QString>

#include "data/xRespostasFicha.h"

struct DadosFicha;

// The answered questions of the group for the attendance, in print order.
QList<RespostaFicha> RespostasClassificacaoRisco(int grupo, int codigocps);
// The summary text: the packed answers joined by line breaks, else the visits' warning;
// empty when there is neither.
QString ResumoRiscoUPA(int grupo, int codigocps, int codigopac);
// The group the summary reads: FichaUPAGrupoRisco, else CodigoProtocoloClassifRisco.
int GrupoResumoRiscoUPA();

// Computes the summary and stores it in TOLIFE, except for an attendance in a billing
// batch or while an outside triage import is on (its own summary stands); the text comes
// back either way (empty: nothing to write, TOLIFE untouched).
struct ResumoGravado {
    QString texto;
    bool gravado = false;
};
ResumoGravado GravaResumoRiscoUPA(const DadosFicha& d);
