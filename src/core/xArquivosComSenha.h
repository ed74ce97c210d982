// Settings files that keep passwords (config.ini, segredos.ini) must be readable by
// their owner alone: at start-up the program names those that other users of the
// machine could read. The files are left as they are; the installation fixes them.
#pragma once

#include <QString>
#include <QStringList>

// Whether a settings file keeps a password or a key: a key named for one ("senha",
// "password", "secret", "token", "chave...", "frasecomparacao", "letras") with a value.
bool GuardaSenha(const QString& arquivo);
// Whether users other than the owner (its group or everyone) may read the file.
bool LegivelPorOutros(const QString& arquivo);
// The files of the list that keep a password and that others may read, in its order.
QStringList ArquivosComSenhaExpostos(const QStringList& arquivos);
// One warning naming them; nothing when there are none.
void AvisaArquivosComSenhaExpostos(const QStringList& arquivos);
