/*
 * Carries label text to a printer. PortaEtiqueta turns a configured port into a destination,
 * encodes the text as Windows-1252 and hands the bytes to the installed ImpressoraEtiqueta, or to
 * the system one when none is installed. The system one writes to a device path or sends a raw
 * CUPS job; the other keeps its jobs in a list and, given a folder, in files. Printing sends the
 * text as it comes, so values must go through limpaValor before they are placed in a label.
 */
#include "platform/devices/ImpressoraEtiqueta.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>

#include "platform/devices/DeviceError.h"
#include "platform/util/IniFile.h"
#include "platform/util/Windows1252.h"

namespace devices {

namespace {
namespace WS_UNIDADE {

// Not owned: whoever installs a printer must keep it alive until it is replaced. Null means the
// system printer.
ImpressoraEtiqueta* instalada = nullptr;

void imprimeArquivo(const QString& caminho, const QByteArray& bytes, QIODevice::OpenMode modo)
{
    QFile f(caminho);
    if (!f.open(modo))
        throw DeviceError(QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(caminho, f.errorString()));
    // The flush is part of the check, because a buffered write can seem complete and fail only
    // when the data leaves the buffer.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw DeviceError(QStringLiteral("Falha ao escrever na impressora %1: %2").arg(caminho, f.errorString()));
}

void imprimeCups(const QString& fila, const QByteArray& bytes)
{
    const QByteArray nome = fila.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), "etiqueta", 0, nullptr);
    if (job <= 0)
        throw DeviceError(QStringLiteral("Não foi possível abrir a impressora %1: %2")
                              .arg(fila, QString::fromUtf8(cupsLastErrorString())));
    // The raw format has CUPS pass the printer's commands on unrendered. The steps run in order,
    // and the first to fail skips the rest.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, "etiqueta", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) != IPP_STATUS_OK) {
        // Read before the cancel, which can replace the last error.
        const QString motivo = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob(nome.constData(), job);
        throw DeviceError(QStringLiteral("Falha ao escrever na impressora %1: %2").arg(fila, motivo));
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void ImpressoraEtiquetaSistema::imprime(const QString& destino, const QByteArray& bytes)
{
    namespace d = WS_UNIDADE;
    if (destino.trimmed().isEmpty())
        throw DeviceError(QStringLiteral("Impressora de etiquetas não configurada"));
    // A leading slash decides: "/dev/usb/lp0" is written as a file, while "etiquetas" is taken as
    // a CUPS queue.
    if (destino.startsWith(QLatin1Char('/')))
        d::imprimeArquivo(destino, bytes, QIODevice::WriteOnly | QIODevice::Unbuffered);
    else
        d::imprimeCups(destino, bytes);
}

void ImpressoraEtiquetaArquivo::imprime(const QString& destino, const QByteArray& bytes)
{
    if (recusa)
        throw DeviceError(QStringLiteral("Não foi possível abrir a impressora %1").arg(destino));
    // The job is listed only after its file is written, so a failed write leaves no entry and its
    // number is used again. The first file is etiqueta-1.prn.
    Trabalho t{destino, bytes, {}};
    if (!pasta_.isEmpty()) {
        t.arquivo = QDir(pasta_).filePath(QStringLiteral("etiqueta-%1.prn").arg(trabalhos.size() + 1));
        WS_UNIDADE::imprimeArquivo(t.arquivo, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
    }
    trabalhos.push_back(std::move(t));
}

// LPT1 and LPT2 are recognised in any case and looked up in the configuration, which may be null:
// " lpt1 " without one gives "/dev/usb/lp0". Other names come back trimmed, with their case kept.
QString PortaEtiqueta::destino(const QString& porta, const util::IniFile* config)
{
    const QString p = porta.trimmed();
    const QString nome = p.toUpper();
    if (nome == QLatin1String("LPT1") || nome == QLatin1String("LPT2")) {
        const QString chave = nome.toLower();
        const QString padrao = nome == QLatin1String("LPT1") ? QStringLiteral("/dev/usb/lp0") : QStringLiteral("/dev/usb/lp1");
        const QString lido = config ? config->readString(QStringLiteral("impressao"), chave).trimmed() : QString();
        return lido.isEmpty() ? padrao : lido;
    }
    return p;
}

QString PortaEtiqueta::limpaValor(const QString& valor, LinguagemEtiqueta linguagem)
{
    QString limpo;
    limpo.reserve(valor.size());
    for (const QChar c : valor) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            continue;
        // Both characters start commands in ZPL, so "A^B~C" becomes "ABC"; for EPL2 they stay.
        if (linguagem == LinguagemEtiqueta::ZPL && (c == QLatin1Char('^') || c == QLatin1Char('~')))
            continue;
        // EPL2 reads a backslash inside quoted data as the escape of the next character:
        // one left at the end ("SILVA\") would swallow the closing quote. Doubling it
        // would not survive a value cut to its width after this, so it goes.
        if (linguagem == LinguagemEtiqueta::EPL2 && (c == QLatin1Char('"') || c == QLatin1Char('\\')))
            continue;
        limpo += c;
    }
    return limpo;
}

QByteArray PortaEtiqueta::codifica(const QString& texto)
{
    return util::toWindows1252(texto);
}

// The reference is good for the call at hand; after instala, another printer may be current.
ImpressoraEtiqueta& PortaEtiqueta::impressora()
{
    static ImpressoraEtiquetaSistema sistema;
    return WS_UNIDADE::instalada ? *WS_UNIDADE::instalada : sistema;
}

// Passing null brings the system printer back.
void PortaEtiqueta::instala(ImpressoraEtiqueta* impressora)
{
    WS_UNIDADE::instalada = impressora;
}

void PortaEtiqueta::imprime(const QString& destino, const QString& texto)
{
    impressora().imprime(destino, codifica(texto));
}

}  // namespace devices
