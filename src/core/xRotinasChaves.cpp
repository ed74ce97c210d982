/*
 * Draws keys from database generators and reads the server's clock. Each routine settles on a
 * database first, then asks TransacaoDe for the transaction to run in.
 */
#include "core/xRotinasChaves.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/xSGBD.h"

db::Database& BancoPrincipal()
{
    if (!SGBD || !SGBD->Fatura)
        throw db::DataError(QStringLiteral("Banco de dados principal não configurado"));
    return *SGBD->Fatura;
}

db::Transaction* TransacaoDe(db::Database& banco)
{
    if (SGBD && &banco == SGBD->Fatura && SGBD->TransFatura)
        return SGBD->TransFatura;
    return &banco.defaultTransaction();
}

qint64 ProximoCodigo(const QString& gerador, db::Database* banco)
{
    db::Database& alvo = banco ? *banco : BancoPrincipal();
    // A step of 0 leaves the generator where it is and the 1 is added here: at 41, two callers in
    // a row both see 42.
    return db::nextGeneratorValue(alvo, gerador, 0, TransacaoDe(alvo)) + 1;
}

qint64 ReservaCodigo(const QString& gerador, db::Database* banco)
{
    db::Database& alvo = banco ? *banco : BancoPrincipal();
    return db::nextGeneratorValue(alvo, gerador, 1, TransacaoDe(alvo));
}

QDateTime DataHoraServidor()
{
    db::Database& banco = BancoPrincipal();
    return db::scalar(banco, QStringLiteral("SELECT FIRST 1 * FROM AGORA"), {}, TransacaoDe(banco)).toDateTime();
}
