// The scanned initials of a professional, kept in the image bank as the row named
// "RUBRICA" of the kind "medicos" + the professional's key: what a print signs with.
// Every print that carries a professional's initials reads them here, for the
// professional who authored the document.
#pragma once

#include <QByteArray>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The picture's bytes; empty without an images database, a professional or such a row.
QByteArray RubricaProfissional(db::Database* imagens, db::Transaction* transacao, int medico);
