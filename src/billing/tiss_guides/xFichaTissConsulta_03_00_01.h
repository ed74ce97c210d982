// The consultation guide ("GUIA CONSULTA") in the TISS 3 layout, boxes 1 to 25 (see
// GuiaConsulta).
#pragma once

#include <QString>

#include "billing/tiss_guides/xGuiaConsulta.h"

class QDate;

class TFichaTissConsulta_03_00_01 : public GuiaConsulta {
public:
    explicit TFichaTissConsulta_03_00_01(TDados& d) : GuiaConsulta(d, LayoutConsulta::V3_00_01) {}
};

// "Sim" when the attendance falls at most 29 days after the birth, else "Não" (also
// without a birth date).
QString AtendimentoRN(const QDate& atendimento, const QDate& nascimento);
// A procedure code in the edit mask "99.99.999-9" when it has eight digits; as it is
// otherwise.
QString MascaraProcedimento(const QString& codigo);
// The anaesthesia and auxiliary codes whose line prints the second code (CODIGOAMB1) in the
// procedure mask instead of its own.
bool CodigoComMascaraFixa(const QString& codigo);
