// HTTP(S) requests on the main thread: bounded by their time-outs, with a wait cursor.
// Transport failures raise NetError; the checked helpers also raise on an HTTP error
// status. Secrets belong in headers or the body: messages show the host only.
#pragma once

#include "platform/net/Json.h"
#include "platform/net/Url.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace net {

using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

enum class HttpMethod { Get, Post, Put, Delete };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;
    Headers headers;
    QByteArray contentType;   // sent with the body when not empty
    QByteArray body;
    QByteArray userAgent;
    bool followRedirects = false;   // at most 5, only to the same scheme, host and port
    int connectTimeoutMs = 10000;
    int timeoutMs = 30000;          // the whole exchange
};

struct HttpResponse {
    int status = 0;
    Headers headers;                // of the final response, in order
    QByteArray body;

    bool ok() const { return status >= 200 && status < 300; }
    // Last value of a header, name matched without regard to case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    QString text() const { return QString::fromUtf8(body); }
};

// Any status comes back; only transport failures raise.
HttpResponse send(const HttpRequest& request);
// As send, and a status outside 2xx raises NetError(HttpStatus) with the status as code.
HttpResponse sendChecked(const HttpRequest& request);

HttpResponse get(const QString& url, const Headers& headers = {});
// application/x-www-form-urlencoded body from the items, encoded as in a query.
HttpResponse postForm(const QString& url, const QueryItems& fields, const Headers& headers = {});
HttpResponse postJson(const QString& url, const Json& body, const Headers& headers = {});

enum class SoapVersion { Soap11, Soap12 };
// POSTs an envelope. A fault comes back with status 500 and its envelope, so that status
// is returned like a success for the caller to read the fault; others raise. The whole
// exchange ends after `timeoutMs`.
HttpResponse postSoap(const QString& url, const QString& action, const QByteArray& envelope,
                      SoapVersion version = SoapVersion::Soap11, const Headers& headers = {},
                      int timeoutMs = 30000);

}  // namespace net
