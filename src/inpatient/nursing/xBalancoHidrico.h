// The fluid balance of the vital-sign records: gains (oral, intravenous with the drugs
// given in solution, medicines, blood) against losses (diuresis, gastrointestinal,
// haemodialysis, drains). The control grid, its accumulated balance and the vital-signs
// print all count it here, so the three never disagree.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The twelve drain columns in the order the print names them, with their printed label.
struct DrenoBalanco {
    const char* coluna;
    const char* rotulo;
};
extern const DrenoBalanco kDrenosBalanco[12];

// The amounts of one record or of a sum of records (empty counts 0).
struct ValoresBalanco {
    qint64 vo = 0, iv = 0, med = 0, sangue = 0, diurese = 0, gi = 0, hemodialise = 0, drenos = 0;
    qint64 drogas = 0;   // the drugs given in solution with the record, counted with IV

    qint64 ivComDrogas() const { return iv + drogas; }
    qint64 ganhos() const { return vo + ivComDrogas() + med + sangue; }
    qint64 perdas() const { return diurese + gi + hemodialise + drenos; }
    qint64 balanco() const { return ganhos() - perdas(); }
    ValoresBalanco& operator+=(const ValoresBalanco& outro);
};

// One record's amounts from its columns (VO, IV, ... the drains; DROGASBALANCO for the
// drugs when the row carries it).
ValoresBalanco ValoresDaLinha(const QVariantMap& linha);

// The select of the accumulated balance (parameter CODIGOCPS): one row of sums, the
// drugs as DROGASBALANCO.
QString SqlBalancoAcumulado();

// The sum of the attendance's vital-sign records from its admission on (the other
// kinds, the annotations and records before the admission are outside it).
ValoresBalanco BalancoAcumulado(db::Database& banco, db::Transaction* transacao, int codigocps);

// The drugs of one record: "NOME:QUANTIDADEml, " for each, in key order.
QString TextoDrogasBalanco(db::Database& banco, db::Transaction* transacao, int evolucao);

// "Dreno(s):" and each filled drain with its label, value and ", "; empty when none.
QString TextoDrenosBalanco(const QVariantMap& linha);

// The pain picture of a level 0 to 10: 0; 1-2; 3-4; 5-6; 7-8; 9-10 give 0 to 5, and an
// empty or unreadable level -1 (no picture).
int FaixaIconeDor(const QString& nivel);
