/*
 * Pads, strips, masks and searches text, with no state beyond constant tables. The masks and
 * printed formats return input of an unexpected length unchanged or trimmed and report no error,
 * so a caller cannot tell from the result that the format did not apply. Several functions build
 * on others: the phone, CNPJ and CPF formats on SoDigitos, and PadraoLikeContem on
 * TextoLiteralLike. Those with an output parameter overwrite it in every case, so no earlier value
 * survives a failed search.
 */
#include "core/xRotinasTexto.h"

#include <QStringList>
#include <nlohmann/json.hpp>

#include "platform/richtext/PlainText.h"

QString CompletaEsquerda(const QString& texto, const QString& preenchimento, int largura)
{
    if (largura <= 0)
        return {};
    QString resultado = texto;
    // An empty padding would never lengthen the text and the loop would not end. "7" with "0" and
    // width 3 gives "007"; text that is already too long loses its right end in the cut below.
    if (!preenchimento.isEmpty())
        while (resultado.size() < largura)
            resultado.prepend(preenchimento);
    return resultado.left(largura);
}

QString CompletaDireita(const QString& texto, int largura)
{
    // The guard is needed because QString::left returns the whole string for a negative length.
    if (largura <= 0)
        return {};
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString AlinhaDireita(const QString& texto, int largura)
{
    // Only pads: a text longer than the width stays whole, unlike in CompletaDireita.
    return texto.trimmed().rightJustified(largura, QLatin1Char(' '));
}

QString Replica(const QString& texto, int vezes)
{
    return vezes > 0 ? texto.repeated(vezes) : QString();
}

QString ZerosEsquerda(qint64 numero, int digitos)
{
    // The sign is not counted in the width: -5 with 3 digits gives "-005".
    const QString digitosTexto = QString::number(numero < 0 ? -numero : numero).rightJustified(digitos, QLatin1Char('0'));
    return numero < 0 ? QLatin1Char('-') + digitosTexto : digitosTexto;
}

QString FormataNumeroZeros(int largura, double numero)
{
    // Rounding happens at the first decimal, which is then cut off: 7.5 with width 3 gives "007",
    // while 9.96 becomes "10.0" and so "10".
    QString texto = QString::number(numero, 'f', 1);
    texto.chop(2);   // the decimal separator and the decimal digit
    return texto.rightJustified(largura, QLatin1Char('0'));
}

QString TiraCaractere(const QString& texto, const QString& caractere)
{
    QString resultado = texto;
    if (!caractere.isEmpty())
        resultado.remove(caractere.front());
    return resultado;
}

QString TiraEspacos(const QString& texto) { return TiraCaractere(texto, QStringLiteral(" ")); }

QString SoDigitos(const QString& texto)
{
    QString d;
    // Compares with the ASCII digits because QChar::isDigit would also accept the digits of other
    // scripts.
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

QString TiraEComercial(const QString& texto) { return TiraCaractere(texto, QStringLiteral("&")); }

QString TiraAtalho(const QString& texto)
{
    // Removes just the last ampersand, so "P&&D" becomes "P&D"; TiraEComercial removes them all.
    const int e = texto.lastIndexOf(QLatin1Char('&'));
    return e < 0 ? texto : texto.left(e) + texto.mid(e + 1);
}

QString TiraAspas(const QString& texto)
{
    QString resultado = texto;
    resultado.replace(QLatin1Char('"'), QLatin1Char(' '));
    resultado.replace(QLatin1Char('\''), QLatin1Char(' '));
    return resultado;
}

QString TiraAcentos(const QString& texto)
{
    // Each character of `com` is replaced by the one at the same position in `sem`, so both
    // strings must keep the same length and order. The last three pairs turn ª into a, º into o
    // and the apostrophe into a space.
    static const QString com = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûüªº'");
    static const QString sem = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuuao ");
    QString resultado = texto;
    for (QChar& c : resultado) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
    }
    return resultado;
}

QString DobraAspas(const QString& texto)
{
    QString resultado = texto;
    return resultado.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString TrocaPrimeiro(const QString& texto, const QString& procura, const QString& troca)
{
    // An empty search text would match at position 0 and put `troca` in front of the text.
    if (procura.isEmpty())
        return texto;
    const qsizetype i = texto.indexOf(procura);
    if (i < 0)
        return texto;
    return texto.left(i) + troca + texto.mid(i + procura.size());
}

// Replaces the first occurrence only: "a-b-a" with "a" to "x" gives "x-b-a".
QString TrocaTexto(const QString& texto, const QString& procura, const QString& troca)
{
    return TrocaPrimeiro(texto, procura, troca);
}

QString MascaraCodAmb(const QString& CodigoAmb)
{
    const char* mascara = nullptr;
    // Each mask has exactly as many 9s as its case has characters, which keeps `proximo` inside
    // the code; a new mask must do the same. "10101012" becomes "10.10.101-2".
    switch (CodigoAmb.size()) {
    case 8: mascara = "99.99.999-9"; break;
    case 9: mascara = "9.99.99.999-9"; break;
    case 10: mascara = "99.99.99.999-9"; break;
    default: return CodigoAmb;
    }
    QString resultado;
    int proximo = 0;
    for (const char* m = mascara; *m; ++m)
        resultado += *m == '9' ? CodigoAmb.at(proximo++) : QLatin1Char(*m);
    return resultado;
}

QString MascaraCodigo8(const QString& codigo)
{
    return codigo.size() == 8 ? MascaraCodAmb(codigo) : codigo;
}

QString TextoLiteralLike(const QString& texto)
{
    QString s;
    s.reserve(texto.size());
    for (const QChar c : texto) {
        // The backslash is escaped along with the wildcards, so "5%" becomes "5\%". This works in
        // a LIKE whose escape character is the backslash.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            s += QLatin1Char('\\');
        s += c;
    }
    return s;
}

QString PadraoLikeContem(const QString& texto)
{
    return QStringLiteral("%") + TextoLiteralLike(texto) + QStringLiteral("%");
}

QString RemoveTagsHTML(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto.at(i) == QLatin1Char('<')) {
            // A "<" with no ">" after it is kept as text, so "peso < 5" passes unchanged.
            const qsizetype fim = texto.indexOf(QLatin1Char('>'), i);
            if (fim >= 0) {
                i = fim + 1;
                continue;
            }
        }
        resultado += texto.at(i++);
    }
    resultado.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    resultado.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    // The ampersand is decoded last: "&amp;quot;" ends as "&quot;" and is not decoded a second
    // time.
    resultado.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return resultado.trimmed();
}

