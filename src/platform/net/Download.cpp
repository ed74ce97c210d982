/*
 * Streams a web address into a QSaveFile and commits it only after performFollowing returns. The
 * address is checked before the file is opened, and a short write in the sink aborts the transfer.
 */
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
    if (!isWebAddress(parsed))
        throw NetError(NetErrorKind::InvalidRequest, QStringLiteral("O endereço do arquivo é inválido."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw NetError(NetErrorKind::Io, QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));

    const QString host = hostOf(url);
    CurlEasy easy(host);
    CURL* curl = easy.handle();
    // Turns a status of 400 or more into a libcurl error, so an error page is not saved as if it
    // were the download.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    easy.setTimeouts(10000, timeoutMs);
    easy.setSink([&file](const char* data, size_t size) {
        return file.write(data, qint64(size)) == qint64(size);
    });
    try {
        easy.performFollowing(url);
    } catch (const NetError& error) {
        file.cancelWriting();
        // easy stands outside the try block so its status can still be read here; the new NetError
        // carries, say, 404 in place of libcurl's own code.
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
