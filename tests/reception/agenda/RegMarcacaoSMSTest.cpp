// SMS reminders of the book against a loopback gateway: the golden request of every form,
// the days that send, ask or refuse, the rows skipped, the phone chosen, a refusal of the
// gateway that is logged and not counted, and the addresses that send nothing.
#include <QPlainTextEdit>
#include <QToolButton>

#include "RegMarcacaoLivroFixture.h"
#include "data/agenda/xGatewaySMS.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"

namespace regmarcacaosmstest {
namespace {

using regmarcacaolivro::LivroTest;

// The dates are relative to the current day because the rule on which days may send counts from
// today.
const QDate kHoje = QDate::currentDate();
const QDate kAmanha = kHoje.addDays(1);
const QString kPergunta = QStringLiteral("Só deve enviar SMS de agendamentos para o dia seguinte\renviar assim mesmo?");
// The same number is given to the company in SetUp and to CnpjInstalacaoSMS in the last test. That
// match is what selects the installation's own request forms.
const QString kCnpj = QStringLiteral("11222333000144");

class RegMarcacaoSMS : public LivroTest {
protected:
    void SetUp() override
    {
        LivroTest::SetUp();
        empresa({{"APELIDO", "HOSP"}, {"TELEFONE", "07133330000"}, {"CNPJ", kCnpj}});
        // The gateway is a member and already listening when SetUp runs, so its address can be
        // stored as the parameter here.
        parametro("enderecosms", gateway.url(QStringLiteral("/gw")));
    }
    // Books a row that can be sent: a patient, a usable phone in TELEFONEAUX and 08:30, which the
    // messages give as "08 horas". The extra columns turn it into one that is skipped.
    int marcada(const QDate& dia, const char* nome = "ANA", const QVariantMap& colunas = {})
    {
        return booked(dia, QTime(8, 30), kAna, nome, junta({{"TELEFONEAUX", "71999990000"}}, colunas));
    }
    // The reminder of that appointment, with the final count expected.
    void lembrete(int numero, int enviadas = 1)
    {
        // Opens the book on the appointment, queues the closing message and checks at the end that
        // it appeared. A test that expects a question first must queue it before calling this.
        TRegMarcacao& f = em(numero);
        dialogs.expect(ui::Information, QStringLiteral("%1 mensagens Enviadas com sucesso!").arg(enviadas));
        f.EnviarSMSsomenteparaestepaciente1Click();
        dialogs.verify();
    }
    // Gives path and query exactly as received, still encoded, so the golden strings check the
    // encoding too.
    QList<QByteArray> alvos() const
    {
        QList<QByteArray> a;
        for (const nettest::HttpExchange& e : gateway.received())
            a << e.target;
        return a;
    }
    // The slashes are written already encoded, as they travel in the query: 10 March 2026 gives
    // 10%2F03%2F2026. The quotes in the pattern keep %2F from being read as part of the date
    // format.
    static QByteArray dia(const QDate& d) { return d.toString("dd'%2F'MM'%2F'yyyy").toLatin1(); }

