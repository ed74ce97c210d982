// The first patients in name order among the holders of a few words, read from the words'
// columns in name order (PACIENTEPALAVRAS, an index (Pn, A_NOME) for each column): one
// cursor for each word in each column, and one for the names the columns cannot hold whole
// (-1 in P6), merged by name, so that only the holders that come before the last patient
// listed are read. When several words are common together this reads a few thousand rows
// where gathering every holder of each word from the indexes reads millions.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The codes of the first `quantos` patients, in the order of their names, that hold one
// of `palavras` (word codes) in a column of words and meet `condicao` (on
// PACIENTEPALAVRAS W and PACIENTE P, with `parametros`). Every patient meeting the
// condition must hold one of the words, or the names it cannot hold whole: those are read
// too.
QList<int> PrimeirosPelasPalavras(db::Database& banco, db::Transaction* transacao, const QVariantList& palavras,
                                  const QString& condicao, const QVariantMap& parametros, int quantos);

// How the engine orders two names of a column: by code point, the shorter taken as padded
// with blanks. Negative, zero or positive.
int ComparaComoOBanco(const QString& a, const QString& b);
