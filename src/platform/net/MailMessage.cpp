/*
 * Builds the whole MIME text of one mail in memory. composeMail checks the addresses first, then
 * reads the attachment, then writes the headers, and ends with either a lone text part or a
 * multipart body. The helpers before it each turn one kind of value (header text, name, address,
 * date, body) into bytes fit for that place. Body and attachment both travel as base64, so their
 * content cannot be mistaken for a boundary line.
 */
#include "platform/net/MailMessage.h"

#include "platform/net/NetError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

namespace net {

namespace {

// Accepts 0x20 to 0x7e only. CR, LF and tab therefore count as not plain, which makes callers
// encode such text instead of writing it raw into a header line.
bool plainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters, cut on character boundaries.
QByteArray encodedWords(const QString& text)
{
    QByteArray out;
    QByteArray chunk;
    // Closes the pending chunk as one encoded word. Words after the first go on a continuation
    // line, whose leading space keeps them in the same header; decoders drop the white space
    // between neighbouring encoded words.
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one unit, because half of it has no UTF-8 form of its own.
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = text.mid(i, len).toUtf8();
        // 45 bytes become 60 base64 characters; with the 10 of the prefix and the 2 of the suffix
        // a word has 72, within the limit of 75.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        // Skips the second half of a pair; the loop itself steps over the first.
        i += len - 1;
    }
    flush();
    return out;
}

QByteArray headerText(const QString& text)
{
    return plainAscii(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray displayName(const QString& name)
{
    if (!plainAscii(name))
        return encodedWords(name);
    QByteArray quoted = name.toLatin1();
    // Backslashes are doubled first; in the other order the ones added before quotes would be
    // doubled too. The name a"b becomes a\"b.
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + quoted + '"';
}

QByteArray checkedAddress(const QString& address)
{
    static const QRegularExpression shape(QStringLiteral("^[^\\s<>@,;\"]+@[^\\s<>@,;\"]+$"));
    const QString bare = bareAddress(address);
    if (std::any_of(address.begin(), address.end(), [](QChar c) { return c.unicode() < 0x20; }))
        throw NetError(NetErrorKind::InvalidRequest,
                       QStringLiteral("Endereço de e-mail inválido: %1").arg(address.simplified()));
    if (!shape.match(bare).hasMatch())
        throw NetError(NetErrorKind::InvalidRequest,
                       QStringLiteral("Endereço de e-mail inválido: %1").arg(address.simplified()));
    return bare.toUtf8();
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Room for the text plus CR LF per line. 100 bytes encode to 136 characters, split into lines
    // of 76 and 60, so 136 + 2 + 2 = 140 is reserved and used.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray contentTypeFor(const QString& fileName)
{
    // Only the last suffix counts, in lower case, so "A.PDF" is found as pdf. An unknown or absent
    // suffix gets the generic binary type.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    static const std::map<QStringView, QByteArray> types = {
        {u"pdf", "application/pdf"}, {u"jpg", "image/jpeg"}, {u"jpeg", "image/jpeg"},
        {u"png", "image/png"}, {u"gif", "image/gif"}, {u"bmp", "image/bmp"},
        {u"txt", "text/plain"}, {u"csv", "text/csv"}, {u"xml", "application/xml"},
        {u"html", "text/html"}, {u"htm", "text/html"}, {u"zip", "application/zip"},
        {u"rtf", "application/rtf"}, {u"doc", "application/msword"},
        {u"xls", "application/vnd.ms-excel"},
    };
    const auto it = types.find(ext);
    return it == types.end() ? QByteArray("application/octet-stream") : it->second;
}

QByteArray rfc2822Date(const QDateTime& date)
{
    // The C locale gives the English day and month names the mail format demands, whatever
    // language the system uses.
    const QLocale c = QLocale::c();
    // Minutes east of UTC. The sign is written apart from the digits, hence qAbs: -10800 seconds
    // give -180 minutes and the text "-0300".
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(qAbs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(offset) % 60, 2, 10, QChar(u'0'));
    return (c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray normalisedLines(const QString& text)
{
    QString lines = text;
    // CR LF is reduced first so that it does not count as two breaks. "a\r\nb\rc" becomes
    // "a\nb\nc" here and leaves with CR LF at both breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

}  // namespace

QStringList splitAddresses(const QString& list)
{
    QStringList out;
    for (const QString& piece : list.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!piece.trimmed().isEmpty())
            out << piece.trimmed();
    return out;
}

QString bareAddress(const QString& address)
{
    // Searches from the end, so angle brackets inside the display name do not mislead it. Without
    // a "<" followed by a ">" the whole trimmed text is returned; the shape is not checked here.
    const qsizetype open = address.lastIndexOf(u'<');
    const qsizetype close = address.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return address.mid(open + 1, close - open - 1).trimmed();
    return address.trimmed();
}

QByteArray composeMail(const MailMessage& message, const QDateTime& date, const QByteArray& messageId)
{
    // All addresses are checked before the attachment is opened, so a bad one fails without
    // touching the file.
    const QByteArray from = checkedAddress(message.from);
    if (message.to.isEmpty())
        throw NetError(NetErrorKind::InvalidRequest, QStringLiteral("Nenhum destinatário foi informado."));
    QList<QByteArray> to;
    for (const QString& address : message.to)
        to << checkedAddress(address);

    QByteArray attachment;
    QString attachmentName;
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        if (!file.open(QIODevice::ReadOnly))
            throw NetError(NetErrorKind::Io,
                           QStringLiteral("Não foi possível ler o anexo %1.").arg(message.attachmentPath));
        attachment = file.readAll();
        attachmentName = QFileInfo(message.attachmentPath).fileName();
    }

    const QString name = message.fromName.isEmpty() ? message.from : message.fromName;
    QByteArray mail;
    mail += "Date: " + rfc2822Date(date) + "\r\n";
    mail += "From: " + displayName(name) + " <" + from + ">\r\n";
    mail += "To: " + to.join(", ") + "\r\n";
    mail += "Subject: " + headerText(message.subject) + "\r\n";
    // The caller passes the identifier without angle brackets; they are added here.
    mail += "Message-ID: <" + messageId + ">\r\n";
    mail += "MIME-Version: 1.0\r\n";

    // Starts with its own headers and a blank line, so the same bytes serve as the end of a simple
    // mail's headers plus its body, or as the first part of a multipart one.
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n"
                                + base64Lines(normalisedLines(message.body));
    // The name decides, not the content: an attachment file of zero bytes is still sent as a part.
    if (attachmentName.isEmpty()) {
        mail += textPart;
        return mail;
    }

    // The "_" does not occur in base64 text, so no encoded line can equal the boundary. The "=" is
    // why the parameter is quoted in the header below.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    mail += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // A boundary must begin a line. base64Lines ends its output with CR LF, and for empty data the
    // blank line after the part's headers does the same job.
    mail += "--" + boundary + "\r\n" + textPart;
    mail += "--" + boundary + "\r\n";
    // A plain name loses its double quotes, which would end the quoted parameter early. Other
    // names go out as encoded words, with the exact UTF-8 name repeated in filename* for readers
    // that support it.
    const QByteArray quotedName = plainAscii(attachmentName)
                                      ? '"' + QByteArray(attachmentName.toLatin1()).replace("\"", "") + '"'
                                      : encodedWords(attachmentName);
    mail += "Content-Type: " + contentTypeFor(attachmentName) + "; name=" + quotedName + "\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "Content-Disposition: attachment; filename=" + quotedName;
    if (!plainAscii(attachmentName))
        mail += ";\r\n filename*=UTF-8''" + QUrl::toPercentEncoding(attachmentName);
    mail += "\r\n\r\n" + base64Lines(attachment);
    // The trailing "--" marks the end of the last part.
    mail += "--" + boundary + "--\r\n";
    return mail;
}

}  // namespace net
