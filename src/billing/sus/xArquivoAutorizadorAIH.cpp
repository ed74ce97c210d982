/*
 * Turns the authorizer's raw bytes into text lines and its eight-digit dates into QDate values;
 * cutting the fields out of a line is left to LinhaAutorizador.
 */
#include "billing/sus/xArquivoAutorizadorAIH.h"

#include <QStringConverter>

#include "platform/util/Windows1252.h"

namespace aih {

QStringList LinhasDoArquivo(const QByteArray& bytes)
{
    QString texto;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        texto = decoder(bytes);
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
    } else {
        texto = util::fromWindows1252(bytes);
    }
    // CR LF must go first; replacing CR alone before it would turn each pair into two line ends.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

std::optional<QDate> DataAAAAMMDD(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyyMMdd"));
    // Blank or impossible dates such as "20230231" give nothing.
    if (!d.isValid() || texto.trimmed().size() != 8)
        return std::nullopt;
    return d;
}

}  // namespace aih
