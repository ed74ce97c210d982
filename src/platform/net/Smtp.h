// Sends one e-mail over SMTP. Plain connections still move to TLS (STARTTLS) when the
// server offers it; with a login TLS is required (STARTTLS or implicit), so a password
// never travels in the clear. TLS is 1.2 or later with the peer's certificate and name
// verified.
#pragma once

#include "platform/net/MailMessage.h"

#include <QString>

namespace net {

enum class SmtpSecurity {
    Plain,         // no TLS required without a login; STARTTLS used when the server offers it
    StartTls,      // STARTTLS required
    ImplicitTls,   // TLS from the first byte (port 465)
};

struct SmtpSettings {
    QString host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::Plain;
    bool login = false;
    QString user;
    QString password;
    int connectTimeoutMs = 10000;
    int timeoutMs = 60000;   // the whole exchange
};

// Raises NetError on any failure (address, attachment, connection, login, refusal).
void sendMail(const SmtpSettings& settings, const MailMessage& message);

}  // namespace net
