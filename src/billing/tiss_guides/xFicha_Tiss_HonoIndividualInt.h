// The individual fee guide of an inpatient stay ("GUIA DE HONORÁRIO INDIVIDUAL"), A4
// landscape: the fee items of the ticked periods for one professional, or for all of
// them, each professional on pages of its own with its own header boxes and total.
// Made for one print by the inpatient account window.
#pragma once

#include <QString>
#include <memory>

#include <QList>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "data/xApelidosDaImpressao.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

// What the inpatient account window asks of the guide.
struct PedidoHonorarioInternacao {
    int codigocps = 0;
    QList<int> tratamentos;       // the ticked periods' treatments
    int medico = 0;               // 0: every professional
    CobrancaResumo cobrar = CobrancaResumo::Honorario;   // Sim, Nao, Honorario or Bloqueado
    int tratamentoAtual = 0;      // the period whose guide type heads the guide
    int convenioAtual = 0;        // that period's plan
};

class TFicha_TISS_HonoIndividualInt : public report::Report {
public:
    TFicha_TISS_HonoIndividualInt(TDados& d, const PedidoHonorarioInternacao& pedido);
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
    ApelidosDaImpressao apelidos_;
    PedidoHonorarioInternacao pedido_;
    int profissional_;
    int convenioOriginal_ = 0;
    QString tipoGuia_;   // TIPOGUIA of the period the guide is for
    util::Currency total_;
};