QString Esquerda(const QString& texto, int n) { return n > 0 ? texto.left(n) : QString(); }

// Positions count from 1: "abcdef" from 3 gives "cdef".
QString CopiaDesde(const QString& texto, int desde) { return desde <= 1 ? texto : texto.mid(desde - 1); }

QString SeTexto(bool condicao, const QString& a, const QString& b) { return condicao ? a : b; }

void TextoEntre(const QString& memo, const QString& inicio, const QString& fim, QString& texto)
{
    texto.clear();
    if (inicio.isEmpty() || fim.isEmpty() || inicio == fim)
        return;
    // Both marks are searched from the start of the memo, so a first `fim` that stands before the
    // end of `inicio` leaves the result empty. In "x[abc]" the marks are at 1 and 5, and the text
    // is the 3 characters from position 2.
    const qsizetype a = memo.indexOf(inicio);
    const qsizetype b = memo.indexOf(fim);
    if (a < 0 || b < 0)
        return;
    const qsizetype desde = a + inicio.size();
    if (b > desde)
        texto = memo.mid(desde, b - desde);
}

namespace {

using Json = nlohmann::ordered_json;

// An object's own keys are tried before its children, so searching "id" in {"a":{"id":1},"id":2}
// finds 2. Children are visited in document order, which ordered_json keeps. The pointer leads
// into the document and is valid only while that lives.
const Json* procuraChave(const Json& no, const std::string& chave)
{
    if (no.is_object()) {
        if (auto it = no.find(chave); it != no.end())
            return &*it;
        for (const auto& [nome, filho] : no.items())
            if (const Json* achado = procuraChave(filho, chave))
                return achado;
    } else if (no.is_array()) {
        for (const auto& filho : no)
            if (const Json* achado = procuraChave(filho, chave))
                return achado;
    }
    return nullptr;
}

}  // namespace

