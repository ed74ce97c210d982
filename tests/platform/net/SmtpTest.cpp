/*
 * Sends real mails to a loopback SMTP peer and inspects what it stored, for plain, STARTTLS and
 * implicit TLS connections. The fixture supplies matching peer options, client settings and a
 * sample message; each test starts a peer, calls sendMail with the peer's port and reads
 * messages() afterwards. The peer's certificate is self-signed, so TLS succeeds only while the
 * fixture has it registered as an extra authority.
 */
#include "platform/net/NetError.h"
#include "platform/net/Smtp.h"
#include "platform/net/Tls.h"

#include "fixtures/net/SmtpPeer.h"
#include "fixtures/net/TestCertificate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "fixtures/net/ErrorKind.h"

using namespace net;
using nettest::SmtpPeer;
using nettest::SmtpPeerOptions;

namespace {

class Smtp : public ::testing::Test {
protected:
    // Made once for the whole suite, because each certificate costs an openssl run with a new key.
    static void SetUpTestSuite() { certificate = new nettest::TestCertificate; }
    static void TearDownTestSuite()
    {
        delete certificate;
        certificate = nullptr;
    }
    // The extra authority is set through a free function and outlasts a test, so TearDown clears
    // it again.
    void SetUp() override { setExtraCaFile(certificate->certPath()); }
    void TearDown() override { setExtraCaFile({}); }

    SmtpPeerOptions tls(const QString& mode, bool login = false) const
    {
        SmtpPeerOptions o{mode, certificate->certPath(), certificate->keyPath()};
        if (login) {
            o.user = "usuario";
            // User and password must equal those in settings(), or each login would be refused.
            o.password = "s3nha";
        }
        return o;
    }

    SmtpSettings settings(quint16 port, SmtpSecurity security, bool login = false) const
    {
        SmtpSettings s;
        // The blanks are deliberate: sending works only if the host is trimmed first.
        s.host = " 127.0.0.1 ";
        s.port = port;
        s.security = security;
        s.login = login;
        s.user = "usuario";
        s.password = "s3nha";
        s.connectTimeoutMs = 2000;
        s.timeoutMs = 20000;
        return s;
    }

    MailMessage mail(const QString& attachment = {}) const
    {
        MailMessage m;
        m.from = "hospital@example.com";
        m.to = {"paciente@example.com", "Médico <medico@example.com>"};
        m.subject = QString::fromUtf8("Laudo de exame — João");
        // The line holding a single dot would end the message early if it were sent unescaped,
        // since SMTP marks the end of the data that way.
        m.body = QString::fromUtf8("Prezado,\nsegue o laudo.\n.\nAtenção às orientações.");
        m.attachmentPath = attachment;
        return m;
    }

    static inline nettest::TestCertificate* certificate = nullptr;
};

// No error of a mail run may carry the password.
NetErrorKind smtpErrorKind(const std::function<void()>& call)
{
    return nettest::kindOf(call, QStringLiteral("s3nha"));
}

}  // namespace

TEST_F(Smtp, plainServerReceivesTheMessageWithItsAttachment)
{
    QTemporaryDir dir;
    // The blank and the accented letters check that the file name survives its encoding in the
    // header.
    const QString pdf = dir.filePath("laudo ação.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 9 + 3000 + 5 = 3014 bytes, ending in the very sequence that closes SMTP data, so an
    // attachment sent unencoded would be cut short.
    const QByteArray content = "%PDF-1.4\n" + QByteArray(3000, '\x7f') + QByteArray("\r\n.\r\n");
    file.write(content);
    // Closed before sending so that all bytes are on disk when sendMail reads the file.
    file.close();

    SmtpPeer peer({});
    sendMail(settings(peer.port(), SmtpSecurity::Plain), mail(pdf));

    const auto got = peer.messages();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject m = got[0];
    EXPECT_EQ(m["mail_from"].toString(), "hospital@example.com");
    EXPECT_EQ(m["rcpt_tos"].toArray().size(), 2);
    EXPECT_EQ(m["rcpt_tos"].toArray()[1].toString(), "medico@example.com");
    EXPECT_EQ(m["subject"].toString(), QString::fromUtf8("Laudo de exame — João"));
    EXPECT_EQ(m["from"].toString(), "\"hospital@example.com\" <hospital@example.com>");
    // Line feeds arrive as carriage return and line feed, and the lone dot is again a single dot.
    EXPECT_EQ(m["body"].toString().toStdString(), QString::fromUtf8("Prezado,\r\nsegue o laudo.\r\n.\r\nAtenção às orientações.").toStdString());
    EXPECT_FALSE(m["tls"].toBool());
    const QJsonArray attachments = m["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["filename"].toString(), "laudo ação.pdf");
    EXPECT_EQ(attachments[0]["content_type"].toString(), "application/pdf");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), content);
}

