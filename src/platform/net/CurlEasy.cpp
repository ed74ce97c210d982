/*
 * Wraps one libcurl handle: the constructor fixes the shared settings, callers add headers, a sink
 * or an upload, and perform runs the transfer and turns a failure code into a NetError. libcurl
 * calls back through the raw this pointer, writeCallback passing received bytes to the sink and
 * readCallback serving the upload. performFollowing repeats perform for each redirect it accepts,
 * and the following_ flag tells writeCallback to drop redirect bodies.
 */
#include "platform/net/CurlEasy.h"

#include "platform/net/NetError.h"
#include "platform/net/Tls.h"
#include "platform/net/WaitCursor.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrl>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace net {

namespace {

void initialiseOnce()
{
    // A function-local static runs its initialiser once even when threads meet here, so later
    // calls cost nothing.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Adds the extra authority to the store libcurl already filled with the system's.
CURLcode addExtraAuthority(CURL*, void* sslContext, void* pem)
{
    const auto* bytes = static_cast<const QByteArray*>(pem);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    BIO* bio = BIO_new_mem_buf(bytes->constData(), int(bytes->size()));
    if (!bio)
        return CURLE_OUT_OF_MEMORY;
    int added = 0;
    // Reads certificates until none is left, since the file may hold several. The store takes its
    // own reference, so the one read here is released either way.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        X509_free(cert);
    }
    BIO_free(bio);
    // With no certificate added, as from an empty or unreadable file, the handshake fails with the
    // code that failureText words as the unreadable authority file, instead of going on with the
    // system's authorities alone.
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

QString failureText(CURLcode code, const QString& host)
{
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("O endereço do servidor é inválido.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Servidor não encontrado: %1.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor %1.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo esgotado na comunicação com o servidor %1.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("O certificado do servidor %1 não é confiável.").arg(host);
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O arquivo de autoridades certificadoras configurado não pôde ser lido.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor %1 não oferece conexão segura.").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor %1 recusou o usuário ou a senha.").arg(host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("A comunicação com o servidor %1 foi interrompida.").arg(host);
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("O servidor %1 deu uma resposta inesperada.").arg(host);
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("O servidor %1 redirecionou vezes demais.").arg(host);
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Não foi possível gravar a resposta do servidor %1.").arg(host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Falha ao estabelecer a conexão segura com o servidor %1.").arg(host);
    default:
        return QStringLiteral("Falha na comunicação com o servidor %1.").arg(host);
    }
}

// Codes not listed, among them the send, receive and partial-file ones that failureText words
// separately, count as ConnectionLost. perform bypasses this mapping when the sink refused data.
NetErrorKind failureKind(CURLcode code)
{
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return NetErrorKind::InvalidRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
        return NetErrorKind::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return NetErrorKind::ConnectionRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return NetErrorKind::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
        return NetErrorKind::Tls;
    case CURLE_LOGIN_DENIED:
        return NetErrorKind::LoginRefused;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
        return NetErrorKind::Protocol;
    case CURLE_WRITE_ERROR:
        return NetErrorKind::Io;
    default:
        return NetErrorKind::ConnectionLost;
    }
}

bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Scheme, host and port of an address, the port made explicit from its scheme.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    // An https address without a port thus equals one that spells out 443, while 8443 stays a
    // different origin.
    auto port = [](const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

}  // namespace

CurlEasy::CurlEasy(QString host) : host_(std::move(host))
{
    initialiseOnce();
    curl_ = curl_easy_init();
    if (!curl_)
        throw NetError(NetErrorKind::Io, QStringLiteral("Não foi possível iniciar a comunicação de rede."));
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate also match the host name; VERIFYPEER alone checks only its
    // chain.
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https,smtp,smtps");
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlEasy::writeCallback);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);

    const QString caPath = extraCaFile();
    if (!caPath.isEmpty()) {
        QFile file(caPath);
        // Kept in a member because libcurl stores only the pointer and addExtraAuthority reads the
        // bytes later, during the handshake. A file that cannot be opened leaves it empty, which
        // makes that callback fail.
        extraPem_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        curl_easy_setopt(curl_, CURLOPT_SSL_CTX_FUNCTION, &addExtraAuthority);
        curl_easy_setopt(curl_, CURLOPT_SSL_CTX_DATA, &extraPem_);
    }
    setTimeouts(10000, 30000);
}

CurlEasy::~CurlEasy()
{
    // libcurl uses the header list without copying it, so it is freed only here, when no transfer
    // can follow.
    curl_slist_free_all(headers_);
    curl_easy_cleanup(curl_);
}

