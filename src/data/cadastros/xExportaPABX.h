// The patient the shared patient dataset stands on, as a contact of the telephone
// exchange's contacts database (config.ini: section "sgbd" key "leucotron" is the path,
// section "leucotron" key "usuario" the user; the password is the installation secret
// "leucotron" "senha" of SegredosInstalacao, never config.ini).
//
// The contact is found again by the patient's GAVETA, so saving a patient again edits
// the same contact and adds only the phones it does not have yet. A new contact's id is
// written back to GAVETA. Failures raise; nothing is shown here.
#pragma once

#include <QString>

class TDados;

void ExportaPacientePABX(TDados& dados);

// The pieces of a name the exchange keeps: the first word (empty for a one-word name),
// the second word of a name of three or more words, and the last word (the whole name
// when it has one word).
QString PrimeiroNome(const QString& nome);
QString NomeDoMeio(const QString& nome);
QString UltimaPalavra(const QString& nome);
QString InverteTexto(const QString& texto);
