// What the set-up file's sections kept in files of their own share (xImplantacaoCID,
// xImplantacaoPrecos): a row added in its own transaction when its key is missing, kept
// when it is there, refused with the reason in the tool's words; every value bound.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/xImplantacao.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace implantacao {

ResultadoImplantacao recusa(const QString& oque, const QString& porque);

// `procura` (parameters `chave`) finds the row; when it finds none, `inclui` (parameters
// `valores`) writes it. `exigidos`: statements (parameters `chave` and `valores` together)
// that must each find a row first, with the refusal to give when one does not.
struct Exigido {
    QString sql;
    QString porque;
};
ResultadoImplantacao incluiSeFalta(db::Database& banco, const QString& oque, const QString& procura,
                                   const QVariantMap& chave, const QString& inclui, const QVariantMap& valores,
                                   const std::vector<Exigido>& exigidos = {});

// The line's work in the transaction `tr`, committed: `escreve` tells whether it wrote the
// row ("incluído") or found it there ("já cadastrado", a key another writer took meanwhile
// too); a Recusa or an engine error rolls it back and refuses the line.
ResultadoImplantacao grava(db::Transaction& tr, const QString& oque, const std::function<bool()>& escreve);

// A value of money or quantity as the hospital writes it: the Brazilian form with a
// thousands dot and a decimal comma ("1.250,00", "1250,00") or the plain one ("1250.00"),
// from 0 up to `maximo` with at most `casas` decimals. Empty when it is not one, with what
// is wrong in `porque` (exponents, "NaN", "Infinity" and "1.250", which reads both ways,
// are refused).
struct FormaValor {
    int casas = 2;
    double maximo = 999999999.99;
};
std::optional<double> valor(const QString& texto, QString* porque = nullptr, FormaValor forma = {});
// The same number as the refusals write it: "999.999.999,99".
QString valorEscrito(double v, int casas = 2);

// A word of the file as a key: without accents, in lower case ("Internação": "internacao").
QString semAcento(QString texto);

}  // namespace implantacao
