/*
 * Builds the text lines of TISS and SIB messages. The prefixed and unprefixed functions share two
 * private builders, one for whole elements and one for single tags. No line carries its own line
 * end; linhas puts CR LF between them when a group is joined.
 */
#include "billing/tiss/xTissEscrita.h"

#include "billing/tiss/xTissGuias.h"
#include "billing/tiss/xTissRotinas.h"
#include "platform/util/Windows1252.h"

namespace tissEscrita {

QString recuo(int n)
{
    return QString(n, QLatin1Char(' '));
}

namespace {

// A month's batch writes some hundred thousand elements: each is built in one buffer.
QString simples(int n, const QString& prefixo, const QString& nome, const QString& valor)
{
    // Converted first, so that the reservation below counts the text as it will be written.
    const QString texto = textoXML(valor);
    QString linha;
    // The 5 stands for "<", ">", "</" and ">". At n = 2, registroANS with "123456" takes 2 + 2 *
    // (4 + 11) + 6 + 5 = 43 characters, exactly the line's length.
    linha.reserve(n + 2 * (prefixo.size() + nome.size()) + texto.size() + 5);
    // Sets the length to n as well as the content, so it has to precede the appends.
    linha.fill(QLatin1Char(' '), n);
    linha.append(QLatin1Char('<')).append(prefixo).append(nome).append(QLatin1Char('>')).append(texto);
    linha.append(QLatin1String("</")).append(prefixo).append(nome).append(QLatin1Char('>'));
    return linha;
}

// The caller's inicio carries the bracket, the slash and the prefix, so one routine serves opening
// and closing tags.
QString tag(int n, const QString& inicio, const QString& nome)
{
    QString linha;
    linha.reserve(n + inicio.size() + nome.size() + 1);
    linha.fill(QLatin1Char(' '), n);
    return linha.append(inicio).append(nome).append(QLatin1Char('>'));
}

const QString kPrefixo = QStringLiteral("ans:");

}  // namespace

QString elemento(int n, const QString& nome, const QString& valor)
{
    return simples(n, kPrefixo, nome, valor);
}

QString abre(int n, const QString& nome)
{
    return tag(n, QStringLiteral("<ans:"), nome);
}

QString fecha(int n, const QString& nome)
{
    return tag(n, QStringLiteral("</ans:"), nome);
}

QString elementoSIB(int n, const QString& nome, const QString& valor)
{
    return simples(n, QString(), nome, valor);
}

QString abreSIB(int n, const QString& nome)
{
    return tag(n, QStringLiteral("<"), nome);
}

QString fechaSIB(int n, const QString& nome)
{
    return tag(n, QStringLiteral("</"), nome);
}

QString maiusculo(const QString& valor)
{
    return removeAcentos(valor).trimmed().toUpper();
}

// Blanks must go before encoding, as they cannot be trimmed afterwards. The single-byte set
// matters: "aço" is three bytes and gives "Yedv", while UTF-8 would give four bytes and another
// text.
QString base64TISS(const QString& valor)
{
    return codificaBase64(util::toWindows1252(valor.trimmed()));
}

QString grupoContratado(int n, const QString& nome, const TcontratadoDados& dados)
{
    return linhas({abre(n, nome), linhaDoModelo(n + 2, dados.getIdentificacaoContratado()),
                   elemento(n + 2, QStringLiteral("nomeContratado"), maiusculo(dados.nomeContratado)), fecha(n, nome)});
}

QString linhaDoModelo(int n, const QString& linha)
{
    QString texto = linha;
    // Left in place, the ending would double with the one from linhas and produce a blank line.
    if (texto.endsWith(QStringLiteral("\r\n")))
        texto.chop(2);   // the getter's own line end; the join adds it back
    return recuo(n) + texto;
}

// Separates only: the last line gets no CR LF, and an empty list gives an empty text.
QString linhas(const QStringList& partes)
{
    return partes.join(QStringLiteral("\r\n"));
}

// Tests the value as received, so one made only of blanks is still written unless the caller trims
// it.
void elementoSeHouver(QStringList& destino, int n, const QString& nome, const QString& valor)
{
    if (!valor.isEmpty())
        destino << elemento(n, nome, valor);
}

void dataSeHouver(QStringList& destino, int n, const QString& nome, const QDate& data)
{
    if (dataInformada(data))
        destino << elemento(n, nome, dataTISS(data));
}

}  // namespace tissEscrita
