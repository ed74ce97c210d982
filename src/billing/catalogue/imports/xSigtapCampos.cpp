/*
 * Turns a fixed-width text file into lines, and cuts and converts the fields of a line. LeLinhas
 * decodes and splits the file; Campo is the one place that cuts by position, and the converters
 * and the two preview rows are built on it. The converters keep no state and report bad digits by
 * an empty optional, so a caller can tell a refused field from a blank one, which counts as zero.
 */
#include "billing/catalogue/imports/xSigtapCampos.h"

#include <QFile>
#include <QStringDecoder>

#include "core/xRotinasTexto.h"
#include "platform/util/Windows1252.h"

namespace sigtap {

namespace {

// Accepts only the ASCII digits, so a sign or a decimal point is refused. Empty text passes, which
// is why Valor and Inteiro handle the empty field before they ask.
bool soDigitos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString decodifica(const QByteArray& bytes)
{
    // The mark itself is cut off in each case; left in, it would become a first character and
    // shift the positions of the first line by one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The result becomes a QString within this statement, while the temporary copy of the
        // bytes still exists.
        return d.decode(bytes.mid(2));
    }
    return util::fromWindows1252(bytes);
}

}  // namespace

bool LeLinhas(const QString& caminho, QStringList& linhas)
{
    // Cleared before the file is opened, so a failure never leaves the lines of an earlier file in
    // the list.
    linhas.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString texto = decodifica(f.readAll());
    // Line ends are made uniform before the split, otherwise a carriage return would stay as the
    // last character of each line and count in its last field.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas = texto.split(QLatin1Char('\n'));
    // The line break after the last record ends it; it does not begin another one.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return true;
}

QString Campo(const QString& linha, int inicio, int tamanho)
{
    // A start outside the line gives empty text instead of reaching mid. Start 3 and length 8 on
    // "0301010072" give "01010072".
    if (inicio < 1 || inicio > linha.size())
        return {};
    return linha.mid(inicio - 1, tamanho);
}

std::optional<util::Currency> Valor(const QString& linha, int inicio)
{
    const QString digitos = Campo(linha, inicio, 10).trimmed();
    if (digitos.isEmpty())
        return util::Currency();
    if (!soDigitos(digitos))
        return std::nullopt;
    // The first eight digits are units and the rest cents: "0000012345" gives 123 * 100 + 45 =
    // 12345, that is 123.45. On a line cut after nine digits the single cent digit is a tens
    // digit, so "4" is padded to "40".
    const QString inteiro = digitos.left(8), centavos = digitos.mid(8);
    const qint64 valor = (inteiro.isEmpty() ? 0 : inteiro.toLongLong()) * 100 +
                         (centavos.isEmpty() ? 0 : centavos.leftJustified(2, QLatin1Char('0')).toLongLong());
    return util::Currency::fromScaled(valor, 2);
}

QString ValorTexto(const QString& linha, int inicio)
{
    return Campo(linha, inicio, 8) + QLatin1Char('.') + Campo(linha, inicio + 8, 2);
}

QString ValorTela(const QString& linha, int inicio)
{
    QString inteiro = Campo(linha, inicio, 8).trimmed();
    // Stops at one character, so an integer part of zeros still shows "0".
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    return inteiro + QLatin1Char(',') + Campo(linha, inicio + 8, 2);
}

std::optional<int> Inteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (!soDigitos(t))
        return std::nullopt;
    return t.toInt();
}

namespace {

std::optional<int> anosArredondados(const QString& meses)
{
    const std::optional<int> m = Inteiro(meses);
    if (!m)
        return std::nullopt;
    // Integer division after adding half a year: 17 months give 23 / 12 = 1, and 18 give 24 / 12 =
    // 2.
    return (*m + 6) / 12;   // whole years, halves up
}

}  // namespace

std::optional<int> IdadeAnos(const QString& meses)
{
    // Tested before the division, which would turn the mark into an age of 833 years.
    if (meses == QLatin1String("9999"))
        return 0;
    return anosArredondados(meses);
}

QString IdadeTela(const QString& meses)
{
    // A field that is not a number is shown as it stands, so the preview reveals it; the load
    // refuses the same field through IdadeAnos.
    const std::optional<int> anos = anosArredondados(meses);
    return anos ? QString::number(*anos) : meses.trimmed();
}

QString SexoCatalogo(const QString& letra)
{
    const QString l = letra.trimmed();
    return l == QLatin1String("I") || l == QLatin1String("N") ? QStringLiteral("A") : l;
}

QString SexoRegistro(const QString& letra)
{
    const QString l = letra.trimmed();
    return l == QLatin1String("I") || l == QLatin1String("N") ? QStringLiteral("F/M") : l;
}

QString Complexidade(const QString& digito)
{
    const QString d = digito.trimmed();
    if (d == QLatin1String("1"))
        return QStringLiteral("Atenção Básica Complexidade");
    if (d == QLatin1String("2"))
        return QStringLiteral("Média Complexidade");
    if (d == QLatin1String("3"))
        return QStringLiteral("Alta Complexidade");
    return {};
}

QString NomeCatalogo(const QString& texto) { return TiraAcentos(texto.trimmed()).toUpper(); }

QStringList TitulosProcedimento()
{
    return {QStringLiteral("CODIGO"),      QStringLiteral("DESCRIÇÃO"),   QStringLiteral("COMPLEXIDADE"),
            QStringLiteral("SEXO"),        QStringLiteral("EXECUÇÃO"),    QStringLiteral("PERMANENCIA"),
            QStringLiteral("PONTOS"),      QStringLiteral("IDADE MIN"),   QStringLiteral("IDADE MAX"),
            QStringLiteral("VALOR SH"),    QStringLiteral("VALOR SA"),    QStringLiteral("VALOR SP"),
            QStringLiteral("FINANCIAMENTO"), QStringLiteral("RUBRICA"), QStringLiteral("COMPETENCIA")};
}

QStringList LinhaProcedimento(const QString& l)
{
    // The cells follow the order of TitulosProcedimento, so both lists must change together. The
    // three amounts at 283, 293 and 303 are SH, SA and SP, each ten characters long.
    const QString sexo = Aparado(l, 262, 1);
    return {Aparado(l, 1, 10),
            Aparado(l, 11, 250),
            Aparado(l, 261, 1),
            sexo == QLatin1String("I") ? QStringLiteral("A") : sexo,
            Aparado(l, 263, 4),
            Aparado(l, 267, 4),
            Aparado(l, 271, 4),
            IdadeTela(Campo(l, 275, 4)),
            IdadeTela(Campo(l, 279, 4)),
            ValorTela(l, 283),
            ValorTela(l, 293),
            ValorTela(l, 303),
            Aparado(l, 313, 2),
            Aparado(l, 315, 6),
            Aparado(l, 321, 6)};
}

QStringList TitulosCompatibilidade()
{
    return {QStringLiteral("COD. PRINCIPAL"),       QStringLiteral("COD. REG. PRINCIPAL"),
            QStringLiteral("COD. PROC. COMPATIVEL"), QStringLiteral("REG. COMPATIVEL"),
            QStringLiteral("TIPO COMPATIBILIDADE"),  QStringLiteral("QTDE. PERMITIDA"),
            QStringLiteral("COMPETENCIA")};
}

QStringList LinhaCompatibilidade(const QString& l)
{
    return {Aparado(l, 1, 10), Aparado(l, 11, 2), Aparado(l, 13, 10), Aparado(l, 23, 2),
            Aparado(l, 25, 1), Aparado(l, 26, 4), Aparado(l, 30, 6)};
}

}  // namespace sigtap
