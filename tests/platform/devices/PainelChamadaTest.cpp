// The call panel's messages as bytes on a loopback panel.
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "platform/devices/PainelChamada.h"

namespace {

// A panel on loopback that keeps everything one connection carried until it closed.
struct PainelLoopback {
    QTcpServer servidor;
    // No port is given, so the system picks a free one and porta() reports it; tests then never
    // compete for a fixed number.
    PainelLoopback() { servidor.listen(QHostAddress::LocalHost); }
    quint16 porta() const { return servidor.serverPort(); }
    // Collects one connection's bytes until the sender closes it. It waits up to 2 seconds for a
    // connection and 1 second for each further piece, and returns a marker text if nobody
    // connects, so that a comparison fails with a readable value.
    QByteArray recebido()
    {
        if (!servidor.hasPendingConnections() && !servidor.waitForNewConnection(2000))
            return "<nenhuma conexão>";
        QTcpSocket* s = servidor.nextPendingConnection();
        QByteArray tudo;
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(1000))
            tudo += s->readAll();
        // Bytes can still sit in the socket's buffer when the state leaves connected and the loop
        // ends; this read picks them up.
        tudo += s->readAll();
        delete s;
        return tudo;
    }
};

TEST(PainelChamada, theThreeMessagesAreTheTextsWindows1252BytesWithNothingAround)
{
    using devices::ProtocoloPainelChamada;
    // The accented letter is the single byte C9. In the last case the literal is split after it,
    // because D and E are hexadecimal digits and would otherwise be taken into the escape.
    const struct {
        QByteArray mensagem;
        QByteArray bytes;
    } casos[] = {
        {ProtocoloPainelChamada::Consultorio("12", QStringLiteral("JOSÉ")), QByteArray("MD*12JOS\xC9")},
        {ProtocoloPainelChamada::Sala(QStringLiteral("ANA"), QStringLiteral("SALA 2")), QByteArray("ANA;SALA 2")},
        {ProtocoloPainelChamada::ClassificacaoRisco(QStringLiteral("ÉDER")), QByteArray("CR*\xC9" "DER")},
    };
    for (const auto& c : casos) {
        // A new panel for each case, as recebido() takes one connection.
        PainelLoopback painel;
        devices::PainelChamadaTcp tcp;
        ASSERT_TRUE(tcp.envia(QStringLiteral("127.0.0.1"), painel.porta(), c.mensagem));
        EXPECT_EQ(painel.recebido(), c.bytes);
    }
}

TEST(PainelChamada, aPanelThatIsNotListeningIsReportedAsNotReached)
{
    quint16 porta = 0;
    {
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost);
        // The port number was just in use by a listener that closes with this block, so nobody is
        // expected to answer on it.
        porta = livre.serverPort();
    }
    devices::PainelChamadaTcp tcp;
    EXPECT_FALSE(tcp.envia(QStringLiteral("127.0.0.1"), porta, "MD*1ANA"));
}

TEST(PainelChamada, theInstalledPanelTakesEveryMessageUntilTakenAway)
{
    devices::PainelChamadaSimulado simulado;
    devices::ProtocoloPainelChamada::instala(&simulado);
    EXPECT_TRUE(devices::ProtocoloPainelChamada::envia("127.0.0.1", 2411, "MD*1ANA"));
    // From here the double reports failure and does not record the message, so one message remains
    // below.
    simulado.recusa = true;
    EXPECT_FALSE(devices::ProtocoloPainelChamada::envia("127.0.0.1", 2411, "MD*1BIA"));
    devices::ProtocoloPainelChamada::instala(nullptr);
    ASSERT_EQ(simulado.mensagens.size(), 1u);
    EXPECT_EQ(simulado.mensagens[0].bytes, "MD*1ANA");
    EXPECT_EQ(simulado.mensagens[0].porta, 2411);
    // Taking the double away brings back another panel object, not a null one.
    EXPECT_NE(&devices::ProtocoloPainelChamada::painel(), &simulado);
}

}  // namespace
