/*
 * Sends mail through EnviaEmail and EnviaEmailSSL to an SMTP peer on the local machine, then
 * checks what the peer received and which boxes the user saw. The two functions report
 * differently: EnviaEmail is silent on success and shows a warning besides raising when sending
 * fails, while EnviaEmailSSL shows a box on success and only raises on failure. The fixture makes
 * one certificate for the whole suite and has it accepted as a CA around each test, which the TLS
 * cases rely on.
 */
#include "core/xRotinasEmail.h"

#include "platform/net/NetError.h"
#include "fixtures/net/SmtpPeer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/ui/testing/ScriptedDialogs.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using nettest::SmtpPeer;
using nettest::SmtpPeerOptions;

namespace {

class RotinasEmail : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certificado = new nettest::TestCertificate; }
    static void TearDownTestSuite()
    {
        delete certificado;
        certificado = nullptr;
    }
    // The extra CA file is a setting of the whole process, so TearDown clears it again for tests
    // that run later.
    void SetUp() override { net::setExtraCaFile(certificado->certPath()); }
    void TearDown() override { net::setExtraCaFile({}); }

    // Options of a peer that speaks TLS from the first byte and knows one user and password; the
    // tests that log in have to pass the same pair.
    SmtpPeerOptions implicito() const
    {
        return {"implicit", certificado->certPath(), certificado->keyPath(), "usuario", "s3nha"};
    }
    // f closes when the function returns, so the content is written out before the caller sends
    // the file.
    QString anexo()
    {
        const QString caminho = pasta.filePath("laudo.pdf");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 conteudo");
        return caminho;
    }

    // Runs the call and returns the message of its NetError, checking on the way that the peer's
    // password is not in it. If nothing is raised the test fails here and gets an empty text.
    static QString falha(const std::function<void()>& chamada)
    {
        try {
            chamada();
        } catch (const net::NetError& e) {
            EXPECT_FALSE(e.message().contains("s3nha"));
            return e.message();
        }
        ADD_FAILURE() << "sem erro";
        return {};
    }

    static inline nettest::TestCertificate* certificado = nullptr;
    QTemporaryDir pasta;
    ui::testing::ScriptedDialogs dialogs;
    const QStringList corpo = QStringList() << "Prezado(a)," << "segue o laudo.";
};

}  // namespace

TEST_F(RotinasEmail, enviaEmailSendsPlainWithItsAttachment)
{
    SmtpPeer servidor({});
    // The blanks around the host are there to be trimmed, the recipients to be split at the comma
    // into two. The lines of the body arrive joined by CRLF.
    EnviaEmail(" 127.0.0.1 ", "", servidor.port(), "Laudo", corpo, "hospital@example.com",
               "a@example.com, b@example.com", "", anexo());
    const auto recebidas = servidor.messages();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0]["rcpt_tos"].toArray().size(), 2);
    EXPECT_EQ(recebidas[0]["body"].toString(), "Prezado(a),\r\nsegue o laudo.");
    EXPECT_EQ(recebidas[0]["attachments"].toArray()[0].toObject()["filename"].toString(), "laudo.pdf");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RotinasEmail, enviaEmailWarnsAndRaisesOnFailure)
{
    quint16 fechada;
    {
        // Listening on port 0 lets the system choose a free port. The probe closes at the end of
        // the block, so nothing answers on that port when the mail is sent.
        QTcpServer sonda;
        sonda.listen(QHostAddress::LocalHost, 0);
        fechada = sonda.serverPort();
    }
    dialogs.expect(ui::Warning, "Erro no Envio do Email");
    EXPECT_FALSE(falha([&] {
                     EnviaEmail("127.0.0.1", "", fechada, "Laudo", corpo, "h@example.com", "a@example.com", "", {});
                 }).isEmpty());
    // A missing attachment is a failure here: the message names a file to go with it.
    SmtpPeer servidor({});
    dialogs.expect(ui::Warning, "Erro no Envio do Email");
    falha([&] {
        EnviaEmail("127.0.0.1", "", servidor.port(), "Laudo", corpo, "h@example.com", "a@example.com", "",
                   pasta.filePath("nao-existe.pdf"));
    });
    // The peer was reachable, so the mail was held back because of the file alone.
    EXPECT_TRUE(servidor.messages().isEmpty());
}

