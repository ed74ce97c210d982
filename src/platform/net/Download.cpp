#include "platform/net/Download.h"

#include "platform/net/CurlEasy.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"

#include <QSaveFile>
#include <QUrl>

namespace net {

void downloadToFile(const QString& url, const QString& path, int timeoutMs)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (!isWebAddress(parsed))
        throw NetError(NetErrorKind::InvalidRequest, QStringLiteral("O endereço do arquivo é inválido."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw NetError(NetErrorKind::Io, QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));

    const QString host = hostOf(url);
    CurlEasy easy(host);
    CURL* curl = easy.handle();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme == QLatin1String("https") ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    easy.setTimeouts(10000, timeoutMs);
    easy.setSink([&file](const char* data, size_t size) {
        return file.write(data, qint64(size)) == qint64(size);
    });
    try {
        easy.perform();
    } catch (const NetError& error) {
        file.cancelWriting();
        if (error.code() == CURLE_HTTP_RETURNED_ERROR)
            throw NetError(NetErrorKind::HttpStatus,
                           QStringLiteral("O servidor %1 respondeu com o erro HTTP %2.")
                               .arg(host)
                               .arg(easy.responseCode()),
                           int(easy.responseCode()));
        throw;
    }
    if (!file.commit())
        throw NetError(NetErrorKind::Io, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

}  // namespace net
