// The SMS reminder of a booking, against a loopback HTTPS gateway.
#include <QCalendarWidget>
#include <QPushButton>

#include "CirurgiaFixture.h"
#include "core/xPrograma.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"

namespace cirurgiatest {
namespace {

// Clicks the SMS button of a surgery booking and checks what reaches an HTTPS server on the
// loopback, along with the dialogs shown. SetUp makes the client accept the server's certificate
// and points the enderecosms and senhasms parameters at it. A case stores a booking with
// reservaDe, announces the expected dialogs, calls SMSClick and then reads the requests the
// gateway has collected, the patient's before the professional's. The field status decides every
// reply, so setting it turns the gateway into one that refuses.
class Sms : public Cirurgia {
protected:
    // APELIDO is the name both message texts carry after "Lembrete".
    QVariantMap colunasEmpresa() const override { return {{"APELIDO", "HOSP VIDA"}, {"TELEFONE", "7133334444"}}; }

    void SetUp() override
    {
        Cirurgia::SetUp();
        net::setExtraCaFile(certificado.certPath());
        parametro("enderecosms", gateway.url(QString()));
        parametro("senhasms", "s&nha=1");
        // The second message of each successful click goes to this number.
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET TELEFONE3 = '71988887777' WHERE A_MEDICOS = :M"), {{"M", Medico}});
    }
    void TearDown() override
    {
        // The extra certificate file is set outside the fixture and would outlive it, so it is
        // cleared for the tests that follow.
        net::setExtraCaFile({});
        Cirurgia::TearDown();
    }

    // The day's booking of a patient with these phones, the schedule open on it.
    TMarcacCirurgica& reservaDe(const QString& telefoneMarcacao, const QVariantMap& telefonesPaciente = {},
                                const QDate& d = QDate::currentDate())
    {
        // The registry row and the booking get their phones separately, so a case can make the two
        // differ.
        const int pac = paciente("MARIA APARECIDA DOS SANTOS", telefonesPaciente);
        marcacao(d, QTime(7, 30), {{"CODIGOPAC", pac}, {"PACIENTE", "MARIA APARECIDA DOS SANTOS"}, {"TELEFONE", telefoneMarcacao}});
        TMarcacCirurgica& f = abre(d);
        f.MarcaCirurgia->first();
        return f;
    }

    // The program's parameter replaced (the first one of a name is the one read).
    void troca(const QString& chave, const QString& valor)
    {
        // VetorConfig and VetorConfigVal run in parallel: the position of a key is the position of
        // its value. A key not found gives -1 and is added instead.
        const int i = int(VetorConfig.indexOf(chave));
        if (i < 0)
            parametro(chave, valor);
        else
            VetorConfigVal[i] = valor;
    }

    std::vector<QString> telefones() const
    {
        std::vector<QString> t;
        for (const nettest::HttpExchange& e : gateway.received())
            t.push_back(nettest::HttpExchange::item(e.body, QStringLiteral("phone_number")));
        return t;
    }

