// The individual fee guide of an inpatient stay ("GUIA DE HONORÁRIO INDIVIDUAL"), A4
// landscape: the fee items of the ticked periods for one professional, or for all of
// them, each professional on pages of its own with its own header boxes and total.
// Made for one print by the inpatient account window.
#pragma once

#include <QString>
#include <memory>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TFicha_TISS_HonoIndividualInt : public report::Report {
public:
    // `profissional`: the professional's code, 0 for all.
    TFicha_TISS_HonoIndividualInt(TDados& d, const EscolhasResumoInternacao& escolhas, int profissional);
    ~TFicha_TISS_HonoIndividualInt() override;

    std::unique_ptr<db::DataSet> Inter3;
    report::Band *QRBand3 = nullptr, *SubDetServ = nullptr, *rodape = nullptr;
    report::Label *w_Guia, *QRLabel13, *w_Plano, *w_cnpj2, *w_CNPJ, *w_Nome14, *w_Acomodacao, *w_Grau, *w_Profissional,
        *w_Conselho, *w_Cremeb, *w_UF, *w_CPF, *w_Tabela, *w_CodAmb, *w_Nome, *w_acrescimo, *w_Unitario, *w_Valor,
        *w_TotalGeral;

private:
    void QuickRepBeforePrint();
    void QRBand3BeforePrint();
    void SubDetServBeforePrint();
    void rodapeBeforePrint();
    void QuickRepAfterPrint();
    QString tabela(int numero, const QString& codigo);

    TDados& d_;
    EscolhasResumoInternacao escolhas_;
    int profissional_;
    int convenioOriginal_ = 0;
    QString tipoGuia_;   // TIPOGUIA of the period the guide is for
    util::Currency total_;
};
