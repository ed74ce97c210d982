// The authorization guide on the plans' pre-printed form: the plain guide's bands with
// only the plan's name on top and no bed; for most plans a short layout ("Solicito;",
// one procedure a line, no summary).
#pragma once

#include "billing/autorizacao/xGuiaAutoriza3.h"

class TGuiaAutoriza5 : public TGuiaAutoriza3 {
public:
    explicit TGuiaAutoriza5(TDados& dados);

    static TGuiaAutoriza5& Instancia(TDados& dados);

    report::Band* QRBandProcedimento;
    report::Label *QRLabelProcedimento, *QRMemoProcedimento;

protected:
    void QuickRepBeforePrint() override;
};
