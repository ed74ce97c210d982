#include "inpatient/scales/prints/xImprimeClassifRisco.h"

#include <memory>

#include "inpatient/scales/prints/xFichaClassifRisco.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "inpatient/scales/prints/xFichaClassifRiscoLumbra.h"
#include "inpatient/scales/prints/xFichaClassifRiscoZAFT.h"
#include "platform/report/CompositeReport.h"

void ImprimeFichaClassifRisco(const PedidoFichaClassifRisco& pedido)
{
    switch (EscolheLayoutClassifRisco()) {
    case LayoutClassifRisco::ZAFT: {
        static std::unique_ptr<TFichaClassifRiscoZAFT> zaft;
        if (!zaft)
            zaft = std::make_unique<TFichaClassifRiscoZAFT>();
        zaft->Cps = pedido.Cps;
        zaft->wData = pedido.wData;
        zaft->wHora = pedido.wHora;
        zaft->wEnfermeiro = pedido.wEnfermeiro;
        zaft->Prepara();
        pedido.direto ? zaft->print() : zaft->preview();
        return;
    }
    case LayoutClassifRisco::Lumbra: {
        static std::unique_ptr<TFichaClassifRiscoLumbra> frente;
        static std::unique_ptr<TFichaClassifRiscoLumbraVerso> verso;
        if (!frente) {
            frente = std::make_unique<TFichaClassifRiscoLumbra>();
            verso = std::make_unique<TFichaClassifRiscoLumbraVerso>();
        }
        frente->Cps = verso->Cps = pedido.Cps;
        frente->GrupoPai = pedido.GrupoPai;
        frente->wData = pedido.wData;
        frente->wHora = pedido.wHora;
        frente->wEnfermeiro = pedido.wEnfermeiro;
        frente->Prepara();
        verso->Prepara();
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
        ficha.Cps = pedido.Cps;
        ficha.GrupoPai = pedido.GrupoPai;
        ficha.Data = pedido.Data;
        ficha.wData = pedido.wData;
        ficha.wHora = pedido.wHora;
        ficha.TextoTopo = pedido.TextoTopo;
        ficha.Prepara();
        pedido.direto ? ficha.print() : ficha.preview();
        return;
    }
    }
}
