// Names that must go into a statement's text: tables, columns and generators cannot be
// parameters, so only plain identifiers are let through.
#pragma once

#include <QString>

namespace db {

// A letter followed by up to 62 letters, digits, "_" or "$".
bool isPlainIdentifier(const QString& name);

// The name itself when it is plain; otherwise raises DataError with `message`, whose "%1"
// is replaced by the name.
const QString& plainIdentifier(const QString& name, const QString& message);

// The name in double quotes, inner quotes doubled: a column named as stored, whatever it holds.
QString quotedIdentifier(const QString& name);

}  // namespace db
