// The SP/SADT authorization request from the attendance record against a loopback peer:
// what is written into the attendance by the operator's answer, and what the request says.
#include "OperacoesTISSFixture.h"

#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"

#include <QLabel>

namespace tisscpstest {
namespace {
namespace WS_UNIDADE {

using nettest::HttpReply;

// Builds an authorization answer around the parts the tests vary. The guide number OP555 and the
// password SENHA9 are present for every status, so a test can tell a value that was received from
// one that was recorded. The validity element is passed whole, which lets a test leave it out or
// give it a bad date.
QByteArray autorizacao(const QByteArray& status, const QByteArray& extra = {},
                       const QByteArray& validade = "<ans:dataValidadeSenha>2024-03-05</ans:dataValidadeSenha>")
{
    return envelope(
        "<ans:autorizacaoProcedimentoWS><ans:autorizacaoProcedimento><ans:autorizacaoServico>"
        "<ans:dadosAutorizacao><ans:numeroGuiaOperadora>OP555</ans:numeroGuiaOperadora>"
        "<ans:senha>SENHA9</ans:senha>" +
        validade + "</ans:dadosAutorizacao><ans:statusSolicitacao>" + status + "</ans:statusSolicitacao>" + extra +
        "<ans:observacao>OK</ans:observacao>"
        "</ans:autorizacaoServico></ans:autorizacaoProcedimento></ans:autorizacaoProcedimentoWS>");
}

// The validity is shown as received, with no space after its colon, unlike the other fields. The
// paragraphs are parted by \r, and the comparison is exact.
const QString kLiberado = QStringLiteral(
    "Liberado atendimento pelo convênio para o paciente \rJOANA SILVA\rStatus da Solicitação: %1\r"
    "nº da Guia do Convênio: OP555\rSenha: SENHA9\rValidade da Senha:%2\rObservação: OK");
// Denial code and description keep their lines even when the answer has neither; they are then
// filled with empty text.
const QString kNegado = QStringLiteral(
    "ATENCÃO!\rConvênio não liberou Solicitação de Procedimento para o paciente\rJOANA SILVA\r"
    "nº da Guia do Convênio: OP555\rStatus da Solicitação: %1\rCodigo de Glosa: %2\rDescrição: %3\rObservação: OK");

// Adds the one consultation service that solicita launches; its name is given here because the
// request's description is built from it.
class AutorizacaoCPS : public OperacoesTISS {
protected:
    void SetUp() override
    {
        OperacoesTISS::SetUp();
        servico(QStringLiteral("10101012"), {{"A_NOME", "CONSULTA EM CONSULTORIO"}});
    }

    // The attendance shown with one consultation item, and the request sent.
    void solicita(const QVariantMap& colunas = {})
    {
        // The record is opened before the item is launched, and the item before the request, since
        // the request takes its procedure from the account.
        abreRegistro(colunas);
        lanca(QStringLiteral("10101012"));
        webServiceAutorizacaoClick(*cad);
    }

