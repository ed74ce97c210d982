/*
 * Checks address parsing and the composed mail text, without any server. Most tests start from
 * simple(), change one field and pass the message to compose(), which fixes the date and the
 * message id so that headers can be compared literally. Invalid input has to surface as a NetError
 * of the right kind.
 */
#include "platform/net/MailMessage.h"
#include "platform/net/NetError.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace net;

namespace {
// The zone is given as an offset of minus three hours, so the expected "-0300" does not depend on
// the machine's time zone.
QByteArray compose(const MailMessage& m)
{
    return composeMail(m, QDateTime(QDate(2026, 3, 9), QTime(14, 5), QTimeZone(-3 * 3600)), "id@x");
}
MailMessage simple()
{
    MailMessage m;
    m.from = "hospital@example.com";
    m.to = {"a@example.com"};
    m.subject = "Teste";
    m.body = "linha 1";
    return m;
}
}  // namespace

TEST(MailMessage, addressListsSplitOnCommaAndSemicolon)
{
    // Blanks around entries are trimmed and the empty entries left by the doubled comma are
    // dropped.
    EXPECT_EQ(splitAddresses(" a@x.com, b@y.com;c@z.com ,, "), QStringList({"a@x.com", "b@y.com", "c@z.com"}));
    EXPECT_EQ(bareAddress("Maria <maria@x.com>"), "maria@x.com");
    EXPECT_EQ(bareAddress(" maria@x.com "), "maria@x.com");
}

TEST(MailMessage, headersCarryTheDateAndPlainSubject)
{
    const QByteArray mail = compose(simple());
    EXPECT_TRUE(mail.contains("Date: Mon, 09 Mar 2026 14:05:00 -0300\r\n"));
    EXPECT_TRUE(mail.contains("From: \"hospital@example.com\" <hospital@example.com>\r\n"));
    EXPECT_TRUE(mail.contains("Subject: Teste\r\n"));
    EXPECT_TRUE(mail.contains("Message-ID: <id@x>\r\n"));
}

TEST(MailMessage, aLineBreakInTheSubjectCannotAddAHeader)
{
    MailMessage m = simple();
    m.subject = "Oi\r\nBcc: intruso@example.com";
    const QByteArray mail = compose(m);
    EXPECT_FALSE(mail.contains("\r\nBcc:"));
    // The subject travels as a base64 encoded word, so its line break is no longer a line break in
    // the mail.
    EXPECT_TRUE(mail.contains("Subject: =?UTF-8?B?"));
}

TEST(MailMessage, badAddressesAndUnreadableAttachmentsAreRefused)
{
    // The rows are a sender without an at sign, a recipient with an SMTP command behind a line
    // break, no recipient at all, and valid addresses with a missing file. An empty attachment
    // path means no attachment.
    const struct {
        QString from;
        QStringList to;
        QString attachment;
        NetErrorKind kind;
    } cases[] = {
        {"sem-arroba", {"a@x.com"}, {}, NetErrorKind::InvalidRequest},
        {"h@x.com", {"a@x.com\r\nRCPT TO:<b@y.com>"}, {}, NetErrorKind::InvalidRequest},
        {"h@x.com", {}, {}, NetErrorKind::InvalidRequest},
        {"h@x.com", {"a@x.com"}, "/nao/existe.pdf", NetErrorKind::Io},
    };
    for (const auto& c : cases) {
        MailMessage m = simple();
        m.from = c.from;
        m.to = c.to;
        m.attachmentPath = c.attachment;
        try {
            compose(m);
            ADD_FAILURE() << c.from.toStdString();
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        }
    }
}
