// One e-mail with at most one attachment, and its MIME text: UTF-8 throughout, headers
// encoded so that accents survive and a line break in a subject cannot add a header.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace net {

struct MailMessage {
    QString from;             // address
    QString fromName;         // display name; the address when empty
    QStringList to;           // addresses, "Name <address>" accepted
    QString subject;
    QString body;             // plain text, lines broken by "\n" or "\r\n"
    QString attachmentPath;   // empty for none
};

// "a@x.com, b@y.com; c@z.com" -> three addresses (empty pieces dropped).
QStringList splitAddresses(const QString& list);
// The bare address of "Name <address>" or of "address".
QString bareAddress(const QString& address);

// The message as sent after DATA. Raises NetError(InvalidRequest) for a bad address and
// NetError(Io) when the attachment cannot be read.
QByteArray composeMail(const MailMessage& message, const QDateTime& date, const QByteArray& messageId);

}  // namespace net
