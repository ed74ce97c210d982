#include "billing/tiss/xTissRotinas.h"

#include "core/xRotinasDocumentos.h"
#include "platform/util/Windows1252.h"

#include <QHash>
#include <openssl/evp.h>

namespace {
namespace WS_UNIDADE {

bool fimDeTrim(QChar c)
{
    return c.unicode() <= ' ';
}

// Blanks and control characters off both ends, as the hash of the message has always done.
QString aparado(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && fimDeTrim(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && fimDeTrim(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString semEntidades(const QString& texto)
{
    static const QHash<QString, QChar> entidades = {
        {QStringLiteral("&amp;"), QLatin1Char('&')}, {QStringLiteral("&lt;"), QLatin1Char('<')},
        {QStringLiteral("&gt;"), QLatin1Char('>')},  {QStringLiteral("&quot;"), QLatin1Char('"')},
        {QStringLiteral("&apos;"), QLatin1Char('\'')}};
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&')) {
            const qsizetype fim = texto.indexOf(QLatin1Char(';'), i);
            if (fim > i && fim - i <= 5) {
                const auto it = entidades.constFind(texto.mid(i, fim - i + 1));
                if (it != entidades.constEnd()) {
                    saida += *it;
                    i = fim;
                    continue;
                }
            }
        }
        saida += texto.at(i);
    }
    return saida;
}

}  // namespace WS_UNIDADE
}  // namespace

bool cpfValido(const QString& cpf)
{
    return ValidaCPF(cpf);
}

bool cnpjValido(const QString& cnpj)
{
    // Fourteen equal digits agree with their check digits but are no company.
    return cnpj.size() == 14 && cnpj.count(cnpj.at(0)) != 14 && ValidaCNPJ(cnpj);
}

QString dataTISS(const QDate& data)
{
    // A date at or before the zero of the stored dates means none.
    if (!data.isValid() || data <= QDate(1899, 12, 30))
        return {};
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

QString horaTISS(const QTime& hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dataHoraTISS(const QDateTime& momento)
{
    if (!momento.isValid() || momento.date() <= QDate(1899, 12, 30))
        return {};
    // Three digits always: ".5" would read back as 500 milliseconds.
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString removeAcentos(const QString& texto)
{
    static const QString de = QStringLiteral("áàâäãéèêëíìîïóòôöõúùûüçÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇÑºª");
    static const QString para = QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUCNoa");
    if (texto.trimmed().isEmpty())
        return texto;
    QString saida = texto;
    for (QChar& c : saida) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return saida;
}

QString completaZeros(const QString& texto, int largura)
{
    return texto.size() >= largura ? texto : QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

QString codigoUFIBGE(const QString& uf)
{
    const QString normal = removeAcentos(uf.trimmed().toUpper());
    if (normal == QLatin1String("EX"))
        return QStringLiteral("98");
    QString codigo = normal;
    CodigoUF(normal, codigo);
    return codigo;
}

QString textoLogico(Tst_logico valor)
{
    switch (valor) {
    case boTrue:
        return QStringLiteral("true");
    case boFalse:
        return QStringLiteral("false");
    case boNone:
        break;
    }
    return {};
}

QString codificaBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString textoXML(const QString& valor)
{
    QString saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < valor.size() && valor.at(i + 1).isLowSurrogate()) {
            saida += c;
            saida += valor.at(++i);
            continue;
        }
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u == '&')
            saida += QStringLiteral("&amp;");
        else if (u == '<')
            saida += QStringLiteral("&lt;");
        else if (u == '>')
            saida += QStringLiteral("&gt;");
        else
            saida += c;
    }
    return saida;
}

QString conteudoHash(const QString& texto)
{
    using namespace WS_UNIDADE;
    const QString t = aparado(texto);
    bool dentroTag = false, aposInicio = false;
    QString coletado;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QChar(0) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('<')) {
            coletado = aparado(coletado);
            aposInicio = !(i + 1 < t.size() && t.at(i + 1) == QLatin1Char('/'));
            dentroTag = true;
        } else if (c == QLatin1Char('>')) {
            // The value of an element whose name ends in "hash" is not part of the hash.
            if (i < 4 || t.mid(i - 4, 5) != QLatin1String("hash>"))
                dentroTag = false;
        } else if (!dentroTag && !(c == QLatin1Char(' ') && !aposInicio)) {
            coletado += c;
        }
    }
    return semEntidades(coletado);
}

QString hashMD5(const QString& texto)
{
    const QByteArray bytes = util::toWindows1252(conteudoHash(texto));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &tamanho, EVP_md5(), nullptr);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toHex());
}

bool encodingUTF8(const QString& encoding)
{
    const QString e = encoding.trimmed().toUpper();
    return e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
}

QByteArray bytesTISS(const QString& texto, bool utf8)
{
    return utf8 ? texto.toUtf8() : util::toWindows1252(texto);
}

QString textoTISS(const QByteArray& bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : util::fromWindows1252(bytes);
}
