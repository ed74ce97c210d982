#include "billing/tiss_guides/xLigaGuiasTISS.h"

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFicha_TISSODONTO.h"
#include "billing/tiss_guides/xImprimeGuiasSolicitacao.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "data/xDados.h"
#include "reception/xGanchosCadCPS.h"

void LigaGuiasTISS()
{
    // Every caller has the attendance positioned in the shared header.
    Ganchos_CadCPS().NumeraTiss = [](TCad_CPS&, int tipoGuia) { NumeraGuiaTiss(*Dados, tipoGuia); };
    Ganchos_CadCPS().GuiaConsulta1Click = [](TCad_CPS& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    };
    Ganchos_CadCPS().BSolicitacaodeInternaaoTISS1Click = [](TCad_CPS& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).BSolicitacaodeInternaaoTISS1Click();
    };
    Ganchos_Conta().ContaOdonto = [](int codigocps, bool direto) { ImprimeContaOdonto(*Dados, codigocps, direto); };
    GanchosGuiasSolicitacao().Tiss2Sol = [](const PedidoGuiaTiss& pedido) { ImprimeTiss2Sol(*Dados, pedido); };
    GanchosGuiasSolicitacao().TissSolInternacao = [](const PedidoGuiaTiss& pedido) {
        ImprimeTissSolInternacao(*Dados, pedido);
    };
}