    // Members are built in the order they are declared. The gateway takes the certificate's paths
    // in its initializer, so certificado has to stand before it.
    nettest::TestCertificate certificado;
    int status = 200;
    // The handler reads status through this at each request, so a test can change it after the
    // server has started.
    nettest::LoopbackHttpServer gateway{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{status, "text/html", "OK"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(Sms, thePatientAndTheProfessionalGetTheirMessagesWithTheFieldsInOrder)
{
    TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
    dialogs.expect(ui::Information, "Mensagem Enviadas com sucesso!");
    f.SMSClick();

    const auto recebidos = gateway.received();
    // Stops the test here on another count, because both entries are indexed below.
    ASSERT_EQ(recebidos.size(), 2u);
    // Inside this test the name hides the fixture's paciente helper.
    const nettest::HttpExchange& paciente = recebidos[0];
    EXPECT_EQ(paciente.method, "POST");
    EXPECT_EQ(paciente.path(), "/send_sms.cgi");
    EXPECT_EQ(paciente.header("accept"), "text/html, */*");
    EXPECT_EQ(paciente.header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_TRUE(paciente.header("content-type").startsWith("application/x-www-form-urlencoded"));
    const QByteArray corpo = paciente.body;
    EXPECT_TRUE(corpo.startsWith("password=")) << corpo.toStdString();
    EXPECT_LT(corpo.indexOf("&phone_number="), corpo.indexOf("&sms="));
    // The password's "&" and "=" are encoded, so it arrives whole.
    EXPECT_EQ(nettest::HttpExchange::item(corpo, "password"), "s&nha=1");
    // Both texts shorten MARIA APARECIDA DOS SANTOS to MARIA A. DOS SANTOS and take the time 07:30
    // from the booking. The fasting notice ends the patient's text only.
    const QString dia = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(nettest::HttpExchange::item(corpo, "sms"),
              "Lembrete HOSP VIDA.\rSr(a) MARIA A. DOS SANTOS marcacao cirurgica agendada para o dia " + dia +
                  " a partir das 07:30. Em jejum");
    EXPECT_EQ(nettest::HttpExchange::item(recebidos[1].body, "sms"),
              "Dr(a). Lembrete HOSP VIDA.\rCirurgia marcada para o Sr(a). MARIA A. DOS SANTOS agendada para o dia " + dia +
                  " a partir das 07:30.");
    EXPECT_EQ(telefones(), (std::vector<QString>{"71999912345", "71988887777"}));
    EXPECT_TRUE(f.BtSMS->isEnabled());
}

TEST_F(Sms, theTrunkZeroOfAnElevenDigitNumberIsDroppedAndAMobileGoesWhole)
{
    // Both numbers have eleven digits. 07199991234 starts with a zero and leaves as the ten digits
    // 7199991234, while 71999912345 has no leading zero and stays as it is.
    const struct {
        const char* telefone;
        const char* enviado;
    } casos[] = {{"07199991234", "7199991234"}, {"71999912345", "71999912345"}};
    for (const auto& c : casos) {
        TMarcacCirurgica& f = reservaDe(QString::fromLatin1(c.telefone));
        dialogs.expect(ui::Information, "Mensagem Enviadas com sucesso!");
        f.SMSClick();
        ASSERT_FALSE(telefones().empty());
        // The gateway keeps the requests of earlier rounds, so the round is read from the end: the
        // professional is last and the patient second to last.
        EXPECT_EQ(telefones().back(), "71988887777");
        EXPECT_EQ(telefones()[telefones().size() - 2], QString::fromLatin1(c.enviado)) << c.telefone;
        TMarcacCirurgica::Destroi();
        // With the old booking gone, first() in the next round can only land on the new one.
        db::exec(db(), QStringLiteral("DELETE FROM MARCACIRURGIA"));
    }
}

TEST_F(Sms, aLandlineOfTheBookingGivesWayToTheRegistryMobile)
{
    // The ten-digit number stands in the booking and in the registry's TELEFONE; the message must
    // go to CELULAR instead.
    TMarcacCirurgica& f = reservaDe(QStringLiteral("7133221100"), {{"CELULAR", "71987654321"}, {"TELEFONE", "7133221100"}});
    dialogs.expect(ui::Information, "Mensagem Enviadas com sucesso!");
    f.SMSClick();
    EXPECT_EQ(telefones(), (std::vector<QString>{"71987654321", "71988887777"}));
}

TEST_F(Sms, aPastDayAnHttpAddressAndAForbiddenUserSendNothing)
{
    {
        // Each block sets up one reason to refuse and, where another follows, removes its form and
        // booking. The single check at the end covers all four.
        TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"), {}, QDate::currentDate().addDays(-1));
        dialogs.expect(ui::Warning, "Impossivel envio com data retroativa");
        f.SMSClick();
        TMarcacCirurgica::Destroi();
        db::exec(db(), QStringLiteral("DELETE FROM MARCACIRURGIA"));
    }
    {
        // The address names the gateway's real port and differs in the scheme, so a request sent
        // in spite of the warning would go to the listening server.
        troca("enderecosms", QStringLiteral("http://127.0.0.1:%1").arg(gateway.port()));
        TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
        dialogs.expect(ui::Warning, "O endereço do serviço de SMS (enderecosms) precisa usar https.");
        f.SMSClick();
        TMarcacCirurgica::Destroi();
        db::exec(db(), QStringLiteral("DELETE FROM MARCACIRURGIA"));
    }
    {
        troca("enderecosms", QString());
        TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
        dialogs.expect(ui::Warning, "O endereço do Servidor de SMS (enderecosms) não foi configurado.");
        f.SMSClick();
        TMarcacCirurgica::Destroi();
        db::exec(db(), QStringLiteral("DELETE FROM MARCACIRURGIA"));
    }
    {
        // The address is still empty from the block above, so getting this warning and not that
        // one shows that the user's right is checked first.
        parametroUsuario("SMS", "N");
        TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
        dialogs.expect(ui::Warning, "Atenção Usuário não pode utilizar o Sistema de SMS\n"
                                    "Controle de Acesso do cadastro do usuário o limita");
        f.SMSClick();
    }
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(Sms, withoutThePasswordNoRequestIsMade)
{
    // The address is still valid here. Unlike a missing address, an empty password brings no
    // warning of its own, just the closing notice that nothing was sent.
    troca("senhasms", QString());
    TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
    dialogs.expect(ui::Information, "Nenhuma mensagem foi enviada.");
    f.SMSClick();
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(Sms, aRefusedPatientMessageIsReportedAndTheProfessionalIsStillTried)
{
    // Both requests reach the gateway and both are refused, giving one error for each recipient
    // and then the notice that nothing was sent. The button must be usable again afterwards.
    status = 500;
    TMarcacCirurgica& f = reservaDe(QStringLiteral("71999912345"));
    dialogs.expect(ui::Error, "Erro no Envio do SMS para o Paciente!");
    dialogs.expect(ui::Error, "Erro no Envio do SMS para o Profissional!");
    dialogs.expect(ui::Information, "Nenhuma mensagem foi enviada.");
    f.SMSClick();
    EXPECT_EQ(gateway.received().size(), 2u);
    EXPECT_TRUE(f.BtSMS->isEnabled());
}

}  // namespace
}  // namespace cirurgiatest
