/*
 * Connects the triage frame, the compact Glasgow form and the risk sheet to the hooks that the
 * consultation side calls. LigaEscalas stores one lambda per hook, so nothing is created until a
 * hook is called.
 */
#include "inpatient/scales/xLigaEscalas.h"

#include "consultation/xGanchosCPSMed.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "inpatient/scales/prints/xImprimeClassifRisco.h"
#include "inpatient/scales/xFrTriagemEnferm.h"
#include "inpatient/scales/xGLASGOW1.h"
#include "platform/report/Report.h"

namespace {
namespace WS_UNIDADE {

// Copies the request field by field, since the frame and the sheet use separate types; a field
// added to both must be added here too.
PedidoFichaClassifRisco pedidoDoFrame(const PedidoFichaRiscoFrame& p)
{
    PedidoFichaClassifRisco pedido;
    pedido.Cps = p.Cps;
    pedido.GrupoPai = p.GrupoPai;
    pedido.wData = p.wData;
    pedido.wHora = p.wHora;
    pedido.wEnfermeiro = p.wEnfermeiro;
    return pedido;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaEscalas()
{
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.CriaTriagemEnferm = [](QWidget* pai) -> QWidget* { return new TFrTriagemEnferm(pai); };
    g.AbreTriagemEnferm = [](QWidget* quadro, int codigocps) {
        // The host hands back a plain QWidget, so a widget of another class is ignored.
        if (auto* triagem = qobject_cast<TFrTriagemEnferm*>(quadro))
            triagem->AbrirTriagem(codigocps);
    };
    // The record frame's risk classification: the Glasgow scale and the sheet.
    GanchosRiscoFrame& risco = Ganchos_RiscoFrame();
    risco.MostraGlasgow = [](int codigocps) {
        // One dialog without a parent serves all calls, so its attendance must be set before each
        // Mostra, which reads the rows afresh.
        static TGLASGOW1* glasgow = nullptr;   // made at first use, kept
        if (!glasgow)
            glasgow = new TGLASGOW1();
        glasgow->CodigoCPS = codigocps;
        glasgow->AvaliacaoEnf = 0;
        glasgow->Mostra();
    };
    risco.ImprimeFicha = [](const PedidoFichaRiscoFrame& p) { ImprimeFichaClassifRisco(WS_UNIDADE::pedidoDoFrame(p)); };
    risco.FichaDoPacote = [](const PedidoFichaRiscoFrame& p) { return FichaClassifRiscoDoPacote(WS_UNIDADE::pedidoDoFrame(p)); };
}
