// A blocking TCP client for the main thread (HL7 worklist, call panel): every wait is
// bounded, failures raise NetError in Portuguese naming host and port.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTcpSocket;

namespace net {

class TcpClient {
public:
    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void setConnectTimeout(int ms) { connectTimeoutMs_ = ms; }
    void setReadTimeout(int ms) { readTimeoutMs_ = ms; }
    void setMaxReply(qsizetype bytes) { maxReply_ = bytes; }

    void connectTo(const QString& host, quint16 port);
    bool connected() const;
    void write(const QByteArray& data);
    // Reads until the terminator has arrived and returns everything up to and including
    // it; bytes after it stay for the next read. Raises on time-out or a closed peer.
    QByteArray readUntil(const QByteArray& terminator);
    void disconnect();

private:
    [[noreturn]] void fail(const QString& what) const;
    QString peer() const;

    std::unique_ptr<QTcpSocket> socket_;
    QString host_;
    quint16 port_ = 0;
    QByteArray pending_;
    int connectTimeoutMs_ = 5000;
    int readTimeoutMs_ = 10000;
    qsizetype maxReply_ = 16 * 1024 * 1024;
};

}  // namespace net
