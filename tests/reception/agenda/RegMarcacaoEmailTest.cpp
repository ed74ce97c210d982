// E-mail from the book against the loopback SMTP peer: the desk's notice to the agenda
// over plain SMTP, the confirmation of one appointment over implicit TLS, and the date
// check of the installations that send only up to the appointment's day.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>

#include "RegMarcacaoLivroFixture.h"
#include "fixtures/net/SmtpPeer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"

namespace regmarcacaoemailtest {
namespace {

using regmarcacaolivro::LivroTest;

const QDate kHoje = QDate::currentDate();

// Sends real messages to an SMTP peer on the loopback and compares what arrived. Of the patients
// only number 60 gets an address, so the others serve as rows without one. The sender's settings
// are left to the tests, because the notice uses the user's mailbox and the confirmation the
// company's.
class RegMarcacaoEmail : public LivroTest {
protected:
    void SetUp() override
    {
        LivroTest::SetUp();
        // Adds the test certificate to the accepted authorities; without it the TLS handshake with
        // the peer would fail.
        net::setExtraCaFile(certificado.certPath());
        empresa({{"RAZAOSOCIAL", "HOSPITAL MODELO"}, {"TELEFONE", "07133330000"},
                 {"MENSAGEM_MARCA", "O setor de marcação muda de andar."}});
        // The address is stored with trailing blanks, and the peer must receive it without them.
        muda("UPDATE PACIENTE SET EMAIL = 'ana@paciente.test  ' WHERE CODIGOPAC = 60");
    }
    void TearDown() override
    {
        // The extra authority holds for the whole process, so it is withdrawn for the tests that
        // follow.
        net::setExtraCaFile({});
        LivroTest::TearDown();
    }
    // Mail bodies travel with CR LF; turning that into a plain line feed lets the tests compare
    // whole lines.
    static QStringList linhas(const QJsonObject& m)
    {
        QString corpo = m["body"].toString();
        corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return corpo.split(u'\n');
    }
    nettest::TestCertificate certificado;
};

TEST_F(RegMarcacaoEmail, theNoticeGoesToEveryPatientWithAnAddressAndWarnsOncePerRowWithout)
{
    nettest::SmtpPeer peer({"starttls", certificado.certPath(), certificado.keyPath()});
    // The port is known only once the peer runs, so the user's mailbox is configured after the
    // peer is created. The user id is blank and the peer is given no login to expect.
    muda(QStringLiteral("UPDATE USUARIOS SET SMTP = '127.0.0.1:%1', SMTPUSERID = '', SMTPSENHA = 'x', "
                        "EMAIL = 'maria@hospital.test' WHERE CODIGO = %2")
             .arg(peer.port())
             .arg(kUsuario));
    booked(kHoje, QTime(8, 0), kAna, "ANA");
    booked(kHoje, QTime(8, 30), kBruno, "BRUNO");
    // A free slot is a row of the list too: it gets its own warning, with an empty name.
    slot(kHoje, QTime(9, 0));
    TRegMarcacao& f = abre(kHoje);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja enviar e-mail para lista de marcação"), ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("O paciente BRUNO\rnão tem e-mail cadastrado"));
    dialogs.expect(ui::Warning, QStringLiteral("O paciente \rnão tem e-mail cadastrado"));
    f.mandaremailClick();
    dialogs.verify();
    const auto recebidas = peer.messages();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject m = recebidas.front();
    EXPECT_EQ(m["rcpt_tos"].toArray().at(0).toString(), "ana@paciente.test");
    EXPECT_EQ(m["mail_from"].toString(), "maria@hospital.test");
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("AVISO SETOR DE MARCAÇÃO - HOSPITAL MODELO"));
    // Only the opening lines are compared: greeting, the company's text and the signature with the
    // user's name.
    EXPECT_EQ(linhas(m).mid(0, 10),
              (QStringList{"Prezado Sr(s). ", "", "", "O setor de marcação muda de andar.", "", "", "Atenciosamente,", "",
                           "", "MARIA OPERADORA"}));
}

// The user's mailbox is checked after the question has been answered with Yes. The notice's text
// is checked before it: once the text is empty, the second click expects the error alone and no
// question.
TEST_F(RegMarcacaoEmail, theNoticeNeedsItsTextAndTheUsersMailbox)
{
    TRegMarcacao& f = abre(kHoje);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja enviar e-mail para lista de marcação"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Atenção!\rAs configurações necessárias para o envio de e-mail do seu "
                                             "cadastro de usuário estão fazias.\rPor favor procurar o Suporte Técnico."));
    f.mandaremailClick();
    dialogs.verify();
    empresa({{"MENSAGEM_MARCA", ""}});
    dialogs.expect(ui::Error, QStringLiteral("Atenção!\rNecessário digitar a mensagem."));
    f.mandaremailClick();
}

