/*
 * Builds a mail message and its SMTP settings and hands both to the mail library. Both routines
 * check host and subject first and share mensagemEmail, but differ in how they report: EnviaEmail
 * shows a box when sending fails, EnviaEmailSSL when it succeeds.
 */
#include "core/xRotinasEmail.h"

#include "platform/net/NetError.h"
#include "platform/net/Smtp.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace {

void exigeArgumentos(const QString& host, const QString& assunto)
{
    if (host.trimmed().isEmpty())
        throw net::NetError(net::NetErrorKind::InvalidRequest, QStringLiteral("O host não foi informado"));
    if (assunto.isEmpty())
        throw net::NetError(net::NetErrorKind::InvalidRequest,
                            QStringLiteral("O assunto da mensagem não foi informado"));
}

net::MailMessage mensagemEmail(const QString& assunto, const QStringList& corpo, const QString& remetente,
                          const QString& destinatarios, const QString& anexo)
{
    net::MailMessage m;
    // The sender's address also serves as the display name.
    m.from = remetente;
    m.fromName = remetente;
    m.to = net::splitAddresses(destinatarios);
    m.subject = assunto;
    m.body = corpo.join(QStringLiteral("\r\n"));
    m.attachmentPath = anexo;
    return m;
}

}  // namespace

void EnviaEmail(const QString& host, const QString& usuario, int porta, const QString& assunto,
                const QStringList& corpo, const QString& remetente, const QString& destinatarios,
                const QString& senha, const QString& anexo)
{
    // This runs outside the try block, so a missing host or subject reaches the caller without the
    // warning box.
    exigeArgumentos(host, assunto);
    net::SmtpSettings smtp;
    smtp.host = host.trimmed();
    smtp.port = porta;
    smtp.security = net::SmtpSecurity::Plain;
    smtp.login = !usuario.isEmpty();
    smtp.user = usuario;
    smtp.password = senha;
    try {
        net::sendMail(smtp, mensagemEmail(assunto, corpo, remetente, destinatarios, anexo));
    } catch (...) {
        ui::Dialogs::warning(QStringLiteral("Erro no Envio do Email"));
        // Rethrows the same exception, so the caller still gets the reason that the box leaves
        // out.
        throw;
    }
}

void EnviaEmailSSL(const QString& host, const QString& usuario, int porta, const QString& assunto,
                   const QStringList& corpo, const QString& remetente, const QString& destinatarios,
                   const QString& senha, const QString& anexo, const QString& autentica, const QString& tls)
{
    exigeArgumentos(host, assunto);
    net::SmtpSettings smtp;
    smtp.host = host.trimmed();
    smtp.port = porta > 0 ? porta : 25;
    smtp.security = tls == QLatin1String("S") ? net::SmtpSecurity::ImplicitTls : net::SmtpSecurity::Plain;
    // Login depends on the flag alone here, not on whether a user was given as in EnviaEmail.
    smtp.login = autentica == QLatin1String("S");
    smtp.user = usuario;
    smtp.password = senha;
    smtp.connectTimeoutMs = 2000;
    // A path that is missing or names a folder becomes empty, and the message goes out without an
    // attachment.
    const QString arquivo = !anexo.isEmpty() && QFileInfo(anexo).isFile() ? anexo : QString();
    net::sendMail(smtp, mensagemEmail(assunto, corpo, remetente, destinatarios, arquivo));
    // Reached only when sendMail did not throw.
    ui::Dialogs::information(QStringLiteral("Email enviado com sucesso!"));
}
