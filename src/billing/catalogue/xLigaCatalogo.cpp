/*
 * Fills a set of hooks with functions that open the catalogue's windows, so a caller needs the
 * hook and not the form class. Until LigaCatalogo runs, the hooks don't hold these functions. Five
 * hand the main area to a form's Abre, one passes an owner to Mostra, and the last builds a report
 * on the spot.
 */
#include "billing/catalogue/xLigaCatalogo.h"

#include "billing/catalogue/plans/xCadProrrogacao.h"
#include "billing/catalogue/prices/xConsultaBrasIndice.h"
#include "billing/catalogue/prices/xConsultaPrecos.h"
#include "billing/catalogue/plans/xConvenios.h"
#include "billing/catalogue/prices/xNotaDebito.h"
#include "billing/catalogue/lists/xRelPactuacaoSemanal.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/beds/xDataSimples.h"

void LigaCatalogo()
{
    MostraCadastroServicos() = [](QMdiArea& area) { TCad_Servicos::Abre(area); };
    MostraConsultaPrecos() = [](QWidget* dono) { TConsultaPrecos::Mostra(dono); };
    MostraCadastroConvenios() = [](QMdiArea& area) { TCad_Convenios::Abre(area); };
    MostraConsultaBrasIndice() = [](QMdiArea& area) { TConsultaBrasIndice::Abre(area); };
    MostraNotaDebito() = [](QMdiArea& area) { TCad_NotaDebito::Abre(area); };
    MesaProrrogacao().Mostra = [](QMdiArea& area) { TCad_Prorrogacao::Abre(area); };
    RelatorioPactuacao() = [](QWidget*, const QDate& inicio, const QDate& fim, bool imprimir) {
        // Made for each run: a kept report would outlive the data module it reads.
        TRelPactuacaoSemanal relatorio;
        relatorio.Prepara(inicio, fim);
        // The report is destroyed on return, so Mostra has to finish with it first.
        relatorio.Mostra(imprimir);
    };
}
