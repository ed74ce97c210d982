// The rules of the spreadsheet import that need no screen: the type a spreadsheet column is
// given from its values, the type text of a destination column, and the conversion of a
// cell's text into the value a destination column receives.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace importexcel {

// The type of one value: "INTEGER", "DOUBLE PRECISION", "TIMESTAMP" or "VARCHAR".
// `binario`: "Considerar Valor Binário" (a number with a comma is a number, else text).
QString tipoDoValor(const QString& valor, bool binario);
// The column's type so far followed by one value's type.
QString mesclaTipo(const QString& atual, const QString& doValor);

// The inferred type of a column and the length of its longest value (at least 2);
// blank values are skipped. "VARCHAR" is written "VARCHAR(n)".
struct TipoColuna {
    QString tipo;
    int tamanho = 2;
};
TipoColuna tipoDaColuna(const QStringList& valores, bool binario);

// The type text of a destination column from the system tables' field type, sub type,
// scale and length: "VARCHAR(n)", "SMALLINT", "INTEGER", "FLOAT", "NUMERIC(12,2)", "DATE",
// "TIMESTAMP", "CHAR(1)" or "BLOB".
QString tipoDoCampo(int tipoFirebird, int escala, int tamanho);

// How a destination column is filled, from the first four letters of its type text.
enum class Conversao { Inteiro, Decimal, Data, Texto, Nenhuma };
Conversao conversaoDoTipo(const QString& tipo);

// The value a column of type `tipo` receives from `texto`: null when the text is empty;
// DataError when the text does not fit the type. `soDataBr`: a date only as dd/mm/yyyy
// (else a spreadsheet day number is accepted too).
QVariant converte(const QString& tipo, const QString& texto, bool soDataBr = false);

}  // namespace importexcel
