// The rules of the physician's admission note that do not depend on its window: field
// checks, the duplicate question, who may change a note, and the copy of the note's
// CID and procedure into a SUS attendance that has none yet.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The message refusing `cid` for a patient of sex `sexo`, "" when it is accepted (an
// empty code is accepted: the required column refuses it on posting).
QString RecusaCidAdmissao(db::Database& banco, const QString& cid, const QString& sexo);
// The message refusing the principal procedure (SUS group + procedure code), "" when
// it is accepted or empty.
QString RecusaPrincipalAdmissao(db::Database& banco, const QString& principal);
// The message refusing the medicines text by its length, "" up to 300 characters.
QString RecusaUsoMedicacao(const QString& texto);

// The question asked when the attendance already has a note; empty when it has none.
// `indice` receives the existing note's number.
QString PerguntaAdmissaoExistente(db::Database& banco, int codigocps, int* indice = nullptr);

// Why a note cannot be changed (`excluir` false) or deleted, "" when it can: a
// discharged attendance, a note written by another user, a signed note.
struct NotaAdmissao {
    int codigocps = 0;
    int user1 = 0;   // 0: nobody yet
    QString hash;
};
QString RecusaMudarAdmissao(db::Database& banco, const NotaAdmissao& nota, int usuario, const QString& nomeUsuario,
                            bool excluir);
// "Paciente Encontra-se de Alta!. Proibida Inclusão" when the attendance is discharged.
QString RecusaIncluirAdmissao(db::Database& banco, int codigocps);

// The author rule shared by the note and the regulation request: "" when `autor` is
// the user, nobody or a code no longer registered.
QString RecusaOutroAutor(db::Database& banco, int autor, const QString& nomeUsuario, bool excluir);

// Copies the note's CID and procedure into the attendance when the attendance has no
// principal procedure and its own plan is a SUS plan; true when it copied.
bool CopiaAdmissaoNoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps, const QString& cid,
                                const QString& principal);

// The texts of the origin and destination codes, as the window and the report show them.
QString TextoOrigemAdmissao(const QString& codigo);
QString TextoDestinoAdmissao(const QString& codigo);
