/*
 * Wraps a message in its framing bytes, sends it over a connection opened for that one exchange,
 * and unwraps the reply.
 */
#include "platform/net/Mllp.h"

#include "platform/net/NetError.h"
#include "platform/net/TcpClient.h"

namespace net::mllp {

namespace {
// Both bytes together end a block, so a lone EndBlock inside a reply does not stop the read.
const QByteArray terminator = QByteArray(1, EndBlock) + CarriageReturn;
}

QByteArray frame(const QByteArray& message)
{
    return StartBlock + message + terminator;
}

QByteArray unframe(const QByteArray& block)
{
    const qsizetype start = block.indexOf(StartBlock);
    const qsizetype end = block.lastIndexOf(terminator);
    // A missing terminator gives -1, which end < start also catches. For VT "hi" FS CR, start is 0
    // and end is 3, so two bytes from position 1 are returned; bytes before VT are dropped.
    if (start < 0 || end < start)
        throw NetError(NetErrorKind::Protocol, QStringLiteral("A resposta HL7 não veio no formato esperado."));
    return block.mid(start + 1, end - start - 1);
}

QByteArray exchange(const Peer& peer, const QByteArray& message)
{
    TcpClient client;
    client.setConnectTimeout(peer.connectTimeoutMs);
    client.setReadTimeout(peer.replyTimeoutMs);
    client.connectTo(peer.host, peer.port);
    client.write(frame(message));
    const QByteArray reply = client.readUntil(terminator);
    client.disconnect();
    return unframe(reply);
}

}  // namespace net::mllp
