// The outpatient other-expenses guide ("Guia de Outras Despesas"), A4 landscape, in the
// layout its class names: page header with the contractor's boxes, column heads, the
// film line under them on every page while it prints, one line per service item and per
// material or drug (merged by product and day), the totals after the last line and the
// page footer. Every run computes everything anew.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xGuiaOutrasDespesas.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class FichaOutrasDespesas : public report::Report {
public:
    FichaOutrasDespesas(TDados& d, LayoutDespesas layout);
    ~FichaOutrasDespesas() override;

    // What the opener sets: the filters (line 3) of the items and the materials, the
    // professional a filter binds, the page count's caption.
    db::DataSet* CPS2 = nullptr;
    db::DataSet* CPS3 = nullptr;
    std::optional<int> medicoFiltro;
    report::Label* TotalPaginas = nullptr;
    // The inpatient pair prints what the account window chose.
    std::optional<EscolhasDespesasInternacao> escolhas;

    report::Label *w_Guia, *w_CNPJ, *w_ANS, *w_RazaoSocial, *w_CNES, *w_CodigoCPS;
    report::Label *w_Cd1, *w_Data, *w_HoraInicial, *w_HoraFinal, *w_Tabela, *w_CodAmb1, *w_Qtde, *w_UnidadeMedida,
        *w_acrescimo, *w_Unitario1, *w_Valor, *w_Nome, *w_Anvisa;
    report::Label *w_CdFilme, *w_DataFilme, *w_HoraFilme, *w_HoraFimFilme, *w_TabelaFilme, *w_CodFilme, *w_QtdeFilme,
        *w_AcrescimoFilme, *w_Filme, *w_TotalFilme, *w_NomeFilme;
    report::Label *w_Gases, *w_Med, *w_Mat, *w_OPME, *w_Tax, *w_Aluguel, *w_Diarias, *w_TotalGeral, *w_Tratamento,
        *qrlDataHoraMaxTrat = nullptr;
    report::Picture *LogoConvenio, *LogoEmpresa;

    const GuiaOutrasDespesas& guia() const { return guia_; }

private:
    void QuickRepBeforePrint();
    void linha(bool& imprime);
    void QRBand2BeforePrint();
    void QRBand3BeforePrint();

    TDados& d_;
    LayoutDespesas layout_;
    std::vector<std::unique_ptr<db::DataSet>> dados_;
    GuiaOutrasDespesas guia_;
    report::Band* ChildBand2 = nullptr;
    int proxima_ = 0, atual_ = -1;
};
