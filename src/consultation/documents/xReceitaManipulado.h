// "Receita Médica" of a compounded formula, on pre-printed paper: a blank header area, the
// patient, the formula's text and the prescriber's stamp. One formula per print: the
// caller hands the text of its current CPSMANIPULADO row.
#pragma once

#include <QByteArray>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class RichText;
}

class TReceitaManipulado : public report::Report {
public:
    explicit TReceitaManipulado(TDados& dados);

    QByteArray formula;   // CPSMANIPULADO.TEXTO of the caller's current row

    report::Band *QRBandCabecalho, *QRBandPaciente, *QRBandFormula, *QRBandCarimbo;
    report::Label *QRLNome, *QRLAtendimento, *QRLMedico, *QRLConselho, *QRLCidadeData, *QRLRetorno;
    report::RichText* TextoFormula;

    void aplicaAjustes();

private:
    TDados& dados_;
};
