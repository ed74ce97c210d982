// Where the TISS files of the workstation are written: config.ini [tiss] pasta, by default
// the user's data folder/TISS, private to the user; and the installation's schema folder.
// A folder that other users can read or write is refused (ErroTISS) before anything is
// written in it.
#pragma once

#include <QString>

QString pastaTISS();
// A new empty file "~….<extensão>" in the TISS folder, its full path; the name is unique.
// Raises ErroTISS when the folder cannot be made.
QString nomeArquivoTemporario(const QString& extensao);
// An empty file of that name in the TISS folder, readable by the user alone (a request
// that carries the provider's password): a stale one is removed first and the file is
// made anew with mode 0600, never through a link (util::CriaArquivoPrivado); its full
// path. Raises ErroTISS on failure.
QString arquivoPrivadoTISS(const QString& nome);
// The folder of one kind of reply under the TISS folder (XML/<nome>), made when missing.
QString pastaRespostasTISS(const QString& nome);
// The installation's folder of the TISS schemas: config.ini [tiss] esquemas, by default
// schema/xsd/tiss beside the program. Every message is checked against them before it
// leaves.
QString pastaXSDTISS();
