/*
 * Fills two consultation hooks, one printing a doctor's appointments for a day and one picking a
 * patient's CID, and releases the report and the dialog behind them together.
 */
#include "reception/xLigaRelMarcacao.h"

#include <memory>

#include "consultation/xGanchosCPSMed.h"
#include "data/xDados.h"
#include "reception/xListaCIDPac.h"
#include "reception/xRelMarcacao.h"

namespace {

// The report of the run, created on the first print and kept.
std::unique_ptr<TRelMarcacao>& relMarcacao()
{
    static std::unique_ptr<TRelMarcacao> r;
    return r;
}

}  // namespace

void LigaRelatoriosMarcacao()
{
    Ganchos_CPSMed().ImprimeMarcacoes = [](int medico, const QDate& data, bool direto) {
        // Built on the first print, not at wiring, so Dados must be set by the first call and not
        // already when the hook is assigned.
        if (!relMarcacao())
            relMarcacao() = std::make_unique<TRelMarcacao>(*Dados);
        TRelMarcacao& r = *relMarcacao();
        r.PreparaDia(medico, data);
        r.xTelefone = true;
        if (direto)
            r.print();
        else
            r.preview();
    };
    Ganchos_CPSMed().ListaCIDPaciente = [](int codigopac) { return TListaCIDPac::Escolhe(codigopac); };
}

void DestroiRelatoriosMarcacao()
{
    relMarcacao().reset();
    TListaCIDPac::Destroi();
}
