// The user dataset as the login and the main window open it: every column of USUARIOS
// except the password, so that no stored password (or its hash) sits in a shared dataset.
#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class DataSet;
}

// "SELECT <every column but SENHA>, NULL AS SENHA FROM USUARIOS", then the condition and order lines;
// the values of the condition's parameters are bound. Closes and opens the dataset.
void AbreListaUsuarios(db::DataSet& usuarios, const QString& condicao, const QString& ordem = {},
                       const QVariantMap& valores = {});
