// A CID-10 code typed as the staff write it, with or without its dot ("K35.8", "k358"),
// is kept as its columns keep it: upper case, without the dot. Every dataset field that
// holds a code takes it so; a code still too long for its column is refused once, by the
// field's caption, and the box keeps what was typed.
#pragma once

#include <QString>

namespace db {
class Database;
class Field;
class Transaction;
}

namespace dados {

// The code as its columns keep it.
QString CodigoCIDGuardado(const QString& digitado);

// Whether a string column of that name and width holds a CID-10 code (A_CID, CID,
// CID10, CIDOBITO, CIDPRINCIPAL, CIDSECUNDARIO, CID2 …, at most 5 characters).
bool ColunaDeCID(const QString& nome, int tamanho);

// The field takes codes typed with their dot; its caption is "CID" unless it has one.
void AceitaCIDDigitado(db::Field& campo);

// The hint a CID box shows for what it holds ("CID: " and the code's description), empty
// for a code the table does not have; a text no code can be is never sent to the database.
QString DicaDoCID(db::Database& banco, db::Transaction* tr, const QString& digitado);

}  // namespace dados