bool ValorJSON(const QString& json, const QString& chave, QString& valor)
{
    valor.clear();
    // The last argument turns parse exceptions off; invalid text gives a discarded value, tested
    // next.
    const Json documento = Json::parse(json.toStdString(), nullptr, false);
    if (documento.is_discarded())
        return false;
    const Json* achado = procuraChave(documento, chave.toStdString());
    if (!achado)
        return false;
    // Strings come without their quotes, other values as JSON text, such as 12.5 or true. A null
    // leaves `valor` empty but still returns true, so the result tells a null from a missing key.
    if (achado->is_string())
        valor = QString::fromStdString(achado->get<std::string>());
    else if (!achado->is_null())
        valor = QString::fromStdString(achado->dump());
    return true;
}

QString TextoRichEdit(const QByteArray& richText, bool achatar)
{
    QString texto = richtext::plainTextOfRtf(richText, u"\r\n");
    if (!achatar)
        return texto;
    // The pair must be replaced before the single characters, or one line break would become two
    // spaces.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.trimmed();
}

void AbreviaNome(const QString& nome, QString& abreviado)
{
    const QStringList palavras = nome.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() <= 2) {
        abreviado = palavras.join(QLatin1Char(' '));
        return;
    }
    QStringList curtas;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString& p = palavras.at(i);
        // First and last words stay whole, and middle words of up to three letters do too:
        // "Hospital Santa Casa do Norte" becomes "Hospital S. C. do Norte".
        const bool meio = i > 0 && i < palavras.size() - 1;
        curtas << ((meio && p.size() > 3) ? p.left(1) + QLatin1Char('.') : p);
    }
    abreviado = curtas.join(QLatin1Char(' '));
}

QString FormataCelular(const QString& telefone, const QString& telefoneEmpresa)
{
    if (telefone.isEmpty())
        return QStringLiteral("00");
    QString numero = telefone;
    // Eight digits lack the area code, so the company phone's first three characters are put in
    // front. Position 3 is then the first digit of the number proper, and only one above 7 passes
    // as a mobile; "00" stands for no usable mobile.
    if (numero.size() == 8)
        numero = telefoneEmpresa.left(3) + numero;
    if (numero.size() >= 4 && numero.at(3) > QLatin1Char('7'))
        return numero;
    return QStringLiteral("00");
}

QString LinhaEndereco(const QString& endereco, const QString& numero, const QString& bairro)
{
    QString r = endereco.trimmed();
    const QString n = numero.trimmed();
    // A separator is added only when something precedes it: without a street, "10" and "Centro"
    // give "10 - Centro".
    if (!n.isEmpty())
        r += (r.isEmpty() ? QString() : QStringLiteral(", ")) + n;
    const QString b = bairro.trimmed();
    if (!b.isEmpty())
        r += (r.isEmpty() ? QString() : QStringLiteral(" - ")) + b;
    return r;
}

QString ComRotulo(const QString& rotulo, const QString& texto)
{
    return texto.trimmed().isEmpty() ? QString() : rotulo + texto;
}

QString TelefoneImpresso(const QString& telefone)
{
    const QString d = SoDigitos(telefone);
    if (d.size() != 10 && d.size() != 11)
        return telefone.trimmed();
    // The last four digits form the end group and the first two the area code, so the middle has 4
    // digits of 10 or 5 of 11: "1133334444" gives "(11) 3333-4444".
    const int meio = d.size() - 4;
    return QStringLiteral("(%1) %2-%3").arg(d.left(2), d.mid(2, meio - 2), d.mid(meio));
}

QString CNPJImpresso(const QString& cnpj)
{
    const QString d = SoDigitos(cnpj);
    // Only the number of digits is tested, not the check digits: "12345678000199" gives
    // "12.345.678/0001-99".
    if (d.size() != 14)
        return cnpj.trimmed();
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12));
}

QString CPFImpresso(const QString& cpf)
{
    const QString d = SoDigitos(cpf);
    // A number that lost its leading zero has 10 digits and is returned as it came, only trimmed.
    if (d.size() != 11)
        return cpf.trimmed();
    return QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9));
}
