/*
 * Writes one column of an attendance straight to the database and commits it, leaving the shared
 * CPS1 dataset open afterwards.
 */
#include "billing/recibos/xGravaAtendimento.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

void GravaNoAtendimento(int codigocps, ColunaAtendimento coluna, const QString& valor)
{
    db::DataSet& cps1 = *Dados->CPS1;
    // The key has to be read before the close; it stays invalid when CPS1 was closed or empty, and
    // the dataset is then just opened.
    const QVariant atual = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    cps1.close();
    const QString sql = coluna == ColunaAtendimento::Conferido
                            ? QStringLiteral("UPDATE CPS1 SET CONFERIDO = :V WHERE CODIGOCPS = :CPS")
                            : QStringLiteral("UPDATE CPS1 SET A_SITUACAO = :V WHERE CODIGOCPS = :CPS");
    db::exec(*Dados->conexoes().Fatura, sql, {{QStringLiteral("V"), valor}, {QStringLiteral("CPS"), codigocps}},
             Dados->conexoes().TransFatura);
    Dados->conexoes().TransFatura->commitWork();
    if (atual.isValid())
        Dados->PosicionaNaChave(cps1, atual);
    else
        cps1.open();
}
