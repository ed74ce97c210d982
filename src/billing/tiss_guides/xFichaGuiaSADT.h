// The SP/SADT guide ("GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E
// TERAPIA - SP/SADT"), A4 landscape, for the attendance the shared header stands on, in
// either layout (its boxes in xLayoutGuiaSADT): every page repeats the header, five
// requested procedures, the executing blocks and the footer with the totals; the
// execution lines flow five a page. Layout 3.00.01 prints the executing team in the
// footer (four a page), the older one a single executing professional with the
// contractor's address. Made for one print and generated twice (counting, then
// printing): each run computes everything anew and gives the same pages.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "billing/tiss_guides/xCorridaGuiaSADT.h"
#include "billing/tiss_guides/xGuiaSADT.h"
#include "billing/tiss_guides/xLayoutGuiaSADT.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Picture;
class SubDetailBand;
}  // namespace report

class TFichaGuiaSADT : public report::Report, public RotulosGuiaSADT {
public:
    TFichaGuiaSADT(TDados& d, LayoutSADT layout);
    ~TFichaGuiaSADT() override;

    // What the opener sets.
    int w_MedResp = 0;
    QString Glosa;
    bool ExibirCodNomeTUSS = false;
    db::DataSet* CPS2 = nullptr;             // the items (lines 4 and 5 the opener's)
    db::DataSet* CPS3 = nullptr;             // materials and drugs (line 3)
    db::DataSet* IdentificaProf = nullptr;   // the team (lines 0, 5, 6, 7); null in the older layout
    report::SubDetailBand* SubDetServ = nullptr;   // the execution lines
    report::Picture *LogoConvenio = nullptr, *LogoEmpresa = nullptr;
    report::Picture* QRImageProfissionalSolicitante = nullptr;   // box 20 (3.00.01)
    report::Picture* Assinatura = nullptr;   // the executing professional's signature (3.00.01 box 68)
    // Line 4 restricted to one professional's items, bound as a value; line 4 cleared.
    void filtraProfissional(int medico);
    void todosProfissionais();

    const GuiaSADT& guia() const { return guia_; }
    const LayoutGuiaSADT& layout() const { return layout_; }

private:
    void constroi(report::Band& b, BandaSADT banda);
    void constroiTitulo(report::Band& b);
    void constroiPagina(report::Band& b);
    void constroiSolicitadas(report::Band& b);
    void constroiEquipe(report::Band& b);
    void constroiSerie(report::Band& b);

    void QuickRepBeforePrint();
    void preencheDoLayout();
    void preencheAnterior();
    void preencheAssinaturaSolicitante();
    void QRBand3BeforePrint();
    void ChildBand1BeforePrint();
    void ChildBand2BeforePrint();
    void SubDetServBeforePrint(bool& imprime);
    void w_RodapeBeforePrint();
    void preencheEquipe();
    bool faltaPagina() const;

    TDados& d_;
    const LayoutGuiaSADT& layout_;
    std::vector<std::unique_ptr<db::DataSet>> dados_;
    std::optional<int> medicoFiltro_;
    GuiaSADT guia_;
    CorridaGuiaSADT corrida_{guia_};
};
