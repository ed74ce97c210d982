// The continuation page of the older inpatient summary guide: blank numbered lines for
// procedures 6 to 15 and further team members, written by hand, and the special
// materials (OPM) beyond the six the guide lists, from the same selection. Made for one
// preview by the inpatient account window.
#pragma once

#include <memory>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "billing/tiss_guides/xOPMResumoInternacao.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}

class TFicha_InternaTiss_Verso3 : public report::Report {
public:
    TFicha_InternaTiss_Verso3(TDados& d, const EscolhasResumoInternacao& escolhas);
    ~TFicha_InternaTiss_Verso3() override;

    std::unique_ptr<db::DataSet> Inter32OPM;
    report::Band *TitleBand1 = nullptr, *QRBand2 = nullptr, *QRBand1 = nullptr;
    LinhaOPM linha;

private:
    void QuickRepBeforePrint(bool& imprime);
    void QRBand2BeforePrint(report::Band& band);

    TDados& d_;
    EscolhasResumoInternacao escolhas_;
    int linhas_ = 0;
};
