// The SMS to the patient from the attendance record, against a loopback gateway on https:
// what the gateway receives, and what the user is told when nothing could go.
#include <QMdiArea>
#include <QPushButton>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/DataSet.h"
#include "platform/net/Tls.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpssmstest {
namespace {

// Checks the SMS button of the record from the click to the request that reaches the gateway.
// SetUp makes the program trust the test certificate and points enderecosms at an https server on
// loopback, which answers with the status chosen by the test and keeps what it receives. A test
// opens the record on a patient with a given mobile number, states the dialog it expects, clicks,
// and compares the dialog and the number of requests.
constexpr int kConvenio = 5;
constexpr int kMedico = 42;

// The phone number and company name at the end are the ones SetUp writes to the company row, so
// both places must change together. The ampersand in the name is needed by the encoding check.
const QString kTexto = QStringLiteral(
    "Caro Cliente. Caso receba alguma ligação telefônica de alguém se identificando como do Hospital, para solicitar "
    "pagamento via depósito bancário ou qualquer outra forma, desconsidere.O hospital só comunica cobranças "
    "pessoalmente. Qualquer dúvida, entre em contato conosco pelo telefone 07133334444. HOSPITAL SANTA CLARA & CIA");

class CadCPSSMS : public dadostest::ProgramaTest {
protected:
    CadCPSSMS() : ProgramaTest(kConvenio) {}
    // The base SetUp runs first because the company row and the parameter are written to the
    // database it provides.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        net::setExtraCaFile(certificado.certPath());
        empresa({{"TELEFONE", "07133334444"}, {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA & CIA"}});
        parametro("enderecosms", gateway.url(QStringLiteral("/gw/")));
    }
    void TearDown() override
    {
        // The extra certificate authority is set for the whole program, not for this object, so it
        // is cleared to keep it from reaching later tests. The record is destroyed before the area
        // it was opened in.
        net::setExtraCaFile({});
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    TCad_CPS& abreEm(const QVariantMap& colunas)
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        Dados->PosicionaNaChave(*Dados->CPS1, insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas));
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }

    // Declared ahead of the gateway, whose constructor takes the certificate and key paths:
    // members are built in this order and destroyed in reverse, so the server ends before its
    // certificate does.
    nettest::TestCertificate certificado;
    int status = 200;
    // The handler reads status when a request arrives, so a test can change the answer between two
    // clicks without a new server.
    nettest::LoopbackHttpServer gateway{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{status, "text/html", "OK"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSSMS, oCelularVaiComODDDDoHospitalSemBrancosEOTextoCodificado)
{
    // The 8-digit number gets 071, the first three digits of the hospital's 07133334444. The
    // 10-digit number already has an area code and only loses its blank.
    const struct {
        const char* celular;
        const char* enviado;
    } casos[] = {{"99887766", "07199887766"}, {"7199 887766", "7199887766"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celular);
        TCad_CPS& f = abreEm({{"CELULAR", c.celular}});
        // The gateway keeps its requests through the whole loop, so each case is measured against
        // the count before its own click.
        const size_t antes = gateway.received().size();
        dialogs.expect(ui::Information, "Mensagens Enviadas com sucesso!");
        f.SpeedButton19()->click();
        dialogs.verify();
        ASSERT_EQ(gateway.received().size(), antes + 1);
        const nettest::HttpExchange pedido = gateway.received().back();
        EXPECT_EQ(pedido.method, "GET");
        EXPECT_EQ(pedido.path(), "/gw/send.html");
        EXPECT_EQ(nettest::HttpExchange::item(pedido.query(), "smsto"), QLatin1String(c.enviado));
        EXPECT_EQ(nettest::HttpExchange::item(pedido.query(), "smsbody"), kTexto);
        EXPECT_EQ(nettest::HttpExchange::item(pedido.query(), "smstype"), "sms");
        // These checks look at the raw query. Sent as it stands, the ampersand would end smsbody
        // after SANTA CLARA.
        EXPECT_FALSE(pedido.query().contains(' '));
        EXPECT_TRUE(pedido.query().contains("%26%20CIA")) << "an ampersand of the text is no new item";
        EXPECT_TRUE(f.SpeedButton19()->isEnabled());
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSSMS, semEnvioDizQueNenhumaMensagemFoiEnviada)
{
    // The user gets the same warning in the three cases; pedido tells them apart. A null or
    // landline number must stop before the network, while a refusal with status 500 still counts
    // as one request.
    const struct {
        const char* nome;
        QVariant celular;
        int status;
        bool pedido;
    } casos[] = {
        {"sem celular", QVariant(), 200, false},
        {"telefone fixo", "33334444", 200, false},
        {"o gateway recusa", "99887766", 500, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        status = c.status;
        TCad_CPS& f = abreEm({{"CELULAR", c.celular}});
        const size_t antes = gateway.received().size();
        dialogs.expect(ui::Warning, "Nenhuma mensagem foi enviada.");
        f.SpeedButton19()->click();
        dialogs.verify();
        EXPECT_EQ(gateway.received().size(), antes + (c.pedido ? 1 : 0));
        EXPECT_TRUE(f.SpeedButton19()->isEnabled());
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSSMS, nadaVaiSemEnderecoComAltaOuSemDireito)
{
    TCad_CPS& f = abreEm({{"CELULAR", "99887766"}, {"DATASAIDA", QDateTime(QDate(2026, 3, 3), QTime(10, 0))}});
    dialogs.expect(ui::Warning, "Impossivel envio Paciente com alta");
    f.SpeedButton19()->click();
    dialogs.verify();
    TCad_CPS::Destroi();

    TCad_CPS& g = abreEm({{"CELULAR", "99887766"}});
    // The address is emptied with the record already open, so the click has to read the parameter
    // anew.
    trocaParametro("enderecosms", "");
    dialogs.expect(ui::Warning, "O endereço do Servidor de SMS (enderecosms) não foi configurado.");
    g.SpeedButton19()->click();
    dialogs.verify();

    // The address is given back so that the user's missing right is the only obstacle left. The
    // final check covers all three refusals: none may have reached the gateway.
    trocaParametro("enderecosms", gateway.url(QStringLiteral("/gw")));
    parametroUsuario("SMS", "N");
    dialogs.expect(ui::Warning, "Atenção Usuário não pode utilizar o Sistema de SMS\n"
                                "Controle de Acesso do cadastro do usuário o limita");
    g.SpeedButton19()->click();
    dialogs.verify();
    EXPECT_TRUE(gateway.received().empty());
}

}  // namespace
}  // namespace cadcpssmstest
