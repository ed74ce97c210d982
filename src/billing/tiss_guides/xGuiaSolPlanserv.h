// The state plan's referral and request guide ("GUIA DE ENCAMINHAMENTO E SOLICITAÇÃO" /
// "DE EXAMES/TERAPIAS"), twice on one A4 portrait page: the patient, the requesting
// physician and the place filled in, the rest left to write by hand. Reads the current
// attendance and company of the data module; refilled at every print.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TGuiaSolPlanserv : public report::Report {
public:
    explicit TGuiaSolPlanserv(TDados& d);

    // Each copy's boxes.
    struct Via {
        report::Label *nome, *matricula, *nasc, *medico, *crm, *cidade;
    };
    Via via1{}, via2{};
    report::Band *PageHeaderBand1 = nullptr, *TitleBand1 = nullptr;

private:
    Via monta(report::Band& b);
    void TitleBand1BeforePrint();

    TDados& d_;
};

// The record's Planserv command: the guide of the attendance shown, previewed.
void ImprimeGuiaSolPlanserv(TDados& d);
