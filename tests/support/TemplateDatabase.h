// Databases made once per schema from schema/ and copied for each test.
#pragma once

#include <QString>

namespace support {

// The folder of one database's schema files ("main", "stock" ...).
QString schemaFolder(const QString& name);

// A database file made from `schemaFolder`, shared by every test program of this build:
// made once per content of the schema files (several test programs may start at once),
// then only read. An empty folder name gives a blank database. Returns its path.
QString templateFor(const QString& schemaFolder);

// Copies the template of `schemaFolder` to `targetPath`.
void copyTemplate(const QString& schemaFolder, const QString& targetPath);

}  // namespace support
