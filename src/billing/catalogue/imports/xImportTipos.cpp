/*
 * Turns spreadsheet text into database types and values. For a source column, tipoDaColuna() gives
 * each non-blank value a type and merges these one by one into a type that holds them all, with
 * text as the fallback. For a destination column, tipoDoCampo() writes the type text from the
 * system tables' codes, and converte() uses that text to choose how a cell is parsed. Nothing is
 * remembered between calls, and a cell that does not fit raises db::DataError.
 */
#include "billing/catalogue/imports/xImportTipos.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "platform/db/EngineError.h"
#include "platform/util/BrFormat.h"

namespace importexcel {

namespace {

const QString kInteiro = QStringLiteral("INTEGER");
const QString kDecimal = QStringLiteral("DOUBLE PRECISION");
const QString kData = QStringLiteral("TIMESTAMP");
const QString kTexto = QStringLiteral("VARCHAR");

// The first up to 14 characters are digits or commas.
bool pareceNumero(const QString& valor)
{
    if (valor.isEmpty())
        return false;
    // A sign, a point or a space among these makes the value text: "-5" and "1.234,56" are no
    // numbers here.
    const QStringView inicio = QStringView(valor).left(14);
    for (QChar c : inicio)
        if (!c.isDigit() && c != u',')
            return false;
    return true;
}

bool pareceData(const QString& valor)
{
    // Only the length and the slashes count: "1/2/2024" passes with 8 characters, "1/2/24" has 6
    // and stays text.
    return valor.size() >= 8 && valor.size() <= 11 && valor.count(u'/') == 2;
}

QString textoDoValor(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("vazio") : texto;
}

[[noreturn]] void invalido(const QString& texto, const char* tipo)
{
    throw db::DataError(QStringLiteral("'%1' não é %2 válido").arg(textoDoValor(texto), QString::fromUtf8(tipo)));
}

int inteiro(const QString& texto)
{
    bool ok = false;
    // toInt() also fails on a number outside the int range and on "12,5", so both are refused.
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        invalido(texto, "um número inteiro");
    return v;
}

double decimal(const QString& texto)
{
    const std::optional<double> v = util::parseFloat(texto.trimmed());
    if (!v)
        invalido(texto, "um número");
    return *v;
}

QVariant data(const QString& texto, bool soDataBr, bool comHora)
{
    static const QRegularExpression formaBr(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{2,4}$"));
    const QString t = texto.trimmed();
    // A text in the slash form ends in this branch, as a date or refused; it is never tried as a
    // day number.
    if (formaBr.match(t).hasMatch()) {
        const std::optional<QDate> d = util::parseDate(t);
        if (!d)
            invalido(texto, "uma data");
        return comHora ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant(*d);
    }
    if (soDataBr)
        invalido(texto, "uma data");
    // A spreadsheet day number: days after 30/12/1899, the fraction the time of day.
    const double serial = decimal(t);
    // floor() keeps the fraction at 0 or above for negative numbers too. A serial of 45292.5 gives
    // day 45292, 01/01/2024, and 0.5 of 86400000 ms, 12:00.
    const double dias = std::floor(serial);
    const QDate dia = QDate(1899, 12, 30).addDays(qint64(dias));
    const QTime hora = QTime(0, 0).addMSecs(int(std::llround((serial - dias) * 86400000.0)) % 86400000);
    return comHora ? QVariant(QDateTime(dia, hora)) : QVariant(dia);
}

}  // namespace

QString tipoDoValor(const QString& valor, bool binario)
{
    if (pareceNumero(valor)) {
        if (valor.contains(u','))
            return binario ? kDecimal : kTexto;
        return kInteiro;
    }
    if (pareceData(valor))
        return kData;
    return kTexto;
}

// Text absorbs everything, whole and decimal numbers merge to decimal, and a date with a number
// gives text, in whichever order the values come. The starting "CHAR(1)" matches no case, so the
// first value's type replaces it.
QString mesclaTipo(const QString& atual, const QString& doValor)
{
    if (atual == kTexto || doValor == kTexto)
        return kTexto;
    if (doValor == kDecimal)
        return atual == kData ? kTexto : kDecimal;
    if (doValor == kInteiro) {
        if (atual == kDecimal)
            return kDecimal;
        return atual == kData ? kTexto : kInteiro;
    }
    // A date.
    return atual == kInteiro || atual == kDecimal ? kTexto : kData;
}

TipoColuna tipoDaColuna(const QStringList& valores, bool binario)
{
    // This start value is also the result when every value is blank.
    TipoColuna coluna{QStringLiteral("CHAR(1)"), 2};
    for (const QString& bruto : valores) {
        const QString valor = bruto.trimmed();
        if (valor.isEmpty())
            continue;
        // Measured for numbers and dates too, since a later value can still turn the column into
        // text: "123456" then "abc" gives VARCHAR(6).
        coluna.tamanho = std::max(coluna.tamanho, int(valor.size()));
        coluna.tipo = mesclaTipo(coluna.tipo, tipoDoValor(valor, binario));
    }
    if (coluna.tipo == kTexto)
        coluna.tipo = QStringLiteral("VARCHAR(%1)").arg(coluna.tamanho);
    return coluna;
}

QString tipoDoCampo(int tipoFirebird, int escala, int tamanho)
{
    // Firebird keeps exact decimals in integer types with a negative scale, so the scale tells
    // them from whole numbers. Every negative scale gives the same (12,2).
    const bool exato = escala < 0;
    switch (tipoFirebird) {
    case 7:   // SMALLINT
        return exato ? QStringLiteral("NUMERIC(12,2)") : QStringLiteral("SMALLINT");
    case 8:   // INTEGER
    case 16:  // BIGINT
        return exato ? QStringLiteral("NUMERIC(12,2)") : kInteiro;
    case 10:  // FLOAT
    case 27:  // DOUBLE PRECISION
        return QStringLiteral("FLOAT");
    case 12:
        return QStringLiteral("DATE");
    case 13:  // TIME
    case 28:
    case 29:
    case 35:  // TIMESTAMP
        return kData;
    case 14:  // CHAR
    case 37:  // VARCHAR
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case 23:  // BOOLEAN
        return QStringLiteral("CHAR(1)");
    case 261:
        return QStringLiteral("BLOB");
    default:
        // An unlisted type gives an empty text, which conversaoDoTipo() maps to Nenhuma and
        // converte() turns into null.
        return {};
    }
}

Conversao conversaoDoTipo(const QString& tipo)
{
    const QString inicio = tipo.left(4).toUpper();
    if (inicio == u"INTE" || inicio == u"SMAL")
        return Conversao::Inteiro;
    // Double and numeric columns are filled as the float ones.
    if (inicio == u"FLOA" || inicio == u"DOUB" || inicio == u"NUME")
        return Conversao::Decimal;
    // Timestamp columns are filled as the date ones.
    if (inicio == u"DATE" || inicio == u"TIME")
        return Conversao::Data;
    // Fixed char columns are filled as the text ones.
    if (inicio == u"VARC" || inicio == u"CHAR")
        return Conversao::Texto;
    return Conversao::Nenhuma;
}

QVariant converte(const QString& tipo, const QString& texto, bool soDataBr)
{
    const Conversao conversao = conversaoDoTipo(tipo);
    // Text is handled before the blank test: it keeps its outer spaces, and a blank cell gives a
    // blank text instead of null.
    if (conversao == Conversao::Texto)
        return texto;
    if (texto.trimmed().isEmpty())
        return {};
    switch (conversao) {
    case Conversao::Inteiro:
        return inteiro(texto);
    case Conversao::Decimal:
        return decimal(texto);
    case Conversao::Data:
        // Only a type text starting with DATE drops the time of day; a TIMESTAMP column gets a
        // QDateTime, at 00:00 for a slash date.
        return data(texto, soDataBr, !tipo.startsWith(QStringLiteral("DATE"), Qt::CaseInsensitive));
    default:
        return {};
    }
}

}  // namespace importexcel
