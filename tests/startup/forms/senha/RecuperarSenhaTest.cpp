// Password recovery by CPF and birth date, against a loopback fake of the message gateway:
// the temporary password reaches the gateway and is stored only as a hash; a refusal or a
// missing mobile number keeps the old password; failures count in the database.
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "SenhaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/ui/Application.h"
#include "startup/forms/xRecuperarSenha.h"
#include "core/xPrograma.h"

namespace senhatest {
namespace {

// The 25 capitals without I, the 25 small letters without l, the digits without 1 and nine signs
// make 68 characters. The last test checks generated passwords against this string, so a change to
// the generator's alphabet must be made here too.
const QString alfabeto = QStringLiteral("ABCDEFGHJKLMNOPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz023456789@#$%&*<>?");
const QString enviado = QStringLiteral("Foi enviado para seu Whatsapp sua nova senha temporária.");

// Runs the recovery form against a local HTTPS server that answers with `resposta`. A test chooses
// the gateway's answer by setting that member before it clicks, scripts the dialogs it expects,
// and then reads both the request received and the user's row.
class RecuperarSenha : public SenhaTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp() runs, because the data module is created further down by
        // criaDados(), once the certificate and config.ini are in place.
        criaNoSetUp = false;
        SenhaTest::SetUp();
        // The loopback server presents a certificate made for the test, which a TLS client would
        // refuse unless it is given as an extra CA.
        net::setExtraCaFile(certificado.certPath());
        escreveIni("config.ini", QStringLiteral("[whatsgw]\nendereco=%1\n").arg(gateway.url("/")));
        criaDados();
        // The two lists are parallel: the value at an index of VetorConfigVal belongs to the name
        // at the same index here, so "numerowhatappgw" is 5571999990000, the sender the first test
        // expects in phone_number.
        VetorConfig = {"NUMEROTOTALVETOR", "tokenwhatappgw", "numerowhatappgw"};
        VetorConfigVal = {"1", "CHAVE", "5571999990000"};
        IPMaquina = QStringLiteral("10.0.0.15");
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL EXEMPLO LTDA"}});
        // An open dataset does not show a row inserted behind it, so it is reopened; the message
        // quotes this company's name.
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
    void TearDown() override
    {
        // These settings, the extra CA and the terminated flag live outside the fixture. Left as
        // they are, they would reach the next test, above all the flag raised by the test of three
        // failures.
        VetorConfig.clear();
        VetorConfigVal.clear();
        IPMaquina.clear();
        net::setExtraCaFile({});
        ui::Application::resetTerminated();
        SenhaTest::TearDown();
    }

    // Fills the boxes as typed, with the date as eight digits, day first: "17051980" is 17 May
    // 1980, the birth date that usuario() stores.
    void digita(TRecuperarSenha& form, const QString& cpf, const QString& nascimento)
    {
        form.w_CPF->setText(cpf);
        form.w_Nasc->setText(nascimento);
    }
    // Parses the form-encoded body of the n-th request, counted from 0.
    QUrlQuery mensagem(size_t n = 0) const
    {
        return QUrlQuery(QString::fromLatin1(gateway.received().at(n).body));
    }
    // The password the message carries.
    QString senhaDaMensagem() const
    {
        // Full decoding matters because a password may hold %, & or #, which the default decoding
        // can leave as percent escapes.
        const QString corpo = mensagem().queryItemValue("message_body", QUrl::FullyDecoded);
        const QString antes = QStringLiteral("seguinte senha ");
        // Takes what stands between "seguinte senha " and the next " , ". A space is not in the
        // alphabet, so the password itself cannot end the search early.
        const qsizetype inicio = corpo.indexOf(antes) + antes.size();
        return corpo.mid(inicio, corpo.indexOf(QStringLiteral(" , "), inicio) - inicio);
    }

