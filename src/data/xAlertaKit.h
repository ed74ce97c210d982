// The alert of a prescribed kit, shown beside its line wherever a prescription is listed:
// "A" when one of its stock products holds an active substance the patient is allergic
// to, otherwise "V" when one of them is a high-alert drug, otherwise empty. An allergy is
// never hidden by a high-alert product read after it.
#pragma once

#include <QSet>
#include <QString>

class TDados;

// The active substances (SUBSTANCIAS.SUB_CODIX) the patient is allergic to.
QSet<int> AlergiasDoPaciente(TDados& dados, int codigopac);
// The alert of kit `pacote` (PACOTE1.PACOTE) for those allergies.
QString AlertaKit(TDados& dados, int pacote, const QSet<int>& alergias);
