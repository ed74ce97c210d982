#include "janelas/Caminhada.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include "medida/BancoMedida.h"

namespace medida {

namespace {
namespace WS_UNIDADE {

const char* const kVariavel = "WS_JANELAS_CAMINHADA";
// A walk that takes longer than this is a fault of its own: the figure says so.
constexpr int kLimiteMs = 120000;

struct Fifos {
    int pedido = -1;
    int resposta = -1;
};

// Opened once for the process, read and write both so that neither end waits for the other
// to open.
Fifos& fifos()
{
    static Fifos f = [] {
        Fifos novas;
        const QDir pasta(qEnvironmentVariable(kVariavel));
        novas.pedido = ::open(QFile::encodeName(pasta.filePath(QStringLiteral("pedido"))).constData(), O_RDWR);
        novas.resposta =
            ::open(QFile::encodeName(pasta.filePath(QStringLiteral("resposta"))).constData(), O_RDWR | O_NONBLOCK);
        return novas;
    }();
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

bool CaminhadaPedida()
{
    return !qEnvironmentVariableIsEmpty(WS_UNIDADE::kVariavel);
}

Caminhada Caminha()
{
    Caminhada c;
    if (!CaminhadaPedida())
        return c;
    const WS_UNIDADE::Fifos& f = WS_UNIDADE::fifos();
    if (f.pedido < 0 || f.resposta < 0)
        return c;
    const QByteArray pedido = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    const auto inicio = std::chrono::steady_clock::now();
    if (::write(f.pedido, pedido.constData(), size_t(pedido.size())) != pedido.size())
        return c;
    // The walker's questions are answered by this event loop until its answer comes.
    QByteArray linha;
    QEventLoop laco;
    QSocketNotifier aviso(f.resposta, QSocketNotifier::Read);
    QObject::connect(&aviso, &QSocketNotifier::activated, &laco, [&] {
        char bloco[128];
        for (ssize_t n; (n = ::read(f.resposta, bloco, sizeof bloco)) > 0;)
            linha.append(bloco, n);
        if (linha.endsWith('\n'))
            laco.quit();
    });
    QTimer::singleShot(WS_UNIDADE::kLimiteMs, &laco, &QEventLoop::quit);
    laco.exec();
    const QList<QByteArray> campos = linha.trimmed().split(' ');
    if (campos.size() < 4)
        return c;
    // The walk's own time, from the walker's first question to the program until its last
    // answer: finding the program in the registry is the walker's business, not the window's.
    c.ms = std::min(campos[0].toDouble(), MsDesde(inicio));
    c.feita = true;
    c.procurados = campos[1].toInt();
    c.checados = campos[2].toInt();
    c.perguntados = campos[3].toInt();
    return c;
}

}  // namespace medida