// The peer speaks TLS from the first byte and expects the login, which has to come from the
// company's columns. The name booked as "Ana Lima" arrives in capitals.
TEST_F(RegMarcacaoEmail, theConfirmationGoesFromTheCompanysMailboxOverTls)
{
    nettest::SmtpPeer peer({"implicit", certificado.certPath(), certificado.keyPath(), "marcacao", "s3nha"});
    empresa({{"SMTP", QStringLiteral("127.0.0.1:%1").arg(peer.port())}, {"USERID", "marcacao"},
             {"SENHASMTP", "s3nha"}, {"EMAIL", "marcacao@hospital.test"}});
    trocaParametro("AssinaturaEmailMarcacao", "Agenda online do hospital");
    const int n = booked(kHoje.addDays(2), QTime(14, 30), kAna, "Ana Lima", {{"A_NOME1", "CONSULTA"}});
    TRegMarcacao& f = em(n);
    dialogs.expect(ui::Information, QStringLiteral("Email enviado com sucesso!"));
    f.bt_EnviaEmailClick();
    dialogs.verify();
    const auto recebidas = peer.messages();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject m = recebidas.front();
    EXPECT_EQ(m["rcpt_tos"].toArray().at(0).toString(), "ana@paciente.test");
    EXPECT_EQ(m["mail_from"].toString(), "marcacao@hospital.test");
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Marcação de Consulta - HOSPITAL MODELO"));
    EXPECT_EQ(linhas(m).mid(0, 16),
              (QStringList{"Prezado Sr(s). ", "ANA LIMA", "",
                           QStringLiteral("Marcação para o dia %1 ás 14:30").arg(kHoje.addDays(2).toString("dd/MM/yyyy")),
                           "Com o profissional Dr°(ª) DR DOZE", "", "Procedimento marcado: CONSULTA", "", "",
                           "Atenciosamente,", "", "MARIA OPERADORA", "HOSPITAL MODELO", "Tel.: 07133330000", "",
                           "Agenda online do hospital"}));
}

TEST_F(RegMarcacaoEmail, onlyUpToTheAppointmentsDayWhenTheInstallationAsks)
{
    trocaParametro("SoEnviaEmailAteDataMarc", "S");
    // Whole days decide: yesterday is refused, while today is still allowed although 09:00 may
    // have passed.
    const struct {
        int dias;
        bool recusa;
    } casos[] = {{-3, true}, {-1, true}, {0, false}, {1, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias);
        const int n = booked(kHoje.addDays(c.dias), QTime(9, 0), kAna, "Ana Lima");
        TRegMarcacao& f = em(n);
        f.cbEmailTodos->setChecked(true);   // only the date check runs
        if (c.recusa)
            dialogs.expect(ui::Error, QStringLiteral("Não é permitido enviar e-mail para o \rPaciente: ANA LIMA\r"
                                                     "Motivo..: Data atual superior a data da Marcação."));
        f.bt_EnviaEmailClick();
        // Verifying inside the loop ties a dialog that did not appear to the case named by the
        // trace.
        dialogs.verify();
    }
}

// Neither the company nor the user has a host in this fixture, and the message names both places.
// The sending method is called directly, without the button's handler.
TEST_F(RegMarcacaoEmail, theConfirmationWithoutAHostSaysSo)
{
    const int n = booked(kHoje, QTime(9, 0), kAna, "ANA");
    TRegMarcacao& f = em(n);
    dialogs.expect(ui::Error, QStringLiteral("Host(Provedor) não informado tanto no Cadastro de \rEmpresa como no "
                                             "Cadastro do usuário"));
    f.EnviaEmailConfirmacao(1);
}

}  // namespace
}  // namespace regmarcacaoemailtest
