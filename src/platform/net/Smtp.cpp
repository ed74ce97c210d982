/*
 * Sends one mail as a single blocking libcurl transfer. sendMail checks host and port, lets
 * composeMail validate the message and build its full text, and only then sets up the handle and
 * performs the transfer, so bad input fails before a connection is opened. The envelope sender and
 * recipients are given to libcurl separately from the headers in the text, though both are taken
 * from the same message.
 */
#include "platform/net/Smtp.h"

#include "platform/net/CurlEasy.h"
#include "platform/net/NetError.h"

#include <QUuid>

namespace net {

void sendMail(const SmtpSettings& settings, const MailMessage& message)
{
    const QString host = settings.host.trimmed();
    if (host.isEmpty())
        throw NetError(NetErrorKind::InvalidRequest, QStringLiteral("O servidor de e-mail não foi informado."));
    if (settings.port <= 0 || settings.port > 65535)
        throw NetError(NetErrorKind::InvalidRequest,
                       QStringLiteral("Porta inválida para o servidor de e-mail: %1.").arg(settings.port));

    const QString domain = bareAddress(message.from).section(u'@', 1);
    const QByteArray messageId = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@'
                                 + (domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8());
    const QByteArray mail = composeMail(message, QDateTime::currentDateTime(), messageId);

    CurlEasy easy(host);
    CURL* curl = easy.handle();
    // The smtps scheme starts TLS at once; smtp starts in plain text, which is why the upgrade
    // option below is set only for that case.
    const bool implicit = settings.security == SmtpSecurity::ImplicitTls;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                               .arg(settings.port)
                               .toUtf8();
    // libcurl copies string options, so the byte arrays need not outlive these calls. The
    // recipient list is different, see below.
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    easy.setTimeouts(settings.connectTimeoutMs, settings.timeoutMs);
    // A login is never sent in the clear: with one, STARTTLS is required, and a server
    // that does not offer it gets nothing past its greeting.
    if (!implicit)
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         long(settings.security == SmtpSecurity::StartTls || settings.login ? CURLUSESSL_ALL
                                                                                            : CURLUSESSL_TRY));

    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    if (settings.login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }

    // composeMail has already refused malformed addresses, so the envelope gets only those that
    // passed its check, reduced to the part without a display name.
    const QByteArray from = '<' + bareAddress(message.from).toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    // libcurl keeps only the pointer to this list, so it must stay alive until perform() has
    // ended. Each append copies its text, which lets the temporaries go.
    curl_slist* recipients = nullptr;
    for (const QString& to : message.to)
        recipients = curl_slist_append(recipients, ('<' + bareAddress(to).toUtf8() + '>').constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    easy.setUpload(mail);

    // The list is a plain C allocation with no owner, so it is freed on the failing path as well
    // before the exception goes on.
    try {
        easy.perform();
    } catch (...) {
        curl_slist_free_all(recipients);
        throw;
    }
    curl_slist_free_all(recipients);
}

}  // namespace net
