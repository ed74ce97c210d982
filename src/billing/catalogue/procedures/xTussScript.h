// The published TUSS update: a text file of one statement per line. It is never run as
// SQL: each line must be one of three shapes on table TUSS, whose literals are read out
// and bound to a statement of ours.
//   INSERT INTO TUSS (columns) VALUES (literals)
//   UPDATE TUSS SET <edition columns> = literals WHERE CODIGOAMB = '...' AND DESCRICAO = '...'
//   DELETE FROM TUSS WHERE CODIGOAMB = '...' AND DESCRICAO = '...'
// Keywords in any case, blanks free, a final ";" optional; literals are quoted texts
// ('' for a quote), integers or NULL.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace tuss {

struct Comando {
    enum Tipo { Insere, Atualiza, Exclui } tipo = Insere;
    QStringList colunas;    // inserted or updated columns
    QVariantList valores;   // their values
    QString codigoAmb, descricao;   // the row an update or delete addresses
};

// The command of one line; nothing when the line has none of the three shapes.
std::optional<Comando> Interpreta(const QString& linha);

// The statement of a command with its values bound, run on `tr`.
void Executa(const Comando& c, db::Database& banco, db::Transaction& tr);

}  // namespace tuss
