#include "billing/catalogue/xLigaCatalogo.h"

#include "billing/catalogue/xCadProrrogacao.h"
#include "billing/catalogue/xConsultaBrasIndice.h"
#include "billing/catalogue/xConsultaPrecos.h"
#include "billing/catalogue/xConvenios.h"
#include "billing/catalogue/xNotaDebito.h"
#include "billing/catalogue/xRelPactuacaoSemanal.h"
#include "billing/catalogue/xServicos.h"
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
        relatorio.Mostra(imprimir);
    };
}
