// Files that carry a secret or a patient's record, written for the user alone: created
// anew (a file or a link left under the name is removed first, and the creation fails
// rather than follow a link planted in between) with mode 0600 from the start, never
// created with the umask and narrowed afterwards.
#pragma once

#include <QByteArray>
#include <QString>

namespace util {

// Creates `caminho` empty, or with `conteudo`, readable and writable by its owner only.
// Empty when done, else why not (the system's words, naming the file).
QString CriaArquivoPrivado(const QString& caminho, const QByteArray& conteudo = {});

// Why other users could read or write the folder (its mode or its owner), or empty when
// it is the user's alone. A folder that does not exist is no refusal.
QString RecusaPastaCompartilhada(const QString& pasta);

}  // namespace util