    // The order of these three members counts: the server takes the certificate's paths when it is
    // constructed and its handler reads `resposta`, so both must be built before it and destroyed
    // after it.
    nettest::TestCertificate certificado;
    QByteArray resposta = R"({"result":"success"})";
    nettest::LoopbackHttpServer gateway{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", resposta};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(RecuperarSenha, theTemporaryPasswordTravelsAndIsStoredAsAHashToBeChanged)
{
    usuario();
    TRecuperarSenha form;
    form.show();
    digita(form, CPF, "17051980");
    dialogs.expect(ui::Information, enviado);
    form.BtnRecuperar->click();

    ASSERT_EQ(gateway.received().size(), 1u);
    // The stored mobile number 71988887777 goes out with the country code 55 in front.
    EXPECT_EQ(mensagem().queryItemValue("contact_phone_number"), "5571988887777");
    EXPECT_EQ(mensagem().queryItemValue("phone_number"), "5571999990000");
    EXPECT_EQ(mensagem().queryItemValue("message_custom_id"), "mysoftwareid");
    EXPECT_EQ(mensagem().queryItemValue("message_type"), "text");
    const QString temporaria = senhaDaMensagem();
    EXPECT_EQ(mensagem().queryItemValue("message_body", QUrl::FullyDecoded),
              "Você acabou de receber a seguinte senha " + temporaria +
                  " , para ser utilizada no sistema  Redoda da empresa HOSPITAL EXEMPLO LTDA pelo motivo de "
                  "solicitação de recuperação de senha");

    const QString gravada = coluna("SENHA").toString();
    EXPECT_TRUE(senha::EhHash(gravada));
    // The temporary password is known only from the message, so it serves to prove three things
    // about the column: it does not contain the plain text, it verifies the new password and it no
    // longer verifies the old one.
    EXPECT_FALSE(gravada.contains(temporaria));
    EXPECT_TRUE(senha::Confere(temporaria, gravada));
    EXPECT_FALSE(senha::Confere(SenhaAntiga, gravada));
    // usuario() stores "N", so "S" shows that the recovery itself asked for a change of password.
    EXPECT_EQ(coluna("SOLICITASENHA").toString(), "S");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(RecuperarSenha, aRefusalOfTheGatewayKeepsTheOldPassword)
{
    usuario();
    // The HTTP status stays 200, so the refusal can be recognised only from the body.
    resposta = R"({"result":"error"})";
    TRecuperarSenha form;
    form.show();
    digita(form, CPF, "17051980");
    // Two dialogs are expected for one click: the failed communication, and the assurance that the
    // password was not changed.
    dialogs.expect(ui::Error, "Sem Comunicação com Whatsapp");
    dialogs.expect(ui::Error, "A nova senha não pôde ser enviada: sua senha não foi alterada.");
    form.BtnRecuperar->click();

    EXPECT_TRUE(senha::Confere(SenhaAntiga, coluna("SENHA").toString()));
    EXPECT_EQ(coluna("SOLICITASENHA").toString(), "N");
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(RecuperarSenha, anEmptyMobileNumberSendsNothingAndKeepsTheOldPassword)
{
    // A null QVariant replaces the fixture's number, so the column is NULL while CPF and birth
    // date still identify the user.
    usuario({{"CELULAR", QVariant()}});
    TRecuperarSenha form;
    form.show();
    digita(form, CPF, "17051980");
    dialogs.expect(ui::Error, "Não há celular cadastrado para este usuário: a senha não foi alterada.\r"
                              "Entre em contato com o T.I. (CPD)");
    form.BtnRecuperar->click();
    EXPECT_TRUE(gateway.received().empty());
    EXPECT_TRUE(senha::Confere(SenhaAntiga, coluna("SENHA").toString()));
}

TEST_F(RecuperarSenha, threeFailuresEndTheProgramAndReopeningGivesNoNewAttempts)
{
    usuario();
    {
        // The inner block destroys this form before the next one is made, so a count kept in the
        // form would start again at 2 instead of going on to 1.
        TRecuperarSenha form;
        form.show();
        // The CPF is right and the date is one day off, which gives the same message as an unknown
        // CPF.
        digita(form, CPF, "18051980");
        dialogs.expect(ui::Warning, "Usuário não identificado no nosso sistema\rVocê tem mais 2 tentativas");
        form.BtnRecuperar->click();
    }
    TRecuperarSenha outra;
    outra.show();
    // Another CPF with the right date still lowers the count from 2 to 1, so the attempts are not
    // counted per CPF.
    digita(outra, "11144477735", "17051980");
    dialogs.expect(ui::Warning, "Usuário não identificado no nosso sistema\rVocê tem mais 1 tentativas");
    outra.BtnRecuperar->click();
    // One attempt remains here; the program ends on the third failure, when the message says 0.
    EXPECT_FALSE(ui::Application::terminated());
    dialogs.expect(ui::Warning, "Usuário não identificado no nosso sistema\rVocê tem mais 0 tentativas");
    outra.BtnRecuperar->click();
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(RecuperarSenha, aSuccessClearsTheFailuresOfTheWorkstation)
{
    usuario();
    TRecuperarSenha form;
    form.show();
    // One failure first, so that there is something for the success to clear; without it the final
    // count of 0 would prove nothing.
    digita(form, CPF, "01011990");
    dialogs.expect(ui::Warning, "Usuário não identificado no nosso sistema\rVocê tem mais 2 tentativas");
    form.BtnRecuperar->click();
    digita(form, CPF, "17051980");
    dialogs.expect(ui::Information, enviado);
    form.BtnRecuperar->click();
    EXPECT_EQ(support::countRows(db(), "SENHARECUPERACAO"), 0);
}

TEST_F(RecuperarSenha, aDeactivatedUserIsNotFound)
{
    // With ATIVO "N" usuario() does not try to place the dataset on the user. The right CPF and
    // date then bring a message of their own, without a count of attempts.
    usuario({{"ATIVO", "N"}});
    TRecuperarSenha form;
    form.show();
    digita(form, CPF, "17051980");
    dialogs.expect(ui::Error, "Usuário não Encontrado!");
    form.BtnRecuperar->click();
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(RecuperarSenha, emptyBoxesAndBadCpfsAreRefusedBeforeAnyLookup)
{
    usuario();
    TRecuperarSenha form;
    form.show();
    dialogs.expect(ui::Error, "Obrigatório preenchimento de CPF");
    form.BtnRecuperar->click();
    // The CPF is now filled in, so the check gets past it and reaches the empty date.
    digita(form, CPF, "");
    dialogs.expect(ui::Error, "Obrigatório preenchimento da Data de Nascimento");
    form.BtnRecuperar->click();

    // Ten digits fail on length, and 52998224726 fails on its last check digit, which should be 5.
    // 11111111111 satisfies the check digit arithmetic (both come out as 1), so it has to be
    // refused as a repeated digit.
    const struct {
        QString cpf;
        QString mensagem;
    } casos[] = {
        {"5299822472", "AtençãoDeve-se Digitar CPF Valido\rsem ., / ou - "},
        {"52998224726", "Número de C.P.F. Invalido."},
        {"11111111111", "Número de C.P.F. Invalido."},
    };
    for (const auto& c : casos) {
        form.w_CPF->setText(c.cpf);
        dialogs.expect(ui::Warning, c.mensagem);
        EXPECT_FALSE(form.w_CPFExit()) << c.cpf.toStdString();
    }
    form.w_CPF->setText(CPF);
    EXPECT_TRUE(form.w_CPFExit());
    // No refusal above has cost the workstation an attempt.
    EXPECT_EQ(support::countRows(db(), "SENHARECUPERACAO"), 0);
}

TEST(SenhaTemporaria, isEightCharactersOfTheAlphabetWithoutLookAlikes)
{
    QSet<QString> vistas;
    QSet<QChar> usados;
    for (int i = 0; i < 2000; ++i) {
        const QString s = GeraSenhaTemporaria();
        ASSERT_EQ(s.size(), 8);
        for (QChar c : s) {
            ASSERT_TRUE(alfabeto.contains(c)) << s.toStdString();
            usados.insert(c);
        }
        vistas.insert(s);
    }
    // With 68^8, about 4.6e14, possible passwords, a repeat among 2000 uniform draws has a chance
    // of roughly 4 in a billion, so a failure here points to the generator and not to bad luck.
    EXPECT_EQ(vistas.size(), 2000);
    EXPECT_EQ(usados.size(), alfabeto.size());   // 16,000 draws reach all 68 characters
}

}  // namespace
}  // namespace senhatest
