// The user dataset as the login and the main window open it: every column of USUARIOS
// except the password, so that no stored password (or its hash) sits in a shared dataset;
// the password is read and written by the user's code alone.
#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class DataSet;
}

// "SELECT <every column but SENHA> FROM USUARIOS", then the condition and order lines;
// the values of the condition's parameters are bound. Closes and opens the dataset.
void AbreListaUsuarios(db::DataSet& usuarios, const QString& condicao, const QString& ordem = {},
                       const QVariantMap& valores = {});

// The stored password (a hash, or an old clear value) of one user, read from the table
// of `usuarios` for the one check that needs it.
QString SenhaGuardada(db::DataSet& usuarios, int codigo);

// Stores the user's new password as a salted hash with the forced-change flag
// (SOLICITASENHA "S" or "N"), commits, and re-reads the rows of `usuarios`.
void GravaSenha(db::DataSet& usuarios, int codigo, const QString& senha, bool trocarNoProximoLogin);
