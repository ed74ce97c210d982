// The stock rooms as the product lookups and the ledger show them: name, number of
// decimals of their balances and whether their batches are tracked by hand.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

struct SalaEstoque {
    int estoque = 0;
    QString nome;          // trimmed
    QString casaDecimal;   // "1" to "5"; anything else: the default format
    bool rastroManual = false;
    bool ativa = true;     // ATIVO "S" or null
};

// Every room, by number.
QList<SalaEstoque> LeSalasEstoque(db::Database& banco, db::Transaction* transacao);
// The room of that number; nullptr when there is none.
const SalaEstoque* SalaDeNumero(const QList<SalaEstoque>& salas, int estoque);

// The display format of a balance with `casaDecimal` decimals ("2" -> "0.##"); empty for
// any other value (the default format stays).
QString FormatoSaldo(const QString& casaDecimal);
