/*
 * Picks the risk-classification sheet for the installation's layout, copies the request into it
 * and has it load its data. One entry point prints or previews the sheet at once; the other
 * returns a prepared sheet that the caller owns. Both go through the same define helpers, so a new
 * request field needed by a layout has to be copied there to reach both routes.
 */
#include "inpatient/scales/prints/xImprimeClassifRisco.h"

#include <memory>

#include "inpatient/scales/prints/xFichaClassifRisco.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "inpatient/scales/prints/xFichaClassifRiscoLumbra.h"
#include "inpatient/scales/prints/xFichaClassifRiscoZAFT.h"
#include "platform/report/CompositeReport.h"

namespace {
namespace WS_UNIDADE {

// Each field is assigned on every call because the printing route reuses one sheet, which would
// otherwise keep the previous request's values. Prepara comes last, as it works from them.
void defineZAFT(TFichaClassifRiscoZAFT& f, const PedidoFichaClassifRisco& p)
{
    f.Cps = p.Cps;
    f.wData = p.wData;
    f.wHora = p.wHora;
    f.wEnfermeiro = p.wEnfermeiro;
    f.Prepara();
}

void defineLumbra(TFichaClassifRiscoLumbra& f, const PedidoFichaClassifRisco& p)
{
    f.Cps = p.Cps;
    f.GrupoPai = p.GrupoPai;
    f.wData = p.wData;
    f.wHora = p.wHora;
    f.wEnfermeiro = p.wEnfermeiro;
    f.Prepara();
}

void definePadrao(TFichaClassifRisco& f, const PedidoFichaClassifRisco& p)
{
    f.Cps = p.Cps;
    f.GrupoPai = p.GrupoPai;
    f.Data = p.Data;
    f.wData = p.wData;
    f.wHora = p.wHora;
    f.TextoTopo = p.TextoTopo;
    f.Prepara();
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeFichaClassifRisco(const PedidoFichaClassifRisco& pedido)
{
    using namespace WS_UNIDADE;
    switch (EscolheLayoutClassifRisco()) {
    case LayoutClassifRisco::ZAFT: {
        // Created at the first print and kept for later ones, unlike the standard layout's local
        // object.
        static std::unique_ptr<TFichaClassifRiscoZAFT> zaft;
        if (!zaft)
            zaft = std::make_unique<TFichaClassifRiscoZAFT>();
        defineZAFT(*zaft, pedido);
        pedido.direto ? zaft->print() : zaft->preview();
        return;
    }
    case LayoutClassifRisco::Lumbra: {
        static std::unique_ptr<TFichaClassifRiscoLumbra> frente;
        static std::unique_ptr<TFichaClassifRiscoLumbraVerso> verso;
        // Front and back are created together, so testing the front is enough for both.
        if (!frente) {
            frente = std::make_unique<TFichaClassifRiscoLumbra>();
            verso = std::make_unique<TFichaClassifRiscoLumbraVerso>();
        }
        defineLumbra(*frente, pedido);
        verso->Cps = pedido.Cps;
        verso->Prepara();
        // The two pages are joined for this print alone and go out as one job, front first; the
        // pages themselves outlive the composite.
        report::CompositeReport ficha;
        ficha.title = QStringLiteral("FichaClassifRiscoLumbra");
        ficha.add(*frente);
        ficha.add(*verso);
        pedido.direto ? ficha.print() : ficha.preview();
        return;
    }
    case LayoutClassifRisco::Padrao: {
        // Made for the print and freed after it, as the questionnaire frame does.
        TFichaClassifRisco ficha;
        definePadrao(ficha, pedido);
        pedido.direto ? ficha.print() : ficha.preview();
        return;
    }
    }
}

std::unique_ptr<report::Report> FichaClassifRiscoDoPacote(const PedidoFichaClassifRisco& pedido)
{
    using namespace WS_UNIDADE;
    switch (EscolheLayoutClassifRisco()) {
    case LayoutClassifRisco::ZAFT: {
        auto f = std::make_unique<TFichaClassifRiscoZAFT>();
        defineZAFT(*f, pedido);
        return f;
    }
    case LayoutClassifRisco::Lumbra: {
        // The package takes the front page only.
        auto f = std::make_unique<TFichaClassifRiscoLumbra>();
        defineLumbra(*f, pedido);
        return f;
    }
    case LayoutClassifRisco::Padrao: {
        auto f = std::make_unique<TFichaClassifRisco>();
        definePadrao(*f, pedido);
        return f;
    }
    }
    // Reached only if the layout matches none of the three cases, so a caller has to expect a null
    // result.
    return nullptr;
}
