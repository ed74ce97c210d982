// The company of a new installation. Every print names the hospital from EMPRESAS and
// the company form only edits rows that exist, so an installation starts with company 1,
// named at the first start (or left unnamed, to be completed in the form).
#pragma once

#include <QString>

namespace db {
class Database;
}

// Creates company 1 when EMPRESAS has no row, named `razaoSocial` (trimmed, cut to the
// column's 50 characters; empty is allowed). True when it was created; an installation
// that has a company is left as it is.
bool CriaPrimeiraEmpresa(db::Database& banco, const QString& razaoSocial);

// Whether EMPRESAS has no row yet.
bool SemEmpresa(db::Database& banco);