TEST_F(Smtp, implicitTlsLogsInOverTheEncryptedConnection)
{
    SmtpPeer peer(tls("implicit", true));
    sendMail(settings(peer.port(), SmtpSecurity::ImplicitTls, true), mail());
    const auto got = peer.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0]["tls"].toBool());
    EXPECT_TRUE(got[0]["authenticated"].toBool());
    EXPECT_TRUE(got[0]["attachments"].toArray().isEmpty());
}

TEST_F(Smtp, startTlsIsUsedWhenRequiredAndWhenMerelyOffered)
{
    SmtpPeer peer(tls("starttls", true));
    sendMail(settings(peer.port(), SmtpSecurity::StartTls, true), mail());
    // Plain here means that TLS is not demanded; since the peer offers STARTTLS, this mail must be
    // encrypted as well.
    sendMail(settings(peer.port(), SmtpSecurity::Plain, true), mail());
    const auto got = peer.messages();
    ASSERT_EQ(got.size(), 2);
    for (const auto& m : got) {
        EXPECT_TRUE(m["tls"].toBool());
        EXPECT_TRUE(m["authenticated"].toBool());
    }
}

TEST_F(Smtp, aLoginIsNeverSentToAServerWithoutTls)
{
    // The server offers AUTH over the plain connection and no STARTTLS.
    SmtpPeerOptions semTls;
    semTls.user = "usuario";
    semTls.password = "s3nha";
    SmtpPeer peer(semTls);
    EXPECT_EQ(kindOf([&] { sendMail(settings(peer.port(), SmtpSecurity::Plain, true), mail()); }), NetErrorKind::Tls);
    EXPECT_TRUE(peer.loginAttempts().isEmpty());
    EXPECT_TRUE(peer.messages().isEmpty());

    // Without a login the same server still takes the message in the clear.
    sendMail(settings(peer.port(), SmtpSecurity::Plain), mail());
    EXPECT_EQ(peer.messages().size(), 1);
}

TEST_F(Smtp, failuresAreReportedWithTheirKinds)
{
    SmtpPeer plain({});
    // The peer offers no STARTTLS, and the client must give up rather than continue in the clear.
    EXPECT_EQ(smtpErrorKind([&] { sendMail(settings(plain.port(), SmtpSecurity::StartTls), mail()); }), NetErrorKind::Tls);
    EXPECT_EQ(smtpErrorKind([&] { sendMail(settings(plain.port(), SmtpSecurity::ImplicitTls), mail()); }),
              NetErrorKind::Tls);
    MailMessage refused = mail();
    // Only the recipient differs from the mail this peer accepts in the first test, so the failure
    // comes from the address.
    refused.to = {"recusado@example.com"};
    EXPECT_EQ(smtpErrorKind([&] { sendMail(settings(plain.port(), SmtpSecurity::Plain), refused); }),
              NetErrorKind::ConnectionLost);

    SmtpPeer secured(tls("implicit", true));
    SmtpSettings wrong = settings(secured.port(), SmtpSecurity::ImplicitTls, true);
    // The certificate is still trusted at this point, so the connection gets as far as the login
    // and fails there.
    wrong.password = "errada";
    EXPECT_EQ(smtpErrorKind([&] { sendMail(wrong, mail()); }), NetErrorKind::LoginRefused);

    // With the authority gone, settings that otherwise work must fail at the handshake. This has
    // to follow the wrong-password case, which needs the trust.
    setExtraCaFile({});
    EXPECT_EQ(smtpErrorKind([&] { sendMail(settings(secured.port(), SmtpSecurity::ImplicitTls, true), mail()); }),
              NetErrorKind::Tls);
    EXPECT_TRUE(plain.messages().isEmpty());
    // No failed attempt may have left a message with either peer.
    EXPECT_TRUE(secured.messages().isEmpty());

    SmtpSettings noHost = settings(plain.port(), SmtpSecurity::Plain);
    noHost.host = "  ";
    EXPECT_EQ(smtpErrorKind([&] { sendMail(noHost, mail()); }), NetErrorKind::InvalidRequest);
}
