/*
 * Creates company 1 in an empty EMPRESAS table and tells whether the table is empty. Both public
 * functions share one check on the default transaction, so the creation tests and inserts within
 * the same transaction.
 */
#include "core/xPrimeiraEmpresa.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

bool semEmpresa(db::Database& banco, db::Transaction& tr)
{
    return db::scalar(banco, QStringLiteral("SELECT FIRST 1 CODIGO FROM EMPRESAS"), {}, &tr).isNull();
}

}  // namespace

bool SemEmpresa(db::Database& banco)
{
    return semEmpresa(banco, banco.defaultTransaction());
}

bool CriaPrimeiraEmpresa(db::Database& banco, const QString& razaoSocial)
{
    db::Transaction& tr = banco.defaultTransaction();
    if (!semEmpresa(banco, tr))
        return false;
    try {
        // An empty name rather than none: the form and the prints read it as text.
        db::exec(banco, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, :RAZAOSOCIAL)"),
                 {{"RAZAOSOCIAL", razaoSocial.trimmed().left(50)}}, &tr);
        // Commits whatever else is pending in the default transaction as well.
        tr.commit();
    } catch (...) {
        tr.rollback();
        // The caller still receives the error after the rollback; false is kept for a company that
        // exists already.
        throw;
    }
    return true;
}
