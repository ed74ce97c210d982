/*
 * Runs a TCP conversation in blocking steps on a QTcpSocket: connectTo first, then write and
 * readUntil as often as needed, then disconnect. Received bytes collect in pending_, from which
 * readUntil cuts one reply at a time, so what arrives beyond a reply serves the next call.
 * connectTo records host and port before anything can fail, because the error texts name them.
 */
#include "platform/net/TcpClient.h"

#include "platform/net/NetError.h"
#include "platform/net/WaitCursor.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace net {

TcpClient::TcpClient() : socket_(std::make_unique<QTcpSocket>()) {}

TcpClient::~TcpClient()
{
    // Drops the connection at once, without waiting for unsent bytes; disconnect() is the orderly
    // way.
    socket_->abort();
}

QString TcpClient::peer() const
{
    return QStringLiteral("%1:%2").arg(host_).arg(port_);
}

// Translates the socket's last error into a NetError, so it belongs directly after the failed
// call. The phrase in `what` is used only by the time-out text, as in "Tempo esgotado ao conectar
// ao servidor host:port.". Each case throws, as [[noreturn]] requires.
void TcpClient::fail(const QString& what) const
{
    switch (socket_->error()) {
    case QAbstractSocket::HostNotFoundError:
        throw NetError(NetErrorKind::HostNotFound, QStringLiteral("Servidor não encontrado: %1.").arg(host_));
    case QAbstractSocket::ConnectionRefusedError:
        throw NetError(NetErrorKind::ConnectionRefused,
                       QStringLiteral("O servidor %1 recusou a conexão.").arg(peer()));
    case QAbstractSocket::SocketTimeoutError:
        throw NetError(NetErrorKind::Timeout, QStringLiteral("Tempo esgotado %1 %2.").arg(what, peer()));
    case QAbstractSocket::RemoteHostClosedError:
        throw NetError(NetErrorKind::ConnectionLost,
                       QStringLiteral("O servidor %1 encerrou a conexão.").arg(peer()));
    default:
        throw NetError(NetErrorKind::ConnectionLost,
                       QStringLiteral("Falha na comunicação com o servidor %1.\rDetalhe: %2")
                           .arg(peer(), socket_->errorString()));
    }
}

void TcpClient::connectTo(const QString& host, quint16 port)
{
    host_ = host.trimmed();
    port_ = port;
    // Bytes left from an earlier connection must not be taken for a reply on the new one.
    pending_.clear();
    if (host_.isEmpty() || port == 0)
        throw NetError(NetErrorKind::InvalidRequest,
                       QStringLiteral("Servidor ou porta não informados (%1).").arg(peer()));
    WaitCursor cursor;
    // Ends any earlier connection, since connectToHost needs an unconnected socket.
    socket_->abort();
    socket_->connectToHost(host_, port_);
    if (!socket_->waitForConnected(connectTimeoutMs_))
        fail(QStringLiteral("ao conectar ao servidor"));
}

bool TcpClient::connected() const
{
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpClient::write(const QByteArray& data)
{
    if (!connected())
        throw NetError(NetErrorKind::ConnectionLost,
                       QStringLiteral("Não há conexão com o servidor %1.").arg(peer()));
    WaitCursor cursor;
    // Sending has no limit of its own: the read time-out bounds the whole write.
    QDeadlineTimer deadline(readTimeoutMs_);
    // This only queues the data in the socket's buffer; the loop below waits until it has been
    // handed to the system.
    if (socket_->write(data) != data.size())
        fail(QStringLiteral("ao enviar ao servidor"));
    while (socket_->bytesToWrite() > 0) {
        // Passing the remaining time makes all waits share one limit instead of starting it anew
        // each time.
        if (deadline.hasExpired() || !socket_->waitForBytesWritten(int(deadline.remainingTime())))
            fail(QStringLiteral("ao enviar ao servidor"));
    }
}

QByteArray TcpClient::readUntil(const QByteArray& terminator)
{
    WaitCursor cursor;
    QDeadlineTimer deadline(readTimeoutMs_);
    for (;;) {
        // Received data is searched before size, time and state are checked, so a reply that
        // arrived just before the peer closed is still returned. Searching all of pending_ also
        // finds a terminator split between two reads.
        pending_ += socket_->readAll();
        const qsizetype at = pending_.indexOf(terminator);
        if (at >= 0) {
            // With terminator "\r\n" and "OK\r\nNE" pending, at is 2: "OK\r\n" is returned and
            // "NE" stays.
            const QByteArray reply = pending_.left(at + terminator.size());
            pending_.remove(0, reply.size());
            return reply;
        }
        // Stops a peer that keeps sending without a terminator from filling memory.
        if (pending_.size() > maxReply_)
            throw NetError(NetErrorKind::Protocol,
                           QStringLiteral("A resposta do servidor %1 é grande demais.").arg(peer()));
        if (deadline.hasExpired())
            throw NetError(NetErrorKind::Timeout,
                           QStringLiteral("Tempo esgotado esperando a resposta do servidor %1.").arg(peer()));
        if (socket_->state() != QAbstractSocket::ConnectedState)
            throw NetError(NetErrorKind::ConnectionLost,
                           QStringLiteral("O servidor %1 encerrou a conexão sem responder.").arg(peer()));
        // The result is not needed, as the next turn examines data, time and state again. The
        // minimum of 1 keeps the argument positive, because Qt takes -1 as no time-out.
        socket_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

void TcpClient::disconnect()
{
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    socket_->disconnectFromHost();
    // With nothing left to send the socket may already be closed, and waiting on an unconnected
    // socket is an error in Qt.
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->waitForDisconnected(1000);
    // Ends the connection by force if the peer did not finish closing within the second.
    socket_->abort();
}

}  // namespace net
