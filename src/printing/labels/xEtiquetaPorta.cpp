/*
 * Collects the text of a raw label job in memory and sends it in one piece when the job is closed.
 * The port name is turned into a device or queue at that moment, not when the job is created.
 * Around this sit the lookups that read port names from the settings, and the builders of EPL2
 * command strings whose results are passed to escreveLinha.
 */
#include "printing/labels/xEtiquetaPorta.h"

#include <QFileInfo>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

const QString kFimLinha = QStringLiteral("\r\n");

}  // namespace WS_UNIDADE
}  // namespace

EtiquetaPorta::EtiquetaPorta(QString porta) : porta_(std::move(porta)) {}

EtiquetaPorta::~EtiquetaPorta()
{
    if (!aberta_)
        return;
    // An exception must not leave a destructor: if one escaped here, the program would terminate.
    try {
        fecha();
    } catch (...) {
        // The operation that left the job open already stopped on its own error.
    }
}

void EtiquetaPorta::escreveLinha(const QString& texto)
{
    texto_ += texto + WS_UNIDADE::kFimLinha;
}

void EtiquetaPorta::fecha()
{
    // Cleared before sending, so that when destino or imprime throws, the destructor doesn't try
    // the same job again. The text stays in the buffer and the flag isn't tested, so call this
    // once per job.
    aberta_ = false;
    devices::PortaEtiqueta::imprime(destino(porta_, IniConfig), texto_);
}

QString EtiquetaPorta::destino(const QString& porta, const util::IniFile* config)
{
    QString d;
    if (porta.trimmed().compare(QLatin1String("LPT3"), Qt::CaseInsensitive) == 0) {
        // Without a configuration, or with a blank key, the path falls back to the default below.
        d = config ? config->readString(QStringLiteral("impressao"), QStringLiteral("lpt3")).trimmed() : QString();
        if (d.isEmpty())
            d = QStringLiteral("/dev/usb/lp2");
    } else {
        d = devices::PortaEtiqueta::destino(porta, config);
    }
    // The check covers both branches but only absolute paths: a queue name passes, and so does a
    // path that doesn't exist.
    const QFileInfo info(d);
    if (d.startsWith(QLatin1Char('/')) && info.exists() && info.isFile())
        throw devices::DeviceError(QStringLiteral("Não foi possível abrir a impressora %1: não é um dispositivo").arg(d));
    return d;
}

void EtiquetaPorta::imprime(const QString& porta, const QStringList& linhas)
{
    EtiquetaPorta job(porta);
    for (const QString& l : linhas)
        job.escreveLinha(l);
    // Closed explicitly so that a device error reaches the caller; left to the destructor, it
    // would be swallowed.
    job.fecha();
}

namespace PortasEtiqueta {

QString portprint()
{
    return util::readString(IniUser, "impressao", "portprint", QStringLiteral("LPT1"));
}

QString portprint2(const QString& padrao)
{
    return util::readString(IniUser, "impressao", "portprint2", padrao);
}

QString gt420t()
{
    // The empty default lets a missing key be told apart from a set one, so that LPT2 replaces it
    // here instead of the LPT1 of portprint().
    const QString p = util::readString(IniUser, "impressao", "portprint", QString());
    return p.trimmed().isEmpty() ? QStringLiteral("LPT2") : p;
}

QString tlp2844()
{
    QString p;
    BuscaParametro(QStringLiteral("portaPadraoTLP2844"), p);
    return p.trimmed().isEmpty() || p.trimmed().compare(QLatin1String("LPT1"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("LPT1")
               : p.trimmed();
}

int esquerda()
{
    // Text that is not a whole number gives 0, because toInt returns 0 on failure.
    return util::readString(IniUser, "etiquetacodbarralab", "esquerda", QStringLiteral("0")).trimmed().toInt();
}

QString modo()
{
    return util::readString(IniUser, "impressao", "modo", QString()).trimmed();
}

}  // namespace PortasEtiqueta

namespace epl {

QString comando(const QString& texto)
{
    // The text goes out as given; cleaning of data is done in texto() and barra(), not here.
    return texto + WS_UNIDADE::kFimLinha;
}

QString texto(int x, int y, int rotacao, int fonte, const QString& dado)
{
    // The data is filled in last, so a "%1" inside it can't be taken for a placeholder. Position
    // 12,65 with rotation 0, font 3 and ANA gives A12,65,0,3,1,1,N,"ANA".
    return comando(QStringLiteral("A%1,%2,%3,%4,1,1,N,\"%5\"")
                       .arg(x)
                       .arg(y)
                       .arg(rotacao)
                       .arg(fonte)
                       .arg(devices::PortaEtiqueta::limpaValor(dado, devices::LinguagemEtiqueta::EPL2)));
}

QString barra(int x, int y, int rotacao, int tipo, int estreita, int larga, int altura, const QString& dado)
{
    return comando(QStringLiteral("B%1,%2,%3,%4,%5,%6,%7,N,\"%8\"")
                       .arg(x)
                       .arg(y)
                       .arg(rotacao)
                       .arg(tipo)
                       .arg(estreita)
                       .arg(larga)
                       .arg(altura)
                       .arg(devices::PortaEtiqueta::limpaValor(dado, devices::LinguagemEtiqueta::EPL2)));
}

}  // namespace epl
