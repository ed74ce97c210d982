// The satisfaction-survey export against a loopback HTTPS peer: the four requests with
// their headers and members in order, the store chosen for each kind of attendance, the
// identifiers cached so that a repeat patient sends only the transaction, and a failing
// step that keeps what the earlier steps cached.
#include <nlohmann/json.hpp>

#include <QPlainTextEdit>
#include <QPushButton>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Tls.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "tools/xExportacaoSolucx.h"
#include "tools/xFormWebService.h"

namespace formwebservicetest {
namespace {

// The number is sent as text, so the employee request below carries "45" in quotes.
constexpr int kMedico = 45;
const QByteArray kChave = "chave-da-api-secreta";
const QByteArray kToken = "ABCDEFGHIJ0123456789";

// Runs the export against a local HTTPS server with canned replies. The export takes its
// attendance from the shared header's current row, so a test stores one with atendimento before it
// calls exporta.
class FormWebService : public dadostest::ProgramaTest {
protected:
    // The server calls back into this object for its replies, so a test can change respostas
    // between two exports and the next request gets the new answer.
    FormWebService()
        : ProgramaTest(5),
          servidor([this](const nettest::HttpExchange& pedido) { return responde(pedido); }, certificado.certPath(),
                   certificado.keyPath())
    {
    }
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // The server's certificate is signed by no public authority, so the client is told to
        // accept this one. The setting outlives the test, which is why TearDown clears it.
        net::setExtraCaFile(certificado.certPath());
        entraMestre();
        parametro("SOLUCXURL", servidor.url(QString()));
        parametro("TOKENSOLUCX", QString::fromLatin1(kChave));
        parametro("SOLUCXUSERTOKEN", QString::fromLatin1(kToken));
        parametro("SOLUCXJORNADA", "J-77");
        empresa({{"RAZAOSOCIAL", "HOSPITAL YOLT LTDA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "Cardiologia"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "02"}, {"NOME", "Análises Clínicas"}});
        // The spaces around the address are deliberate: the request must carry it trimmed.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOSE"}, {"EMAIL", " jose@yolt.br "}});
        db().defaultTransaction().commitRetaining();
        // Stored after the commit above, so this row is committed with the first attendance. The
        // quotes in the name test the escaping in the JSON.
        paciente = support::insertRow(db(), "PACIENTE",
                                      {{"A_NOME", "ANA \"NINA\" SOUZA"}, {"SEXO", "F"}, {"NASC", dia(QDate(1990, 5, 6))},
                                       {"A_CPF", "11122233344"}, {"TELEFONE", "7133334444"}, {"CELULAR", "71999998888"},
                                       {"EMAIL", "  ana@exemplo.com "}},
                                      "CODIGOPAC")
                       .toInt();
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture takes down what the form uses.
        TFormWebService::Destroi();
        net::setExtraCaFile({});
        // Holds for each test of this fixture, including those that fail on purpose: the API key
        // must not appear in any message shown to the user.
        for (const ui::MessageRequest& m : dialogs.messages())
            EXPECT_FALSE(m.text.contains(QString::fromLatin1(kChave)));
        ProgramaTest::TearDown();
    }
    nettest::HttpReply responde(const nettest::HttpExchange& pedido)
    {
        const QByteArray caminho = pedido.path();
        // The status is 200 even for a reply that is no JSON, so a failure in these tests shows
        // only in the body.
        if (respostas.count(caminho))
            return {200, "application/json", respostas[caminho]};
        return {200, "application/json", R"({"id":1})"};
    }
    // An attendance stored and made the current one of the shared header.
    int atendimento(const QVariantMap& colunas)
    {
        const int cps = insereAtendimento(paciente, kMedico, QDate(2026, 3, 2), colunas);
        db().defaultTransaction().commitRetaining();
        // The export is not given a number. It works on the current row, so the new attendance has
        // to be made current first.
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        return cps;
    }
    bool exporta()
    {
        // The configuration is read anew for each export, so a parameter changed by a test takes
        // effect at once.
        ExportacaoSolucx e(LeConfiguracaoSolucx(), {});
        return e.Executa();
    }
    std::vector<QByteArray> caminhos() const
    {
        std::vector<QByteArray> r;
        for (const nettest::HttpExchange& x : servidor.received())
            r.push_back(x.path());
        return r;
    }

    // Members are built in this order and destroyed in reverse. The server needs the certificate's
    // files to start and the replies for as long as it may call responde, so it comes after both.
    nettest::TestCertificate certificado;
    // The identifiers differ for each address, so one stored in the wrong column or sent as the
    // wrong member is noticed.
    std::map<QByteArray, QByteArray> respostas{{"/public/store", R"({"id":11})"},
                                                {"/public/customer/", R"({"name":"x","id":22})"},
                                                {"/public/employee/", R"({"id":33,"name":"y"})"},
                                                {"/public/transaction", R"({"id":4711})"}};
    nettest::LoopbackHttpServer servidor;
    int paciente = 0;
};

TEST_F(FormWebService, anOutpatientSendsFourRequestsWithTheirHeadersAndMembersInOrder)
{
    const int cps = atendimento({{"CODIGOPLA", 1}, {"ESPECIALIDADE", "01"}});
    ASSERT_TRUE(exporta());
    const std::vector<nettest::HttpExchange> r = servidor.received();
    ASSERT_EQ(r.size(), 4u);
    // Compared as text and not as parsed JSON, because the order of the members counts too. The
    // last body joins the earlier replies: store 11, customer 22 and employee 33, sent as strings.
    const QByteArray corpos[] = {
        R"({"trade_name":"YOLT - AMBULATÓRIO - Cardiologia","company_name":"HOSPITAL YOLT LTDA"})",
        R"({"gender":"F","phone":"7133334444","phone2":"71999998888","birth_date":"1990-05-06",)"
        R"("name":"ANA \"NINA\" SOUZA","cpf":"11122233344","email":"ana@exemplo.com","client_id":")"
            + QByteArray::number(paciente) + R"("})",
        R"({"employee_id":"45","name":"DR JOSE","email":"jose@yolt.br"})",
        R"({"store_id":"11","customer_id":"22","register_date":"2026-03-02","journey":"J-77","employee_id":"33"})",
    };
    const char* caminhos[] = {"/public/store", "/public/customer/", "/public/employee/", "/public/transaction"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(caminhos[i]);
        EXPECT_EQ(r[i].method, "POST");
        EXPECT_EQ(r[i].path(), caminhos[i]);
        EXPECT_EQ(r[i].header("x-solucx-api-key"), kChave);
        EXPECT_EQ(r[i].header("x-solucx-user-token"), kToken);
        EXPECT_EQ(r[i].header("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
        EXPECT_EQ(r[i].header("accept-charset"), "UTF-8, *;q=0.8");
        EXPECT_TRUE(r[i].header("content-type").startsWith("application/json"));
        EXPECT_EQ(QString::fromUtf8(r[i].body), QString::fromUtf8(corpos[i]));
    }
    // Each identifier is kept with the record it belongs to: the specialty, the patient, the
    // doctor and the attendance. Later exports look there before they ask again.
    EXPECT_EQ(coluna("ESPECIALIDADE", "SOLUCX", "CODESP", "01").toInt(), 11);
    EXPECT_EQ(coluna("PACIENTE", "SOLUCX", "CODIGOPAC", paciente).toInt(), 22);
    EXPECT_EQ(coluna("MEDICOS", "SOLUCX", "A_MEDICOS", kMedico).toInt(), 33);
    EXPECT_EQ(coluna("CPS1", "SOLUCX", "CODIGOCPS", cps).toInt(), 4711);
}

TEST_F(FormWebService, aRepeatPatientSendsOnlyTheTransactionAndAnExportedAttendanceNothing)
{
    atendimento({{"CODIGOPLA", 1}, {"ESPECIALIDADE", "01"}});
    ASSERT_TRUE(exporta());
    // A new attendance for the same patient, doctor and specialty finds three identifiers cached,
    // so the requests go from 4 to 5.
    atendimento({{"CODIGOPLA", 1}, {"ESPECIALIDADE", "01"}});
    ASSERT_TRUE(exporta());
    EXPECT_EQ(servidor.received().size(), 5u);
    EXPECT_EQ(caminhos().back(), "/public/transaction");
    // The current attendance now has its own identifier, so this run succeeds without sending
    // anything.
    ASSERT_TRUE(exporta());
    EXPECT_EQ(servidor.received().size(), 5u) << "never sent twice";
}

TEST_F(FormWebService, theStoreFollowsTheKindOfAttendance)
{
    // The ward and the two type columns decide the row for a stay. Type 8 with accommodation 1
    // gives row 6 in ward 1, but row 2 in ward 9. Type 8 alone gives 5, ward 4 gives 4, and a stay
    // with none of these gives 3.
    const struct {
        const char* nome;
        QVariantMap colunas;
        const char* ala;   // the ward of the stay's latest bed movement
        int indice;        // the SOLUCX row cached, 0 for none
        QString loja;
    } casos[] = {
        {"laboratorio", {{"CODIGOPLA", 1}, {"ESPECIALIDADE", "02"}}, nullptr, 0, "YOLT - LABORATÓRIO - Análises Clínicas"},
        {"emergencia", {{"CODIGOPLA", 2}}, nullptr, 0, "YOLT - PRONTO-SOCORRO - Clincia Médica"},
        {"apartamento", {{"CODIGOPLA", 3}, {"TIPOACOMODACAO", "1"}}, "1", 1, "YOLT - INTERNAÇÃO - APARTAMENTO"},
        {"uti", {{"CODIGOPLA", 3}, {"TIPOACOMODACAO", "1"}, {"TIPOATEND1", "8"}}, "9", 2, "YOLT - INTERNAÇÃO - UTI"},
        {"hospital dia apartamento", {{"CODIGOPLA", 3}, {"TIPOATEND1", "8"}, {"TIPOACOMODACAO", "1"}}, "1", 6, ""},
        {"hospital dia", {{"CODIGOPLA", 3}, {"TIPOATEND1", "8"}}, "1", 5, ""},
        {"ala 4", {{"CODIGOPLA", 3}}, "4", 4, ""},
        {"enfermaria", {{"CODIGOPLA", 3}}, "1", 3, ""},
    };
    // The emergency store is cached on this row, which the last check of the test reads.
    support::insertRow(db(), "TIPO", {{"TIPO", 2}, {"DESCRICAO", "EMERGENCIA"}});
    db().defaultTransaction().commitRetaining();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the cached stores so that each case has to ask again, while the patient and the
        // doctor are already known. An export then sends two requests, the store and the
        // transaction.
        db::exec(db(), "UPDATE SOLUCX SET SOLUCX = NULL");
        db::exec(db(), "UPDATE PACIENTE SET SOLUCX = 22");
        db::exec(db(), "UPDATE MEDICOS SET SOLUCX = 33");
        // The patient's stay of the case before has ended: a patient lies in one open stay.
        db::exec(db(), "UPDATE CPS1 SET DATASAIDA = CURRENT_TIMESTAMP WHERE CODIGOPLA = 3 AND DATASAIDA IS NULL");
        db().defaultTransaction().commitRetaining();
        // The server keeps the requests of the earlier cases, so this is the position of the next
        // store request.
        const int antes = int(servidor.received().size());
        const int cps = atendimento(c.colunas);
        if (c.ala) {
            // An earlier movement to ward 7, then the case's ward one day later. Only the latest
            // may decide: taking the first would give the same ward for each stay.
            support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"A_ALA", 7}, {"DATA", dia(QDate(2026, 3, 1))}});
            support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"A_ALA", QString(c.ala).toInt()},
                                                {"DATA", dia(QDate(2026, 3, 2))}});
            db().defaultTransaction().commitRetaining();
        }
        ASSERT_TRUE(exporta());
        const std::vector<nettest::HttpExchange> r = servidor.received();
        // Stops the test when a request is missing, because the next line reads the one at antes.
        ASSERT_EQ(int(r.size()), antes + 2);
        const nlohmann::json loja = nlohmann::json::parse(r[antes].body.toStdString());
        // Where no name is given in the table, only the cached row is checked.
        if (!c.loja.isEmpty()) {
            EXPECT_EQ(QString::fromStdString(loja["trade_name"].get<std::string>()), c.loja);
        }
        if (c.indice) {
            EXPECT_EQ(coluna("SOLUCX", "SOLUCX", "INDICE", c.indice).toInt(), 11);
        }
    }
    EXPECT_EQ(coluna("TIPO", "SOLUCX", "TIPO", 2).toInt(), 11);
}

