// The cancellation of the attendance's guide from the record against a loopback peer.
#include "OperacoesTISSFixture.h"

#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"

namespace tisscpstest {
namespace {
namespace WS_UNIDADE {

using nettest::HttpReply;

// Builds a cancellation receipt for one guide in which only the status varies. The box is chosen
// by that status.
QByteArray recibo(const QByteArray& status)
{
    return envelope("<ans:reciboCancelaGuiaWS><ans:reciboCancelaGuia><ans:guiasCanceladas><ans:dadosGuia>"
                                   "<ans:numeroGuiaPrestador>1</ans:numeroGuiaPrestador><ans:tipoGuia>2</ans:tipoGuia>"
                                   "<ans:statusCancelamento>" +
                                   status + "</ans:statusCancelamento></ans:dadosGuia></ans:guiasCanceladas>"
                                            "</ans:reciboCancelaGuia></ans:reciboCancelaGuiaWS>");
}

class CancelaGuiaCPS : public OperacoesTISS {};

// One answer of the peer with the kind and the full text of the box it must give.
struct CasoCancelamento {
    QByteArray resposta;
    ui::MessageKind caixa;
    const char* texto;
};

// The cancellation only informs the operator: whichever answer comes, success included, the
// attendance keeps its guide number and no image row is added.
TEST_F(CancelaGuiaCPS, statusOfTheAnswerGivesItsBoxAndNothingChanges)
{
    // Codes 1 to 4 have their own sentences. The unlisted 8 gives an error box that repeats the
    // raw code, while a receipt without a status and an empty body share the warning that the
    // request could not be made.
    const CasoCancelamento casos[] = {
        {recibo("1"), ui::Information, "Cancelamento de Guia para o atendimento,  paciente \rJOANA SILVA com sucesso"},
        {recibo("2"), ui::Information, "Não cancelado, paciente \rJOANA SILVA"},
        {recibo("3"), ui::Information, "Guia inexistente para paciente \rJOANA SILVA"},
        {recibo("4"), ui::Information, "Em analise atendimento, paciente \rJOANA SILVA"},
        {recibo("8"), ui::Error,
         "ATENCÃO!\rConvênio não executou Solicitação de cancelamento de guia para o paciente\rJOANA SILVA\rDescrição: 8"},
        {envelope("<ans:reciboCancelaGuiaWS/>"), ui::Warning, "não foi possivel solicitar cancelamento de guia"},
        {"", ui::Warning, "não foi possivel solicitar cancelamento de guia"},
    };
    for (const CasoCancelamento& c : casos) {
        SCOPED_TRACE(c.texto);
        peer(HttpReply{.contentType = "text/xml", .body = c.resposta});
        abreRegistro({{"A_GUIA", "OP555"}});
        dialogs.expect(c.caixa, QString::fromUtf8(c.texto));
        webserviceCancelaClick(*cad);
        dialogs.verify();
        ASSERT_EQ(pedidos().size(), 1u);
        EXPECT_EQ(validaPedido(pedidos().front()), QString());
        EXPECT_EQ(coluna("CPS1", "A_GUIA", "CODIGOCPS", codigocps).toString(), QStringLiteral("OP555"));
        EXPECT_EQ(linhasImagens(), 0);
        // One file named after the attendance is expected for each answer, the empty one included.
        EXPECT_EQ(arquivosTISS(), QStringList{QStringLiteral("XML/CANCELAGUIA/CPS1_%1.XML").arg(codigocps)});
        confereSegredo();
    }
}

// The provider's number is sent in every request, as guide number and again as protocol number.
// The operator's number is added only when the attendance has one.
TEST_F(CancelaGuiaCPS, guideNumbersAreTheRequestsAndTheOperatorsWhenKnown)
{
    for (const char* guia : {"OP555", ""}) {
        SCOPED_TRACE(guia);
        peer(HttpReply{.contentType = "text/xml", .body = recibo("1")});
        abreRegistro({{"A_GUIA", guia}});
        dialogs.expect(ui::Information,
                       QStringLiteral("Cancelamento de Guia para o atendimento,  paciente \rJOANA SILVA com sucesso"));
        webserviceCancelaClick(*cad);
        const QByteArray p = pedidos().front();
        EXPECT_EQ(validaPedido(p), QString());
        // Computed by the program's own function, so the test holds whatever attendance code was
        // generated.
        const QByteArray numero = NumeroGuiaPrestadorCPS(codigocps).toUtf8();
        EXPECT_TRUE(p.contains("<ans:numeroGuiaPrestador>" + numero + "</ans:numeroGuiaPrestador>"));
        EXPECT_TRUE(p.contains("<ans:numeroProtocolo>" + numero + "</ans:numeroProtocolo>"));
        EXPECT_EQ(p.contains("<ans:numeroGuiaOperadora>OP555</ans:numeroGuiaOperadora>"), QByteArray(guia) == "OP555");
        // The name is searched for on its own as well: without a guide the element must be left
        // out altogether, not sent empty.
        EXPECT_EQ(p.contains("numeroGuiaOperadora"), QByteArray(guia) == "OP555");
    }
}

// The address has the plain http scheme and no peer is set up. The operator gets the same warning
// as for an empty answer, and the call returns normally instead of throwing.
TEST_F(CancelaGuiaCPS, plainAddressIsATransportFailureAndNothingIsLeft)
{
    abreRegistro();
    convenio({{"HTMLCANCELA", "http://127.0.0.1:1/tiss"}});
    dialogs.expect(ui::Warning, QStringLiteral("não foi possivel solicitar cancelamento de guia"));
    webserviceCancelaClick(*cad);
    // The file expected here is the same one as after an answered cancellation.
    EXPECT_EQ(arquivosTISS(), QStringList{QStringLiteral("XML/CANCELAGUIA/CPS1_%1.XML").arg(codigocps)});
    EXPECT_FALSE(cad->PanelMensagem->isVisible());
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisscpstest
