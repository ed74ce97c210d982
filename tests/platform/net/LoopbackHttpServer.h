// A small HTTP/1.1 server on 127.0.0.1 for tests: it runs on a thread of its own (the
// client under test blocks the main thread), answers each request through a handler,
// records what it received, and may speak TLS with a given certificate.
// Header-only so that other test programs can use it.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace nettest {

// One request as readRequest parsed it. Values stay raw bytes; item() is there to decode a form
// body or a query when a test wants text.
struct HttpExchange {
    QByteArray method;
    QByteArray target;   // path and query as sent
    std::map<QByteArray, QByteArray> headers;   // names lower-cased
    QByteArray body;

    // Without a question mark the whole target is the path: "/a?b=1" gives "/a", and "/a" stays
    // "/a".
    QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
    QByteArray query() const { return target.contains('?') ? target.mid(target.indexOf('?') + 1) : QByteArray(); }
    QByteArray header(const QByteArray& name) const
    {
        const auto it = headers.find(name.toLower());
        return it == headers.end() ? QByteArray() : it->second;
    }
    // Decoded value of a form body or query item ("+" not treated as a blank).
    static QString item(const QByteArray& encoded, const QString& key)
    {
        // A missing key gives an empty string, and a repeated key gives its first value.
        return QUrlQuery(QString::fromLatin1(encoded)).queryItemValue(key, QUrl::FullyDecoded);
    }
};

// What a handler returns. serve() writes Content-Type, Content-Length and Connection itself, so
// headers is for additional ones; repeated names are allowed because it is a list.
struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    bool silent = false;   // never answer (the connection stays open until the server stops)
};

// Connections are served one after another, one request each. The handler runs on the server's
// thread, so state it shares with the test needs its own synchronization.
class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;

    // With certificate and key paths the server speaks HTTPS.
    explicit LoopbackHttpServer(Handler handler, QString certPath = {}, QString keyPath = {})
        : handler_(std::move(handler)), certPath_(std::move(certPath)), keyPath_(std::move(keyPath))
    {
        // Started in the body, not in the initializer list, because run() uses members declared
        // after thread_, which must exist by then.
        thread_ = std::thread([this] { run(); });
        std::unique_lock lock(mutex_);
        // Waiting here means port() and url() can be used as soon as the constructor returns. If
        // listening failed, the port stays 0.
        started_.wait(lock, [this] { return port_ != 0 || failed_; });
    }

    ~LoopbackHttpServer()
    {
        // The flag must be set before the join, or run() would never leave its loop. A request in
        // progress is finished or times out first.
        stop_ = true;
        thread_.join();
    }

    quint16 port() const { return port_; }
    // The path is appended as it is, so it has to begin with a slash.
    QString url(const QString& path = QStringLiteral("/")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(certPath_.isEmpty() ? "http" : "https").arg(port_).arg(path);
    }
    std::vector<HttpExchange> received() const
    {
        // Returns a copy made under the lock, since the server thread may be adding an exchange at
        // the same moment.
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    class Server : public QTcpServer {
    public:
        std::vector<qintptr> incoming;
    protected:
        // Keeps the raw descriptor instead of letting QTcpServer wrap it in a plain socket, so
        // that serve() can hand it to a QSslSocket.
        void incomingConnection(qintptr descriptor) override { incoming.push_back(descriptor); }
    };

    void run()
    {
        // Created here so that it belongs to this thread. No event loop runs; the blocking waits
        // drive all the socket work.
        Server server;
        {
            std::lock_guard lock(mutex_);
            // Port 0 lets the system pick a free one. The result is stored under the lock so that
            // the constructor cannot miss the notification.
            if (server.listen(QHostAddress::LocalHost, 0))
                port_ = server.serverPort();
            else
                failed_ = true;
        }
        started_.notify_all();
        while (!stop_) {
            server.waitForNewConnection(50);
            while (!server.incoming.empty() && !stop_) {
                const qintptr descriptor = server.incoming.front();
                server.incoming.erase(server.incoming.begin());
                serve(descriptor);
            }
        }
    }

    void serve(qintptr descriptor)
    {
        QSslSocket socket;
        if (!socket.setSocketDescriptor(descriptor))
            return;
        if (!certPath_.isEmpty()) {
            QFile cert(certPath_), key(keyPath_);
            cert.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            socket.setLocalCertificate(QSslCertificate(cert.readAll()));
            socket.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            socket.startServerEncryption();
            // A failed handshake ends before anything is recorded, so received() shows no request
            // from a client that rejected the certificate.
            if (!socket.waitForEncrypted(5000))
                return;   // the client refused our certificate
        }
        HttpExchange exchange;
        if (!readRequest(socket, exchange))
            return;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the handler runs, so a client that has its answer, or waits for a
            // silent one, already finds its request in received().
            received_.push_back(exchange);
        }
        const HttpReply reply = handler_(exchange);
        if (reply.silent) {
            // Short waits let the loop notice both a client that hangs up and the server being
            // stopped.
            while (!stop_ && socket.state() == QAbstractSocket::ConnectedState)
                socket.waitForReadyRead(50);
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        // The length counts bytes, not characters: a UTF-8 "é" counts as 2.
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        for (const auto& [name, value] : reply.headers)
            out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n\r\n" + reply.body;
        socket.write(out);
        // Without an event loop, data leaves only during these waits; returning early would
        // destroy the socket with the reply unsent.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {}
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
    }

    // Headers and body share one limit of five seconds. Returns false when it runs out or the
    // client hangs up.
    static bool readRequest(QSslSocket& socket, HttpExchange& exchange)
    {
        QByteArray data;
        QDeadlineTimer deadline(5000);
        qsizetype headerEnd = -1;
        for (data = socket.readAll(); (headerEnd = data.indexOf("\r\n\r\n")) < 0; data += socket.readAll()) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        // value() gives an empty array for a missing part, so a malformed request line leaves
        // method or target empty.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        exchange.method = first.value(0);
        exchange.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                exchange.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        // A request without the header gives 0, so the loop below does not wait for a body.
        const qsizetype length = exchange.header("content-length").toLongLong();
        exchange.body = data.mid(headerEnd + 4);
        while (exchange.body.size() < length) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
                return false;
            exchange.body += socket.readAll();
        }
        return true;
    }

    Handler handler_;
    QString certPath_;
    QString keyPath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable started_;
    quint16 port_ = 0;
    bool failed_ = false;
    std::vector<HttpExchange> received_;
};

}  // namespace nettest
