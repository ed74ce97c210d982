// The account's state as the database holds it while an item is written: the attendance
// row (and the treatment period) are read under their lock in the writing transaction,
// so that no other workstation sends, confers or locks the account between the guard and
// the write. The locks last until that transaction ends (the commit after the post); a row
// another workstation holds is waited for, up to the lock wait.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace conta {

struct ContaGravada {
    bool existe = false;
    int fatura = 0;           // CPS1.FATURA: the account's batch, 0 while not sent
    bool conferido = false;   // CPS1.CONFERIDO = '1'
    int codigopla = 0;
    int convenio = 0;
    QDate data;               // CPS1.A_DATA
};

ContaGravada TravaConta(db::Database& banco, db::Transaction* tr, const QVariant& codigocps);

// The treatment period's sending marks as stored, under the period row's lock.
struct PeriodoGravado {
    bool existe = false;
    bool enviado = false;     // A_ENVIO or A_DATADIA filled
    int faturano = 0;
};
PeriodoGravado TravaPeriodo(db::Database& banco, db::Transaction* tr, const QVariant& codigoint,
                            const QVariant& tratamento);

// The guards of an outpatient or emergency item write, on the stored account: a sent
// account shows `mensagemEnviada`; the plan's lock date as stored shows the error with the
// caller's numbers. Both throw db::Abort. Locks the attendance in the items' transaction.
void GuardaContaGravada(db::Database& banco, db::Transaction* tr, const QVariant& codigocps,
                        const QString& mensagemEnviada, int numeroAmb, int numeroEme);

}  // namespace conta
