/*
 * Puts addresses together as strings and classifies parsed ones. buildUrl encodes only the query,
 * through encodeQuery and percentEncode; base and path are taken as they are, so special
 * characters in them must arrive already encoded.
 */
#include "platform/net/Url.h"

#include <QUrl>

namespace net {

QString percentEncode(const QString& value)
{
    // The encoded form is pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString encodeQuery(const QueryItems& items)
{
    QString out;
    for (const auto& [key, value] : items) {
        if (!out.isEmpty())
            out += u'&';
        out += percentEncode(key) + u'=' + percentEncode(value);
    }
    return out;
}

QString buildUrl(const QString& base, const QString& path, const QueryItems& query)
{
    QString url = base;
    if (!path.isEmpty()) {
        const bool baseSlash = url.endsWith(u'/');
        const bool pathSlash = path.startsWith(u'/');
        if (baseSlash && pathSlash)
            url.chop(1);
        else if (!baseSlash && !pathSlash)
            url += u'/';
        url += path;
    }
    if (!query.empty())
        url += (url.contains(u'?') ? u'&' : u'?') + encodeQuery(query);
    return url;
}

QString hostOf(const QString& url)
{
    const QUrl parsed(url);
    const QString host = parsed.host();
    // The placeholder makes the result fit for display only, not for connecting.
    return host.isEmpty() ? QStringLiteral("(endereço inválido)") : host;
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecureWebAddress(const QUrl& url)
{
    return isWebAddress(url) && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

}  // namespace net
