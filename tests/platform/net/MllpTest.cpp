/*
 * Checks MLLP framing on literals, then a full exchange with a Python peer, and finally the errors
 * of the TCP client beneath it. The peer writes the order it parsed into a temporary folder, from
 * which received() reads it back, so both directions are checked by a second implementation.
 */
#include "platform/net/Mllp.h"
#include "platform/net/NetError.h"
#include "platform/net/TcpClient.h"

#include "fixtures/net/PythonPeer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "fixtures/net/ErrorKind.h"

using namespace net;
using nettest::kindOf;

namespace {

// The tenth MSH field, 42, is the control id that the acknowledgement must repeat in its MSA
// segment.
const QByteArray order = "MSH|^~\\&|A|B|C|D|20260309140500||ORM^O01|42|P|2.3.1\r\n"
                         "PID|||7^^^ADT1\r\n";

QJsonObject received(const QTemporaryDir& dir)
{
    QFile file(QDir(dir.path()).filePath("order-1.json"));
    // A missing file gives an empty object, so the comparisons fail instead of the test crashing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

TEST(Mllp, framesWithVerticalTabAndFileSeparatorCarriageReturn)
{
    EXPECT_EQ(mllp::frame("MSH|x\r\n"), QByteArray("\x0bMSH|x\r\n\x1c\x0d"));
    EXPECT_EQ(mllp::unframe("\x0bMSA|AA\r\x1c\x0d"), "MSA|AA\r");
    EXPECT_EQ(kindOf([] { mllp::unframe("MSA|AA"); }), NetErrorKind::Protocol);
}

TEST(Mllp, aRealPeerParsesTheOrderAndAcknowledgesIt)
{
    QTemporaryDir out;
    nettest::PythonPeer peer(nettest::netTestScript("hl7_peer.py"), {"--out", out.path(), "--reply", "AA"});
    const QByteArray reply = mllp::exchange({"127.0.0.1", peer.port(), 2000, 5000}, order);

    const QList<QByteArray> segments = reply.split('\r');
    ASSERT_GE(segments.size(), 2);
    EXPECT_TRUE(segments[0].startsWith("MSH|"));
    EXPECT_TRUE(segments[1].startsWith("MSA|AA|42"));
    const QJsonObject got = received(out);
    EXPECT_EQ(got["raw"].toString().toLatin1(), order);
    // Segment 1 is PID, and index 0 of a segment is its name: "PID|||7^^^ADT1" has two empty
    // fields before index 3.
    EXPECT_EQ(got["segments"].toArray()[1].toArray()[3].toString(), "7^^^ADT1");
}

TEST(Mllp, aSilentPeerEndsInATimeOutWithinTheBound)
{
    QTemporaryDir out;
    nettest::PythonPeer peer(nettest::netTestScript("hl7_peer.py"), {"--out", out.path(), "--reply", "silent"});
    QElapsedTimer clock;
    // Started only after the peer reports ready, so Python's start-up time is not measured.
    clock.start();
    EXPECT_EQ(kindOf([&] { mllp::exchange({"127.0.0.1", peer.port(), 2000, 500}, order); }), NetErrorKind::Timeout);
    // Even the 2000 and 500 milliseconds passed above add up to 2500, below this bound.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(TcpClient, refusedAndUnknownPeersAreReported)
{
    quint16 closed;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // The probe closes at the end of the block, which leaves a port number with no listener.
        closed = probe.serverPort();
    }
    TcpClient client;
    client.setConnectTimeout(2000);
    EXPECT_EQ(kindOf([&] { client.connectTo("127.0.0.1", closed); }), NetErrorKind::ConnectionRefused);
    // The "invalid" top-level domain is reserved and never resolves.
    EXPECT_EQ(kindOf([&] { client.connectTo("host.invalid", 2575); }), NetErrorKind::HostNotFound);
    EXPECT_EQ(kindOf([&] { client.connectTo("", 2575); }), NetErrorKind::InvalidRequest);
    EXPECT_EQ(kindOf([&] { client.write("x"); }), NetErrorKind::ConnectionLost);
}
