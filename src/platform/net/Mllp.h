// Minimal lower-layer protocol framing of HL7 v2: VT, message, FS CR; one message out
// and one reply back over a fresh connection.
#pragma once

#include <QByteArray>
#include <QString>

namespace net::mllp {

inline constexpr char StartBlock = '\x0b';
inline constexpr char EndBlock = '\x1c';
inline constexpr char CarriageReturn = '\x0d';

QByteArray frame(const QByteArray& message);
// The message inside a block; NetError(Protocol) when the block is not framed.
QByteArray unframe(const QByteArray& block);

struct Peer {
    QString host;
    quint16 port = 0;
    int connectTimeoutMs = 5000;
    int replyTimeoutMs = 10000;
};

// Connects, sends the framed message, waits (bounded) for one framed reply, disconnects
// and returns the reply without its frame. Raises NetError on any failure.
QByteArray exchange(const Peer& peer, const QByteArray& message);

}  // namespace net::mllp