TEST_F(RotinasEmail, missingHostOrSubjectIsRefusedBeforeAnyConnection)
{
    const struct {
        QString host, assunto, mensagem;
    } casos[] = {
        {"  ", "Laudo", "O host não foi informado"},
        {"127.0.0.1", "", "O assunto da mensagem não foi informado"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(falha([&] { EnviaEmail(c.host, "", 25, c.assunto, corpo, "h@example.com", "a@example.com", "", {}); }),
                  c.mensagem);
        EXPECT_EQ(falha([&] {
                      EnviaEmailSSL(c.host, "", 25, c.assunto, corpo, "h@example.com", "a@example.com", "", {}, "N", "N");
                  }),
                  c.mensagem);
    }
}

TEST_F(RotinasEmail, enviaEmailSslLogsInOverImplicitTls)
{
    SmtpPeer servidor(implicito());
    dialogs.expect(ui::Information, "Email enviado com sucesso!");
    EnviaEmailSSL("127.0.0.1", "usuario", servidor.port(), "Laudo", corpo, "hospital@example.com", "a@example.com",
                  "s3nha", anexo(), "S", "S");
    const auto recebidas = servidor.messages();
    ASSERT_EQ(recebidas.size(), 1);
    // Read from the peer's side: the session was encrypted and the login accepted, not merely
    // asked for.
    EXPECT_TRUE(recebidas[0]["tls"].toBool());
    EXPECT_TRUE(recebidas[0]["authenticated"].toBool());
    EXPECT_EQ(recebidas[0]["attachments"].toArray().size(), 1);
}

TEST_F(RotinasEmail, enviaEmailSslSendsWithoutAMissingAttachment)
{
    SmtpPeer servidor({});
    dialogs.expect(ui::Information, "Email enviado com sucesso!");
    EnviaEmailSSL("127.0.0.1", "", servidor.port(), "Laudo", corpo, "hospital@example.com", "a@example.com", "",
                  pasta.filePath("nao-existe.pdf"), "N", "N");
    const auto recebidas = servidor.messages();
    ASSERT_EQ(recebidas.size(), 1);
    // The mail goes out without the file and still counts as sent, where EnviaEmail refuses the
    // same path.
    EXPECT_TRUE(recebidas[0]["attachments"].toArray().isEmpty());
    EXPECT_FALSE(recebidas[0]["tls"].toBool());
}

TEST_F(RotinasEmail, enviaEmailSslRaisesWithoutABoxOfItsOwn)
{
    SmtpPeer servidor(implicito());
    const QString mensagem = falha([&] {
        EnviaEmailSSL("127.0.0.1", "usuario", servidor.port(), "Laudo", corpo, "h@example.com", "a@example.com",
                      "errada", {}, "S", "S");
    });
    EXPECT_TRUE(mensagem.contains("recusou o usuário ou a senha")) << mensagem.toStdString();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RotinasEmail, enviaEmailSslWithPortZeroUsesPort25)
{
    // Declared outside the block because the peer can take port 25 only after the probe has let it
    // go. Where the port is in use or the system does not allow it, the test is skipped.
    std::unique_ptr<SmtpPeer> servidor;
    {
        QTcpServer sonda;
        if (!sonda.listen(QHostAddress::LocalHost, 25))
            GTEST_SKIP() << "port 25 is not free here";
    }
    SmtpPeerOptions opcoes;
    opcoes.port = 25;
    servidor = std::make_unique<SmtpPeer>(opcoes);
    dialogs.expect(ui::Information, "Email enviado com sucesso!");
    EnviaEmailSSL("127.0.0.1", "", 0, "Laudo", corpo, "h@example.com", "a@example.com", "", {}, "N", "N");
    EXPECT_EQ(servidor->messages().size(), 1);
}