TEST_F(FormWebService, theIdentifierIsTheReplysMemberId)
{
    // The member is found wherever it stands, and a number in quotes counts. An error object, a
    // page of HTML and a null id give no identifier, which is what makes a step fail.
    const struct {
        QByteArray resposta;
        std::optional<qint64> id;
    } casos[] = {
        {R"({"name":"x","id":4711})", 4711}, {R"({"id":4711})", 4711}, {R"({"id":4711,"name":"x"})", 4711},
        {R"({"id":"4711"})", 4711},          {R"({"error":"token"})", std::nullopt},
        {"<html>erro</html>", std::nullopt}, {R"({"id":null})", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        EXPECT_EQ(ExportacaoSolucx::Identificador(c.resposta), c.id);
    }
}

TEST_F(FormWebService, aFailingStepStopsKeepsTheEarlierIdentifiersAndTheFormOpen)
{
    // The second of the four steps gets a page in place of JSON, so the store is already cached
    // when the run stops.
    respostas["/public/customer/"] = "<html>Servico indisponivel</html>";
    const int cps = atendimento({{"CODIGOPLA", 1}, {"ESPECIALIDADE", "01"}});
    ui::testing::ScriptedModal modal;
    // Starts at a value that is neither Accepted nor Rejected.
    int resultado = -1;
    QString memo;
    // Plays the user: presses the button, then reads the form's state while it still exists. The
    // form must not have closed as accepted, and the memo must show the reply that failed.
    modal.answer<TFormWebService>([&](TFormWebService& f) {
        f.Button1->click();
        resultado = f.result();
        memo = f.Memo1->toPlainText();
        return int(QDialog::Rejected);
    });
    dialogs.expect(ui::Error, "Falha na exportação para a pesquisa de satisfação: cliente");
    TFormWebService::Mostra(nullptr);
    dialogs.verify();
    EXPECT_NE(resultado, int(QDialog::Accepted));
    EXPECT_TRUE(memo.contains("Servico indisponivel"));
    // The store's identifier survives the failure, while the patient and the attendance stay
    // without one. Only the store and customer requests were sent, so the employee and the
    // transaction were not tried.
    EXPECT_EQ(coluna("ESPECIALIDADE", "SOLUCX", "CODESP", "01").toInt(), 11);
    EXPECT_TRUE(coluna("PACIENTE", "SOLUCX", "CODIGOPAC", paciente).isNull());
    EXPECT_TRUE(coluna("CPS1", "SOLUCX", "CODIGOCPS", cps).isNull());
    EXPECT_EQ(servidor.received().size(), 2u);

    respostas["/public/customer/"] = R"({"id":22})";
    modal.answer<TFormWebService>([&](TFormWebService& f) {
        f.Button1->click();
        // Hands back the result the form set for itself, as a run that succeeds would close it.
        return f.result();
    });
    TFormWebService::Mostra(nullptr);
    EXPECT_EQ(coluna("CPS1", "SOLUCX", "CODIGOCPS", cps).toInt(), 4711);
    // Positions 0 and 1 belong to the failed run, so 2 is the first request of the second one. It
    // starts at the customer.
    EXPECT_EQ(caminhos().at(2), "/public/customer/") << "the cached store is not asked again";
}

TEST_F(FormWebService, aPlainHttpAddressIsRefused)
{
    // The rest is the complete attendance that exports in the tests above, so the address is the
    // only reason for the refusal.
    trocaParametro("SOLUCXURL", "http://127.0.0.1:1");
    atendimento({{"CODIGOPLA", 1}, {"ESPECIALIDADE", "01"}});
    dialogs.expect(ui::Error, "O endereço do serviço de pesquisa (SOLUCXURL) precisa usar https.");
    EXPECT_FALSE(exporta());
    dialogs.verify();
    EXPECT_TRUE(servidor.received().empty());
}

}  // namespace
}  // namespace formwebservicetest
