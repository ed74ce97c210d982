/*
 * Builds HTTP calls on CurlEasy. send checks the address, turns the request into libcurl options
 * and gathers headers and body through callbacks into the HttpResponse it returns. get, postForm
 * and postJson fill an HttpRequest and go through sendChecked, while postSoap calls send itself
 * because it accepts one status that sendChecked would refuse. None of these four turns on
 * redirect following, so a 302 raises there with 302 as its code.
 */
#include "platform/net/Http.h"
#include <nlohmann/json.hpp>

#include "platform/net/CurlEasy.h"
#include "platform/net/NetError.h"

namespace net {

namespace {

size_t headerCallback(char* data, size_t size, size_t count, void* target)
{
    auto* headers = static_cast<Headers*>(target);
    const size_t bytes = size * count;
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    if (line.startsWith("HTTP/"))
        headers->clear();   // a new response (after a redirect or a 100 Continue)
    const qsizetype colon = line.indexOf(':');
    // Splits at the first colon, so "Location: a:b" gives "Location" and "a:b". The blank line
    // that ends the headers, or a line starting with a colon, is not stored.
    if (colon > 0)
        headers->emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    return bytes;
}

void rejectBadHeader(const QByteArray& text)
{
    // A line break inside a value would end that header and start another one in the request.
    if (text.contains('\r') || text.contains('\n'))
        throw NetError(NetErrorKind::InvalidRequest,
                       QStringLiteral("Cabeçalho HTTP inválido: contém quebra de linha."));
}

QString statusText(int status, const QString& host)
{
    return QStringLiteral("O servidor %1 respondeu com o erro HTTP %2.").arg(host).arg(status);
}

}  // namespace

QByteArray HttpResponse::header(const QByteArray& name) const
{
    // Searched from the end, so of two equal names the later one wins. An empty result may also
    // mean a header that came without a value.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    return {};
}

HttpResponse send(const HttpRequest& request)
{
    const QString host = hostOf(request.url);
    const QUrl parsed(request.url);
    if (!isWebAddress(parsed))
        throw NetError(NetErrorKind::InvalidRequest, QStringLiteral("O endereço do servidor é inválido."));

    CurlEasy easy(host);
    CURL* curl = easy.handle();
    HttpResponse response;
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    easy.setTimeouts(request.connectTimeoutMs, request.timeoutMs);
    easy.setSink([&response](const char* data, size_t size) {
        response.body.append(data, qsizetype(size));
        return true;
    });
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &headerCallback);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (!request.userAgent.isEmpty()) {
        rejectBadHeader(request.userAgent);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    }
    for (const auto& [name, value] : request.headers) {
        rejectBadHeader(name + value);
        easy.addHeader(name + ": " + value);
    }
    // When no Content-Type is given here or among the headers, libcurl labels a body
    // application/x-www-form-urlencoded.
    if (!request.contentType.isEmpty()) {
        rejectBadHeader(request.contentType);
        easy.addHeader("Content-Type: " + request.contentType);
    }
    // Without this libcurl waits a second for "100 Continue" before larger bodies.
    easy.addHeader("Expect:");

    switch (request.method) {
    case HttpMethod::Get:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Post:
    case HttpMethod::Put:
    case HttpMethod::Delete:
        // The size is given because a body may hold zero bytes, where libcurl would otherwise
        // stop. It keeps only the pointer to the data, so request.body must not change before the
        // transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        // CURLOPT_POSTFIELDS already made this a POST; the custom request replaces only the verb,
        // and the body is sent the same way.
        if (request.method == HttpMethod::Put)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        else if (request.method == HttpMethod::Delete)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    if (request.followRedirects)
        easy.performFollowing(request.url);
    else
        easy.perform();
    response.status = int(easy.responseCode());
    return response;
}

HttpResponse sendChecked(const HttpRequest& request)
{
    HttpResponse response = send(request);
    if (!response.ok())
        throw NetError(NetErrorKind::HttpStatus, statusText(response.status, hostOf(request.url)),
                       response.status);
    return response;
}

HttpResponse get(const QString& url, const Headers& headers)
{
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    return sendChecked(request);
}

HttpResponse postForm(const QString& url, const QueryItems& fields, const Headers& headers)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url;
    request.headers = headers;
    request.contentType = "application/x-www-form-urlencoded";
    request.body = encodeQuery(fields).toLatin1();
    return sendChecked(request);
}

HttpResponse postJson(const QString& url, const Json& body, const Headers& headers)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url;
    request.headers = headers;
    request.headers.emplace_back("Accept", "application/json");
    request.contentType = "application/json; charset=utf-8";
    request.body = toJsonBytes(body);
    return sendChecked(request);
}

HttpResponse postSoap(const QString& url, const QString& action, const QByteArray& envelope,
                      SoapVersion version, const Headers& headers, int timeoutMs)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url;
    request.timeoutMs = timeoutMs;
    request.headers = headers;
    request.body = envelope;
    // SOAP 1.1 carries the action in its own header, sent quoted even when empty. SOAP 1.2 puts it
    // in the content type, as in application/soap+xml; charset=utf-8; action="urn:x", and leaves
    // it out when empty.
    const QByteArray quotedAction = '"' + action.toUtf8() + '"';
    if (version == SoapVersion::Soap11) {
        request.contentType = "text/xml; charset=utf-8";
        request.headers.emplace_back("SOAPAction", quotedAction);
    } else {
        request.contentType = "application/soap+xml; charset=utf-8";
        if (!action.isEmpty())
            request.contentType += "; action=" + quotedAction;
    }
    HttpResponse response = send(request);
    // A 500 comes back without a look at its body, so the caller must check the status before
    // taking the envelope for a result.
    if (!response.ok() && response.status != 500)
        throw NetError(NetErrorKind::HttpStatus, statusText(response.status, hostOf(request.url)),
                       response.status);
    return response;
}

}  // namespace net
