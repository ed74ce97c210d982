// What the two pages of the referral sheet print: the main referral (the attendance's
// clinical observation row with its rich texts) or one complementary referral (its own
// plain texts), with the patient's block.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

struct DadosReferencia {
    bool complementar = false;
    QVariantMap linha;   // the referral's columns (vital signs, transport, regulation, texts)
    QString paciente, cns, mae, sexo, uf;
    QDate nascimento;
    QDateTime admissao;
    int idade = 0;       // at the admission date
    QString exames;      // the exam lines of the main referral, or the row's EXAMES_RESULTADO
    QString evolucao;    // the latest physician note (main) or the row's EVOLUCAO
};

// The main referral of the attendance (`id` 0) or the complementary referral `id`.
DadosReferencia LeReferencia(db::Database& banco, db::Transaction* transacao, int codigocps, int id);