    // The reply handler reads this field at each request, so a test can change the answer after
    // the server has started.
    int status = 200;
    nettest::LoopbackHttpServer gateway{[this](const nettest::HttpExchange&) {
        return nettest::HttpReply{status, "text/html", "OK"};
    }};
};

TEST_F(RegMarcacaoSMS, theOneAppointmentFormIsAGetWithEveryValueEncoded)
{
    // The name tests two things at once. The middle word is shortened to "F.", and the ampersand
    // must arrive as %26, because a bare one would start a new parameter.
    const int n = marcada(kAmanha, "ANA & FILHA SOUZA");
    lembrete(n);
    ASSERT_EQ(alvos().size(), 1);
    EXPECT_EQ(alvos().front(), "/gw/send.html?smsto=71999990000&smsbody=HOSP+Lembrete.+Sr%28a%29+ANA+%26+F.+SOUZA"
                               "+marcacao+confirmada+para+o+dia+" + dia(kAmanha) + "+as+08+horas&smstype=sms");
    EXPECT_EQ(gateway.received().front().method, "GET");
    EXPECT_EQ(gateway.received().front().header("accept"), "text/html, */*");
    EXPECT_EQ(de(n, "SMS").toString(), "S");
    EXPECT_TRUE(form_->Memo1->toPlainText().contains("1999990000 -> Ok"));
    // Remembered: a second run sends nothing.
    lembrete(n, 0);
    // The flag "S" stored by the first run excludes the row, so the gateway still holds one
    // request.
    EXPECT_EQ(alvos().size(), 1);
}

TEST_F(RegMarcacaoSMS, theWholeAgendaFormSendsEveryBookedRowOnceAndSkipsTheOthers)
{
    const int a = marcada(kAmanha);
    // The rows from here to the 09:30 one are each skipped for a reason of their own: a reminder
    // already sent, a patient name of blanks only, and no usable phone.
    marcada(kAmanha, "JAFOI", {{"SMS", "S"}});
    slot(kAmanha, QTime(9, 0), {{"PACIENTE", "   "}, {"TELEFONEAUX", "71999990000"}});
    // A name-only booking with unusable phones, after ANA (with a mobile) was positioned.
    muda("UPDATE PACIENTE SET CELULAR = '71988887777' WHERE CODIGOPAC = 60");
    // ANA's mobile must not be borrowed for this row. If the lookup kept the patient read before,
    // a second request would go to 71988887777 and the count would be 2.
    slot(kAmanha, QTime(9, 30), {{"PACIENTE", "SEM CADASTRO"}, {"TELEFONE", "7133330000"}});
    TRegMarcacao& f = abre(kAmanha);
    dialogs.expect(ui::Information, QStringLiteral("1 mensagens Enviadas com sucesso!"));
    f.SpeedButton21Click();
    dialogs.verify();
    ASSERT_EQ(alvos().size(), 1);
    // The whole-agenda form differs from the single one in path, parameter names and text. It uses
    // the phone of the appointment, 71999990000, although ANA's record now has a mobile as well.
    EXPECT_EQ(alvos().front(), "/gw/?tel=71999990000&msg=HOSP+informa+Sr%28a%29+ANA+sua+consulta+foi+agendada+para+" +
                                   dia(kAmanha) + "+as+08+horas.+%22");
    EXPECT_EQ(de(a, "SMS").toString(), "S");
    // The button must be usable again once the run is over.
    EXPECT_TRUE(f.SpeedButton21->isEnabled());
    EXPECT_EQ(f.Memo1->toPlainText().count("-> Ok"), 1);
}

TEST_F(RegMarcacaoSMS, theDaysThatSendAskOrAreRefused)
{
    // Yesterday is refused outright, today and the fourth day ask first, and the first to third
    // days send without asking.
    const struct {
        int dias;
        const char* caso;   // "recusa", "pergunta" (answered No) or "envia"
    } casos[] = {{-1, "recusa"}, {0, "pergunta"}, {1, "envia"}, {2, "envia"}, {3, "envia"}, {4, "pergunta"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias);
        // The gateway keeps the requests of all cases, so each one compares with the count taken
        // before it.
        const int antes = alvos().size();
        const int n = marcada(kHoje.addDays(c.dias));
        TRegMarcacao& f = em(n);
        const QString caso = QString::fromLatin1(c.caso);
        if (caso == "recusa")
            dialogs.expect(ui::Warning, QStringLiteral("Impossivel envio com data retroativa"));
        else if (caso == "pergunta")
            dialogs.expect(ui::Confirmation, kPergunta, ui::Button::No);
        else
            dialogs.expect(ui::Information, QStringLiteral("1 mensagens Enviadas com sucesso!"));
        f.EnviarSMSsomenteparaestepaciente1Click();
        dialogs.verify();
        EXPECT_EQ(alvos().size(), antes + (caso == "envia" ? 1 : 0));
    }
    // Four days ahead, answered Yes, sends.
    const int n = marcada(kHoje.addDays(4), "BIA");
    // The question comes before the closing message, so it is queued ahead of the one lembrete
    // adds.
    dialogs.expect(ui::Confirmation, kPergunta, ui::Button::Yes);
    lembrete(n);
}

TEST_F(RegMarcacaoSMS, aRefusalOfTheGatewayIsLoggedAndNotCounted)
{
    status = 500;
    const int n = marcada(kAmanha);
    lembrete(n, 0);
    EXPECT_EQ(alvos().size(), 1);
    // The flag stays empty after a refusal, so the appointment is not taken for one already
    // reminded.
    EXPECT_TRUE(de(n, "SMS").isNull());
    // The log gives the phone without its first digit: 71999990000 appears as 1999990000.
    EXPECT_TRUE(form_->Memo1->toPlainText().contains(
        QStringLiteral("Erro na transmisão (Servidor Próprio) mensagem para ANA - 1999990000")));
    EXPECT_TRUE(form_->Memo1->toPlainText().startsWith("Inicio: "));
}

TEST_F(RegMarcacaoSMS, aFlagThatCannotBeStoredIsLoggedAndTheReminderStillCounts)
{
    const int n = marcada(kAmanha);
    muda("CREATE EXCEPTION TESTE_SMS_PRESO 'sms preso'");
    // The trigger raises only when the flag becomes "S", so the message goes out and just the
    // storing of it fails. The exception is created first because the trigger refers to it.
    muda(QStringLiteral("CREATE TRIGGER TESTE_SMS_BU FOR MARCACAO ACTIVE BEFORE UPDATE AS BEGIN "
                        "IF (NEW.SMS = 'S') THEN EXCEPTION TESTE_SMS_PRESO; END"));
    // The default count of 1 applies: the request had left before the update failed.
    lembrete(n);
    EXPECT_EQ(alvos().size(), 1);
    EXPECT_TRUE(de(n, "SMS").isNull());
    EXPECT_TRUE(form_->Memo1->toPlainText().contains(
        QStringLiteral("SMS enviado sem registro na marcação de ANA: poderá ser enviado de novo")));
}

TEST_F(RegMarcacaoSMS, thePhoneIsTheFirstUsableOneAndAnEightDigitNumberTakesTheAreaCode)
{
    // The order is TELEFONEAUX, then TELEFONE, then the patient's mobile. Eight digits receive 071
    // in front, 07179990000 and 7133330000 are passed over as unusable, and "00" is the result
    // when nothing is left.
    const struct {
        const char* aux;
        const char* telefone;
        const char* celularDoPaciente;
        const char* escolhido;
    } casos[] = {
        {"99998888", "", "", "07199998888"},         {"07179990000", "71988880000", "", "71988880000"},
        {"", "7133330000", "71987776666", "71987776666"}, {"", "", "", "00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhido);
        muda(QStringLiteral("UPDATE PACIENTE SET CELULAR = '%1', TELEFONE = NULL WHERE CODIGOPAC = 60").arg(c.celularDoPaciente));
        const int n = booked(kAmanha, QTime(8, 0), kAna, "ANA", {{"TELEFONEAUX", c.aux}, {"TELEFONE", c.telefone}});
        TRegMarcacao& f = em(n);
        // The patient was changed by SQL just above, so the record is positioned and read again.
        // Otherwise the mobile of the previous case could still be in the dataset.
        Dados->FixaPaciente(QString::number(kAna));
        Dados->Paciente->refresh();
        EXPECT_EQ(f.TelefoneSMS(), c.escolhido);
    }
}

TEST_F(RegMarcacaoSMS, aTextKeepsItsBlanksAfterTheFiftyFirst)
{
    // Of the 52 blanks, the first 51 become "+" and the last one becomes %20. The ampersand is
    // encoded, while the typed plus sign passes as it is.
    const QString texto = QStringLiteral("a") + QString(52, u' ') + QStringLiteral("b+&");
    EXPECT_EQ(TextoSMSNaConsulta(texto), QStringLiteral("a") + QString(51, u'+') + QStringLiteral("%20b+%26"));
}

TEST_F(RegMarcacaoSMS, withoutAnAddressNothingIsSent)
{
    trocaParametro("enderecosms", QString());
    const int n = marcada(kAmanha);
    TRegMarcacao& f = em(n);
    dialogs.expect(ui::Warning, QStringLiteral("O endereço do Servidor de SMS (enderecosms) não foi configurado."));
    f.EnviarSMSsomenteparaestepaciente1Click();
    dialogs.verify();
    EXPECT_TRUE(alvos().empty());
}

TEST_F(RegMarcacaoSMS, theInstallationsOwnFormsAndItsPasswordOnlyOverHttps)
{
    nettest::TestCertificate certificado;
    // This setting is global to the process. The client needs it to accept the certificate of the
    // local https server, and the guard on the next line clears it even when an ASSERT leaves the
    // test early.
    net::setExtraCaFile(certificado.certPath());
    const regmarcacao::AoSair semAutoridade([] { net::setExtraCaFile({}); });
    nettest::LoopbackHttpServer proprio{[](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "text/html", "OK"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    const auto seguros = [&proprio] {
        QList<QByteArray> a;
        for (const nettest::HttpExchange& e : proprio.received())
            a << e.target;
        return a;
    };
    parametro("CnpjInstalacaoSMS", kCnpj);
    // This address already has a query, so the form must continue it with "&" instead of opening
    // another with "?".
    trocaParametro("enderecosms", gateway.url(QStringLiteral("/inst?conta=7")));
    parametro("EnderecoSMSInstalacao", proprio.url(QStringLiteral("/")));
    parametro("UsuarioSMSInstalacao", "hosp");
    parametro("SenhaSMSInstalacao", "123456");
    parametro("EnderecoConfirmacaoSMS", "https://confirma.exemplo");
    const int n = marcada(kAmanha);

    lembrete(n);
    ASSERT_EQ(alvos().size(), 1);
    // The single reminder goes to enderecosms even with the installation's service configured, and
    // its request carries neither user nor password.
    EXPECT_EQ(alvos().front(), "/inst?conta=7&phoneNumber=71999990000&smsbody=HOSP+Lembrete.+Sr%28a%29+ANA+marcacao"
                               "+confirmada+para+o+dia+" + dia(kAmanha) + "+as+08+horas");

    // The single reminder stored the flag, and the whole-agenda run would skip the row if it were
    // not cleared.
    muda(QStringLiteral("UPDATE MARCACAO SET SMS = NULL WHERE NUMERO = %1").arg(n));
    abre(kAmanha);
    dialogs.expect(ui::Information, QStringLiteral("1 mensagens Enviadas com sucesso!"));
    form_->SpeedButton21Click();
    dialogs.verify();
    ASSERT_EQ(seguros().size(), 1);
    // Here the fields follow the path directly, with no "?". The code the patient is asked to type
    // is the appointment number.
    EXPECT_EQ(seguros().front(), "/SendSms/User=hosp&password=123456&phoneNumber=71999990000&msg=Sr%28a%29+ANA+sua+consulta"
                               "+foi+agendada+para+" + dia(kAmanha) + "+as+08+horas.+Click+no+link+abaixo+e+digite+o"
                               "+codigo+para+confirmar+a+sua+agenda+SEU+CODIGO%3A" + QByteArray::number(n) +
                                   ".+%22https%3A%2F%2Fconfirma.exemplo%2Fcfag.asp%22");
    EXPECT_FALSE(form_->Memo1->toPlainText().contains("123456"));

    // The password never goes to a plain http address.
    muda(QStringLiteral("UPDATE MARCACAO SET SMS = NULL WHERE NUMERO = %1").arg(n));
    trocaParametro("EnderecoSMSInstalacao", gateway.url(QStringLiteral("/")));
    abre(kAmanha);
    dialogs.expect(ui::Warning, QStringLiteral("O endereço do serviço de SMS (enderecosms) precisa usar https."));
    form_->SpeedButton21Click();
    dialogs.verify();
    // Both counts are the ones from before the last click, so neither server received a request.
    EXPECT_EQ(alvos().size(), 1);
    EXPECT_EQ(seguros().size(), 1);
}

}  // namespace
}  // namespace regmarcacaosmstest
