// The comparison layout of the attendance account (A4 landscape): every service line with
// its billed code and values beside its CBHPM code and values, the materials and
// medicines line by line, the summary of both, and on every page both subtotals and both
// grand totals. Tag 2 hides the billed columns (the components named MS1...), tag 3 shows
// both. It prints once for the current company record, over Dados.CPS2 and Dados.CPS3 as
// the opener filtered them.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "billing/extratos/xLinhasConta.h"
#include "billing/extratos/xValorCBHPM.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;
namespace report {
class Label;
class SubDetailBand;
}  // namespace report

class TFicha_CPS3X : public report::Report {
public:
    explicit TFicha_CPS3X(TDados& d);
    ~TFicha_CPS3X() override;

    // 2: the CBHPM columns only; 3: both column sets.
    void MostraFaturado(int tag);
    // Set by its own layout only; "CPS de Procedimento" shows "USO INTERNO" for the totals.
    report::Label* w_TipoCPS;

    void Prepara();
    void Concluido();

    const std::vector<extrato::LinhaComparativa>& Linhas() const { return linhas_; }
    util::Currency TotalGeral() const { return totais_.total; }
    util::Currency TotalGeralCBHPM() const { return totais_.totalCBHPM; }
    // The page subtotals of the last output, billed and CBHPM, page by page.
    const std::vector<std::pair<util::Currency, util::Currency>>& TotaisPagina() const { return totaisPagina_; }

private:
    void monta();
    void compoe();

    TDados& d_;
    bool faturado_ = true;
    std::unique_ptr<extrato::ValoracaoCBHPM> valoracao_;
    std::vector<extrato::LinhaComparativa> linhas_;
    std::vector<report::Label*> ms1_;
    std::size_t linha_ = 0, mestre_ = 0;
    std::vector<int> umaLinha_{0};
    util::Currency pagina_, paginaCBHPM_;
    extrato::TotaisConta totais_;
    std::vector<std::pair<util::Currency, util::Currency>> totaisPagina_;
    QStringList titulo_;
    QString principal_;
};
