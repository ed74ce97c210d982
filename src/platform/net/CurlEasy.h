// One libcurl transfer with the settings every call of this layer shares: time-outs,
// no signals, verified TLS 1.2+, the extra authority, and failures turned into NetError
// with Portuguese text naming only the host.
#pragma once

#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <functional>

namespace net {

class CurlEasy {
public:
    // host: what messages call the peer (never the full address).
    explicit CurlEasy(QString host);
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return curl_; }
    void setTimeouts(int connectTimeoutMs, int totalTimeoutMs);
    // Adds a header line ("Name: value"); the list lives as long as this object.
    void addHeader(const QByteArray& line);
    // Response body (or anything downloaded) goes to this sink; returning false aborts.
    void setSink(std::function<bool(const char*, size_t)> sink);
    // Upload source for SMTP: the bytes are read from here.
    void setUpload(const QByteArray& data);

    // Runs the transfer with a wait cursor; raises NetError on failure.
    void perform();
    // Runs the transfer to `url` and, while the answer is a redirect, again to where it
    // points, at most `maxRedirects` times and only within the first address's scheme,
    // host and port: a key, a token or a patient's record goes to no other server. A
    // redirect elsewhere is a NetError (InvalidRequest). A 307 or 308 repeats the method
    // and body; 301, 302 and 303 go on with a GET. Bodies of redirects reach no sink.
    void performFollowing(const QString& url, int maxRedirects = 5);

    long responseCode() const;

private:
    static size_t writeCallback(char* data, size_t size, size_t count, void* self);
    static size_t readCallback(char* buffer, size_t size, size_t count, void* self);

    CURL* curl_;
    QString host_;
    curl_slist* headers_ = nullptr;
    std::function<bool(const char*, size_t)> sink_;
    QByteArray extraPem_;
    QByteArray upload_;
    qsizetype uploadPos_ = 0;
    bool sinkFailed_ = false;
    bool following_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace net