    // Reads the attendance from the table and not from the open dataset, so a value that was set
    // but not posted would not pass.
    QVariant cps1Coluna(const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", codigocps); }
};

// Neither the password nor a denial reason appears here, although the answer used by the tests
// does carry the password.
const QString kEmAnalise = QStringLiteral(
    "ATENÇÃO!\rSolicitação de Procedimento em análise pelo convênio para o paciente\rJOANA SILVA\r"
    "nº da Guia do Convênio: OP555\rStatus da Solicitação: %1\rObservação: OK");

// The eight statuses fall into these three outcomes, which choose the box, the columns written and
// the name of the stored image.
enum class Resposta { Liberada, EmAnalise, Negada };

struct CasoStatus {
    const char* status;
    const char* descrito;
    Resposta resposta;
};

// Sends the same request once per status and checks the box, the attendance's columns, the image
// row and the file. Status 9 stands for a code without a description: it is shown as the bare
// number and treated as a denial.
TEST_F(AutorizacaoCPS, statusOfTheAnswerDecidesWhatIsRecorded)
{
    const CasoStatus casos[] = {
        {"1", "1 - Autorizado", Resposta::Liberada},
        {"2", "2 - Em análise", Resposta::EmAnalise},
        {"3", "3 - Negado", Resposta::Negada},
        {"4", "4 - Aguardando justificativa técnica do solicitante", Resposta::EmAnalise},
        {"5", "5 - Aguardando documentação do prestador", Resposta::EmAnalise},
        {"6", "6 - Solicitação cancelada", Resposta::Negada},
        {"7", "7 - Autorizado parcialmente", Resposta::Liberada},
        {"9", "9", Resposta::Negada},
    };
    for (const CasoStatus& c : casos) {
        SCOPED_TRACE(c.status);
        const bool liberado = c.resposta == Resposta::Liberada;
        // A new peer is set up in each pass, and the request count checked below is 1 each time.
        peer(HttpReply{.contentType = "text/xml", .body = autorizacao(c.status)});
        if (liberado)
            dialogs.expect(ui::Information, kLiberado.arg(QString::fromUtf8(c.descrito), QStringLiteral("2024-03-05")));
        else if (c.resposta == Resposta::EmAnalise)
            dialogs.expect(ui::Warning, kEmAnalise.arg(QString::fromUtf8(c.descrito)));
        else
            dialogs.expect(ui::Error, kNegado.arg(QString::fromUtf8(c.descrito), QString(), QString()));
        solicita();
        dialogs.verify();
        ASSERT_EQ(pedidos().size(), 1u);
        EXPECT_EQ(validaPedido(pedidos().front()), QString());
        // The guide number is recorded for each outcome, denial included. Password, validity and
        // authorization date are written only when the request was released.
        EXPECT_EQ(cps1Coluna("A_GUIA").toString(), QStringLiteral("OP555"));
        EXPECT_EQ(cps1Coluna("AUTORIZA").toString(), liberado ? QStringLiteral("SENHA9") : QString());
        EXPECT_EQ(cps1Coluna("VALIDGUIA").toDateTime().date(), liberado ? QDate(2024, 3, 5) : QDate());
        EXPECT_EQ(cps1Coluna("DATAAUTORIZA").toDateTime().date(), liberado ? QDate::currentDate() : QDate());
        // The record must be back in browse, so that no edit is left open after the answer.
        EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
        // The bank keeps its names without accents.
        const QString guardada = liberado                                ? QStringLiteral("SOLICITACAO DE PROCEIMENTO LIBERADA")
                                 : c.resposta == Resposta::EmAnalise ? QStringLiteral("SOLICITACAO DE PROCEIMENTO EM ANALISE")
                                                                       : QStringLiteral("SOLICITACAO DE PROCEIMENTO NEGADA");
        EXPECT_EQ(linhasImagens(guardada), 1);
        // Looks for the denial name in each pass, so a released or pending request that also
        // stored a denial row would fail here.
        EXPECT_EQ(linhasImagens(QStringLiteral("SOLICITACAO DE PROCEIMENTO NEGADA")),
                  c.resposta == Resposta::Negada ? 1 : 0);
        EXPECT_EQ(arquivosTISS(), QStringList{QStringLiteral("XML/SOLICITAPROCEDIMENTO/CPS1_%1.XML").arg(codigocps)});
        EXPECT_FALSE(cad->PanelMensagem->isVisible());
        confereSegredo();
        // The counts above are absolute, so the image rows are cleared before the next status.
        db::exec(*imagens, QStringLiteral("DELETE FROM IMAGENS"));
    }
}

// Status 1 alone would release the request, but a denial code in the same answer outweighs it. The
// box still shows "1 - Autorizado", together with code 1801 and its description.
TEST_F(AutorizacaoCPS, denialCodeTakesTheDeniedPathWithItsDescription)
{
    peer(HttpReply{.contentType = "text/xml",
                   .body = autorizacao("1", "<ans:motivosNegativa><ans:motivoNegativa><ans:codigoGlosa>1801</ans:codigoGlosa>"
                                            "<ans:descricaoGlosa>PROCEDIMENTO INVALIDO</ans:descricaoGlosa>"
                                            "</ans:motivoNegativa></ans:motivosNegativa>")});
    dialogs.expect(ui::Error, kNegado.arg(QStringLiteral("1 - Autorizado"), QStringLiteral("1801"),
                                          QStringLiteral("PROCEDIMENTO INVALIDO")));
    solicita();
    // The guide number is kept in this case too, while the password that came with the answer is
    // not.
    EXPECT_EQ(cps1Coluna("A_GUIA").toString(), QStringLiteral("OP555"));
    EXPECT_TRUE(cps1Coluna("AUTORIZA").isNull());
    // The stored description carries the same facts as the box on one line, parted by commas
    // instead of \r and without the opening warning word.
    EXPECT_EQ(colunaImagem(QStringLiteral("DESCRICAO")).toString(),
              QStringLiteral("Solicitação de Procedimento Negada pelo WebService. Convênio não liberou Solicitação de "
                             "Procedimento para o paciente JOANA SILVA, nº da Guia do Convênio: OP555, Status da "
                             "Solicitação: 1 - Autorizado, Codigo de Glosa: 1801, Descrição: PROCEDIMENTO INVALIDO, "
                             "Observação: OK"));
}

// A release must not fail on its validity date. With the element absent or in day/month/year form,
// the password is still recorded and the row posted.
TEST_F(AutorizacaoCPS, missingOrBadValidityLeavesTheColumnEmptyAndPosts)
{
    // The first case passes an explicit empty array, which replaces the default validity element
    // with nothing. In the second the box repeats the text as it came, although it cannot be
    // stored as a date.
    const std::pair<QByteArray, QString> casos[] = {{QByteArray(), QString()},
                                                    {"<ans:dataValidadeSenha>05/03/2024</ans:dataValidadeSenha>",
                                                     QStringLiteral("05/03/2024")}};
    for (const auto& [validade, texto] : casos) {
        SCOPED_TRACE(texto.toStdString());
        peer(HttpReply{.contentType = "text/xml", .body = autorizacao("1", {}, validade)});
        dialogs.expect(ui::Information, kLiberado.arg(QStringLiteral("1 - Autorizado"), texto));
        // The attendance starts with an old validity, so the null checked next proves that the
        // column was cleared and not merely left alone.
        solicita({{"VALIDGUIA", QDateTime(QDate(2020, 1, 1), QTime(0, 0))}});
        EXPECT_TRUE(cps1Coluna("VALIDGUIA").isNull());
        EXPECT_EQ(cps1Coluna("AUTORIZA").toString(), QStringLiteral("SENHA9"));
        EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    }
}

// An answer counts only if it has a guide number. A bare status 1, an empty body and an HTML page
// all lead to the same warning, with no guide number and no image stored.
TEST_F(AutorizacaoCPS, noGuideNumberRecordsNothing)
{
    const QByteArray respostas[] = {envelope("<ans:autorizacaoProcedimentoWS><ans:statusSolicitacao>1</ans:statusSolicitacao>"
                                             "</ans:autorizacaoProcedimentoWS>"),
                                    "", "<html>erro</html>"};
    for (const QByteArray& r : respostas) {
        peer(HttpReply{.contentType = "text/xml", .body = r});
        dialogs.expect(ui::Warning, QStringLiteral("não foi possivel solicitar procedimento - COD|001"));
        solicita();
        dialogs.verify();
        EXPECT_TRUE(cps1Coluna("A_GUIA").isNull());
        EXPECT_EQ(linhasImagens(), 0);
        confereSegredo();
    }
}

// Checks the request field by field for an ordinary consultation; the values come from the
// attendance, its professional and the launched item.
TEST_F(AutorizacaoCPS, requestCarriesTypeProfessionalAndProcedure)
{
    peer(HttpReply{.contentType = "text/xml", .body = autorizacao("1")});
    dialogs.expect(ui::Information, kLiberado.arg(QStringLiteral("1 - Autorizado"), QStringLiteral("2024-03-05")));
    solicita();
    const QByteArray p = pedidos().front();
    EXPECT_TRUE(p.contains("<ans:caraterAtendimento>1</ans:caraterAtendimento>"));
    // The expected number comes from the same function the program offers for it, so this check
    // ties the request to the attendance without fixing the number's format.
    EXPECT_TRUE(p.contains("<ans:numeroGuiaPrestador>" + NumeroGuiaPrestadorCPS(codigocps).toUtf8() +
                           "</ans:numeroGuiaPrestador>"));
    EXPECT_TRUE(p.contains("<ans:conselhoProfissional>06</ans:conselhoProfissional>"));
    EXPECT_TRUE(p.contains("<ans:UF>29</ans:UF>"));
    EXPECT_TRUE(p.contains("<ans:CBOS>225125</ans:CBOS>"));
    EXPECT_TRUE(p.contains("<ans:indicacaoClinica>DIARREIA</ans:indicacaoClinica>"));
    EXPECT_TRUE(p.contains("<ans:codigoTabela>22</ans:codigoTabela>"));
    EXPECT_TRUE(p.contains("<ans:codigoProcedimento>10101012</ans:codigoProcedimento>"));
    // The description joins the service name given in SetUp to the specialty, parted by " - ".
    EXPECT_TRUE(p.contains("<ans:descricaoProcedimento>CONSULTA EM CONSULTORIO - CLINICA MEDICA</ans:descricaoProcedimento>"));
    EXPECT_TRUE(p.contains("<ans:quantidadeSolicitada>1</ans:quantidadeSolicitada>"));
    EXPECT_FALSE(p.contains("tipoEtapaAutorizacao"));
}

// The plan's emergency code replaces the item's own only for attendance type 2, which also changes
// caraterAtendimento from 1 to 2. Type 1 runs with the same plan setting and keeps 10101012, so
// the setting alone is not enough.
TEST_F(AutorizacaoCPS, emergencyConsultationTakesThePlansEmergencyCode)
{
    convenio({{"CODEMERG", "99990001"}});
    for (const int tipo : {2, 1}) {
        SCOPED_TRACE(tipo);
        peer(HttpReply{.contentType = "text/xml", .body = autorizacao("1")});
        dialogs.expect(ui::Information, kLiberado.arg(QStringLiteral("1 - Autorizado"), QStringLiteral("2024-03-05")));
        solicita({{"CODIGOPLA", tipo}});
        const QByteArray p = pedidos().front();
        EXPECT_TRUE(p.contains(tipo == 2 ? "<ans:codigoProcedimento>99990001</ans:codigoProcedimento>"
                                         : "<ans:codigoProcedimento>10101012</ans:codigoProcedimento>"));
        EXPECT_TRUE(p.contains(tipo == 2 ? "<ans:caraterAtendimento>2</ans:caraterAtendimento>"
                                         : "<ans:caraterAtendimento>1</ans:caraterAtendimento>"));
    }
}

// The CBO is checked before anything is written or sent: after the box the operation aborts, with
// no request, no file and the message panel hidden.
TEST_F(AutorizacaoCPS, professionalWithoutCBOStopsAndLeavesNoRequest)
{
    // There is no WHERE clause, so whichever specialty the professional has is left without a CBO.
    db::exec(db(), QStringLiteral("UPDATE ESPECIALIDADE SET CBO = NULL"));
    peer(HttpReply{.contentType = "text/xml", .body = autorizacao("1")});
    // The steps of solicita are written out here, so that only the click stands inside the check
    // for the exception.
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    dialogs.expect(ui::Information, QStringLiteral("Profissional do atendimento não esta com CBO preenchido"));
    EXPECT_THROW(webServiceAutorizacaoClick(*cad), db::Abort);
    EXPECT_TRUE(pedidos().empty());
    EXPECT_TRUE(arquivosTISS().isEmpty());
    EXPECT_FALSE(cad->PanelMensagem->isVisible());
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisscpstest
