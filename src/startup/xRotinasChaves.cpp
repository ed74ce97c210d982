/*
 * Draws keys from generators and reads the server's clock, each through the transaction that
 * belongs to the database in use.
 */
#include "startup/xRotinasChaves.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "startup/xSGBD.h"

namespace {

db::Database& bancoPrincipal()
{
    // Without a main database the caller gets a DataError, not a null dereference.
    if (!SGBD || !SGBD->Fatura)
        throw db::DataError(QStringLiteral("Banco de dados principal não configurado"));
    return *SGBD->Fatura;
}

// The database's own transaction: the main one's is the connections module's.
db::Transaction* transacaoDe(db::Database& banco)
{
    // Compared by address: only the very object SGBD holds gets TransFatura; another database uses
    // its default transaction.
    if (SGBD && &banco == SGBD->Fatura && SGBD->TransFatura)
        return SGBD->TransFatura;
    return &banco.defaultTransaction();
}

}  // namespace

qint64 ProximoCodigo(const QString& gerador, db::Database* banco)
{
    db::Database& alvo = banco ? *banco : bancoPrincipal();
    // Step 0 leaves the generator alone: at 41 this returns 42 and it stays at 41.
    return db::nextGeneratorValue(alvo, gerador, 0, transacaoDe(alvo)) + 1;
}

qint64 ReservaCodigo(const QString& gerador, db::Database* banco)
{
    db::Database& alvo = banco ? *banco : bancoPrincipal();
    return db::nextGeneratorValue(alvo, gerador, 1, transacaoDe(alvo));
}

QDateTime DataHoraServidor()
{
    db::Database& banco = bancoPrincipal();
    return db::scalar(banco, QStringLiteral("SELECT FIRST 1 * FROM AGORA"), {}, transacaoDe(banco)).toDateTime();
}
