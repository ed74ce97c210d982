// The bed an admission occupied at a moment: the ward and bed of its move in effect then
// (the newest bed move whose start is not after the moment and whose bed is not 0, the
// rule every bed listing of the database reads). The prints of every desk that show
// "the patient's bed" on a record's date ask this one routine.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

struct LeitoMomento {
    bool encontrado = false;   // false: the admission had no such move
    int leito = 0;             // LEITOS.LEITO
    int ala = 0;               // ALAS.A_ALA
    QString nomeAla;           // ALAS.A_NOME
    QString nomeLeito;         // LEITOS.A_NOME

    // "<ward> <bed>" (either alone when the other has no name), or `semLeito` when not found.
    QString texto(const QString& semLeito = QStringLiteral("Leito de Observação")) const;
};

LeitoMomento LeitoNoMomento(db::Database& banco, db::Transaction* transacao, int codigoint, const QDateTime& momento);
