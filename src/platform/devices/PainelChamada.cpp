/*
 * Sends call messages to a display over TCP and builds their bytes. A sender forms a message, then
 * the static envia passes it to whichever panel painel() selects, the installed one or a shared
 * TCP one. The installed pointer is process-wide and not owned here, so whoever installs a panel
 * must put null back before destroying it.
 */
#include "platform/devices/PainelChamada.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include "platform/util/Windows1252.h"

namespace devices {

namespace {
namespace WS_UNIDADE {
PainelChamada* instalado = nullptr;
}  // namespace WS_UNIDADE
}  // namespace

bool PainelChamadaTcp::envia(const QString& endereco, quint16 porta, const QByteArray& bytes)
{
    // One deadline covers connecting and writing: if the connection takes 1500 ms, 500 remain for
    // the bytes.
    QDeadlineTimer prazo(ProtocoloPainelChamada::kPrazoMs);
    QTcpSocket socket;
    socket.connectToHost(endereco, porta);
    if (!socket.waitForConnected(int(prazo.remainingTime())))
        return false;
    qint64 escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = socket.write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n < 0)
            return false;
        escritos += n;
    }
    while (socket.bytesToWrite() > 0)
        if (prazo.hasExpired() || !socket.waitForBytesWritten(int(prazo.remainingTime())))
            return false;
    // Nothing is left in the socket's own buffer here; if the disconnect has not finished at once,
    // abort ends it without a further wait.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.abort();
    return true;
}

bool PainelChamadaSimulado::envia(const QString& endereco, quint16 porta, const QByteArray& bytes)
{
    if (recusa)
        return false;
    mensagens.push_back({endereco, porta, bytes});
    return true;
}

QByteArray ProtocoloPainelChamada::Consultorio(const QString& consultorio, const QString& nome)
{
    // No separator follows the office: "3" and "ANA" give "MD*3ANA".
    return util::toWindows1252(QStringLiteral("MD*") + consultorio + nome);
}

QByteArray ProtocoloPainelChamada::Sala(const QString& nome, const QString& sala)
{
    return util::toWindows1252(nome + QLatin1Char(';') + sala);
}

QByteArray ProtocoloPainelChamada::ClassificacaoRisco(const QString& nome)
{
    return util::toWindows1252(QStringLiteral("CR*") + nome);
}

PainelChamada& ProtocoloPainelChamada::painel()
{
    static PainelChamadaTcp tcp;
    return WS_UNIDADE::instalado ? *WS_UNIDADE::instalado : tcp;
}

void ProtocoloPainelChamada::instala(PainelChamada* painel)
{
    WS_UNIDADE::instalado = painel;
}

}  // namespace devices
