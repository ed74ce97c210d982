#include "billing/tiss/xTissRotinas.h"

#include "billing/tiss/xTissHash.h"
#include "core/xRotinasDocumentos.h"
#include "platform/util/Windows1252.h"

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
        if (c.unicode() < 0x80)
            continue;   // the letters folded are all above ASCII
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return saida;
}

QString completaZeros(const QString& texto, int largura)
{
    // An empty value stays empty: zeros would invent a registration the schema then takes.
    if (texto.isEmpty())
        return texto;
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
    // Most values are plain letters and digits: they go as they are, uncopied.
    bool simples = true;
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == '&' || u == '<' || u == '>' || u >= 0xD800) {
            simples = false;
            break;
        }
    }
    if (simples)
        return valor;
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
        // Control characters stay, for the writer to refuse with their field.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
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
    HashTISS hash(true);
    hash.acrescenta(texto);
    return hash.conteudo();
}

QString hashMD5(const QString& texto)
{
    HashTISS hash;
    hash.acrescenta(texto);
    return hash.resultado();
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
