// The attendance's SP/SADT guide as the authorization request prints it: the request's item
// condition leaves the items not to charge out, the service rows can be hidden, and a
// file named by the request takes the guide as PDF.
#include <gtest/gtest.h>

#include "GuiaSADTFixture.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/internacao/xImprimeGuiasSolicitacao.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"

namespace {

class Tiss2DaSolicitacao : public guiastest::GuiaSADTTest {
protected:
    QString imprime(PedidoGuiaTiss pedido)
    {
        pedido.arquivoPdf = pasta.filePath(QStringLiteral("sadt.pdf"));
        ImprimeTiss2DoAtendimento(*Dados, pedido);
        return support::pdfText(pedido.arquivoPdf);
    }
};

TEST_F(Tiss2DaSolicitacao, theRequestsConditionsAndTheHiddenServiceRows)
{
    const int cps = atendimentoSADT();
    item(cps, 101, 10, 20);
    item(cps, 102, 20, 20, {{"COBRAR", "N"}});
    reabreListas();
    PedidoGuiaTiss pedido;
    pedido.codigocps = cps;
    pedido.w_MedResp = 20;
    const QString todos = imprime(pedido);
    pedido.condicaoItens = QStringLiteral(" WHERE ((CPS2.COBRAR='S') or (CPS2.COBRAR IS NULL)) and cps2.valor>=0.01");
    const QString cobrados = imprime(pedido);
    EXPECT_TRUE(todos.contains(QStringLiteral("EXAME 02"))) << todos.toStdString();
    EXPECT_FALSE(cobrados.contains(QStringLiteral("EXAME 02")));
    EXPECT_TRUE(cobrados.contains(QStringLiteral("EXAME 01")));
    pedido.semServicos = true;
    EXPECT_FALSE(imprime(pedido).contains(QStringLiteral("EXAME 01")));
}

}  // namespace