void CurlEasy::setTimeouts(int connectTimeoutMs, int totalTimeoutMs)
{
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
}

void CurlEasy::addHeader(const QByteArray& line)
{
    headers_ = curl_slist_append(headers_, line.constData());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
}

void CurlEasy::setSink(std::function<bool(const char*, size_t)> sink)
{
    sink_ = std::move(sink);
}

void CurlEasy::setUpload(const QByteArray& data)
{
    upload_ = data;
    uploadPos_ = 0;
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &CurlEasy::readCallback);
    curl_easy_setopt(curl_, CURLOPT_READDATA, this);
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    // Announces the exact length beforehand. The bytes are served from the member upload_, so the
    // caller's array need not outlive this call.
    curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload_.size()));
}

void CurlEasy::perform()
{
    WaitCursor cursor;
    // libcurl may fail without writing a detail, so text from an earlier transfer on this handle
    // is cleared first.
    errorBuffer_[0] = '\0';
    const CURLcode code = curl_easy_perform(curl_);
    if (code == CURLE_OK)
        return;
    QString text = failureText(code, host_);
    const QString detail = QString::fromUtf8(errorBuffer_).trimmed();
    if (!detail.isEmpty())
        text += QStringLiteral("\rDetalhe: ") + detail;
    // A sink that refused data gives Io whatever code libcurl returned. The raw libcurl code goes
    // along, and downloadToFile relies on it to recognise an HTTP error status.
    throw NetError(sinkFailed_ ? NetErrorKind::Io : failureKind(code), text, int(code));
}

void CurlEasy::performFollowing(const QString& url, int maxRedirects)
{
    const QUrl origin(url);
    QByteArray address = url.toUtf8();
    following_ = true;
    // Resets the flag on every way out, thrown errors included; left set, a later plain perform
    // would lose the body of a redirect answer.
    const auto done = qScopeGuard([this] { following_ = false; });
    // libcurl must not follow by itself, or the origin check below would be skipped.
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    for (int hop = 0;; ++hop) {
        curl_easy_setopt(curl_, CURLOPT_URL, address.constData());
        perform();
        const long status = responseCode();
        char* target = nullptr;
        curl_easy_getinfo(curl_, CURLINFO_REDIRECT_URL, &target);
        if (!isRedirect(status) || !target)
            return;
        const QUrl next(QString::fromUtf8(target));
        // Compared with the first address, not the previous hop, so a chain cannot drift away step
        // by step.
        if (!sameOrigin(origin, next))
            throw NetError(NetErrorKind::InvalidRequest,
                           QStringLiteral("O servidor %1 redirecionou a chamada para outro endereço (%2); "
                                          "o redirecionamento não foi seguido.")
                               .arg(host_, next.host().isEmpty() ? next.scheme() : next.host()));
        // hop counts the redirects already followed: with maxRedirects 5, hops 0 to 4 may go on,
        // and a sixth redirect answer, at hop 5, raises.
        if (hop >= maxRedirects)
            throw NetError(NetErrorKind::Protocol, failureText(CURLE_TOO_MANY_REDIRECTS, host_),
                           int(CURLE_TOO_MANY_REDIRECTS));
        // Drops a custom verb such as PUT or DELETE, which would otherwise override the GET. 307
        // and 308 skip this and send the body again, so a buffer handed to libcurl must still be
        // alive.
        if (status != 307 && status != 308) {
            curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        }
        address = next.toEncoded();
    }
}

long CurlEasy::responseCode() const
{
    long code = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t CurlEasy::writeCallback(char* data, size_t size, size_t count, void* self)
{
    auto* me = static_cast<CurlEasy*>(self);
    const size_t bytes = size * count;
    // The status is already known when body bytes arrive. Returning the full count discards them
    // and lets the transfer finish normally.
    if (me->following_ && isRedirect(me->responseCode()))
        return bytes;
    if (me->sink_ && !me->sink_(data, bytes)) {
        me->sinkFailed_ = true;
        return 0;
    }
    return bytes;
}

size_t CurlEasy::readCallback(char* buffer, size_t size, size_t count, void* self)
{
    auto* me = static_cast<CurlEasy*>(self);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = me->upload_.size() - me->uploadPos_;
    // Serves what fits: with 100000 bytes and room for 65536, calls return 65536, then 34464, then
    // 0, which libcurl reads as the end.
    const qsizetype n = std::min(room, left);
    memcpy(buffer, me->upload_.constData() + me->uploadPos_, size_t(n));
    me->uploadPos_ += n;
    return size_t(n);
}

}  // namespace net
