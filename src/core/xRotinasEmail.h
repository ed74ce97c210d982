// The program's two mail routines: one message with at most one attachment over SMTP.
// Failures reach the caller as net::NetError carrying the reason in the system's words;
// the password is used for the login only and never shown or written anywhere.
#pragma once

#include <QString>
#include <QStringList>

// Plain SMTP (moving to TLS when the server offers it), logging in when a user is given.
// Empty host: "O host não foi informado"; empty subject: "O assunto da mensagem não foi
// informado". Any failure first shows the warning "Erro no Envio do Email", then reaches
// the caller. `destinatarios` is a list separated by commas.
void EnviaEmail(const QString& host, const QString& usuario, int porta, const QString& assunto,
                const QStringList& corpo, const QString& remetente, const QString& destinatarios,
                const QString& senha, const QString& anexo);

// SMTP with optional login (`autentica` "S") and TLS from the first byte (`tls` "S",
// port 465). Port 0 or less means 25; the attachment goes only when the file exists;
// connecting may take 2,000 ms at most. Shows "Email enviado com sucesso!" after the
// send; a failure reaches the caller without a box of its own.
void EnviaEmailSSL(const QString& host, const QString& usuario, int porta, const QString& assunto,
                   const QStringList& corpo, const QString& remetente, const QString& destinatarios,
                   const QString& senha, const QString& anexo, const QString& autentica, const QString& tls);
