/*
 * Reads an attendance or the rows of a treatment period under lock and refuses an item write when
 * the stored account no longer allows it. Both lock functions take a prepared statement, fetch
 * inside waitForLock, copy the values into a plain struct and close the cursor. GuardaContaGravada
 * builds on the attendance lock and turns a refusal into db::Abort. The transaction passed in must
 * be the one that later writes the item, because the locks belong to it.
 */
#include "billing/pricing/xContaGravada.h"

#include "billing/pricing/xGuardasConta.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/LockWait.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

db::Transaction& transacao(db::Database& banco, db::Transaction* tr)
{
    // A null transaction stands for the database's default one, which waitForLock needs as a
    // reference.
    return tr ? *tr : banco.defaultTransaction();
}

// A fetch that meets another workstation's lock leaves no cursor open on the writing
// transaction, which can then go while the row is waited for.
void fechandoSeFalhar(db::Statement& q, const std::function<void()>& leitura)
{
    // The error is rethrown unchanged, so that waitForLock still learns why the fetch failed.
    try {
        leitura();
    } catch (...) {
        q.close();
        throw;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

namespace conta {

ContaGravada TravaConta(db::Database& banco, db::Transaction* tr, const QVariant& codigocps)
{
    // The values are read by position below, so the column order must match indexes 0 to 4.
    const QString sql = QStringLiteral("SELECT FATURA, CONFERIDO, CODIGOPLA, CONVENIO, A_DATA FROM CPS1 "
                                       "WHERE CODIGOCPS = :CODIGOCPS WITH LOCK");
    db::Statement& q = db::preparedStatement(banco, tr, sql);
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    // The row is locked as it is fetched: the wait covers the first fetch.
    bool achou = false;
    db::waitForLock(banco, WS_UNIDADE::transacao(banco, tr), sql, {{QStringLiteral("CODIGOCPS"), codigocps}}, [&] {
        WS_UNIDADE::fechandoSeFalhar(q, [&] {
            q.execute();
            achou = q.next();
        });
    });
    ContaGravada c;
    if (achou) {
        c.existe = true;
        c.fatura = q.value(0).toInt();
        c.conferido = q.value(1).toString() == QLatin1String("1");
        c.codigopla = q.value(2).toInt();
        c.convenio = q.value(3).toInt();
        c.data = q.value(4).toDateTime().date();
        // Rows are locked as they are fetched, so reading to the end locks any further match too,
        // though only the first fills the result.
        while (q.next()) {
        }
    }
    q.close();
    return c;
}

PeriodoGravado TravaPeriodo(db::Database& banco, db::Transaction* tr, const QVariant& codigoint,
                            const QVariant& tratamento)
{
    const QString sql = QStringLiteral("SELECT A_ENVIO, A_DATADIA, FATURANO FROM INTER2 "
                                       "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO WITH LOCK");
    db::Statement& q = db::preparedStatement(banco, tr, sql);
    q.param(QStringLiteral("CODIGOINT")).setValue(codigoint);
    q.param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    // The rows are locked as they are fetched: the wait covers every fetch.
    PeriodoGravado p;
    db::waitForLock(banco, WS_UNIDADE::transacao(banco, tr), sql,
                    {{QStringLiteral("CODIGOINT"), codigoint}, {QStringLiteral("TRATAMENTO"), tratamento}}, [&] {
                        WS_UNIDADE::fechandoSeFalhar(q, [&] {
                            // Each run starts from a blank result, so marks gathered by an attempt
                            // that failed halfway do not carry over.
                            p = {};
                            q.execute();
                            while (q.next()) {
                                p.existe = true;
                                // One row with either date filled marks the whole period as sent.
                                // FATURANO keeps the largest value, so rows with 0 and 5 give 5,
                                // and a null counts as 0.
                                p.enviado = p.enviado || !q.value(0).isNull() || !q.value(1).isNull();
                                p.faturano = qMax(p.faturano, q.value(2).toInt());
                            }
                        });
                    });
    q.close();
    return p;
}

void GuardaContaGravada(db::Database& banco, db::Transaction* tr, const QVariant& codigocps,
                        const QString& mensagemEnviada, int numeroAmb, int numeroEme)
{
    const ContaGravada c = TravaConta(banco, tr, codigocps);
    // An attendance that is not in the database passes without any check.
    if (!c.existe)
        return;
    // A refused item lets the account go at once, not at this desk's next save.
    db::refuseReleasingLocks(banco, tr, [&] {
        // The sent check comes first, so a sent account gets its own message whatever the plan's
        // lock date is.
        if (c.fatura != 0) {
            ui::Dialogs::information(mensagemEnviada);
            throw db::Abort();
        }
        // Type 1 reads TRAVAEM and type 2 reads TRAVAEM1; other types have no date check here. A
        // column name cannot be bound as a parameter, so it is put into the text from these two
        // constants, while the plan is bound.
        const char* campo = c.codigopla == 1 ? "TRAVAEM" : c.codigopla == 2 ? "TRAVAEM1" : nullptr;
        if (!campo)
            return;
        const QVariant trava =
            db::scalar(banco, QStringLiteral("SELECT %1 FROM CONVENIO WHERE CONVENIO = :C").arg(QLatin1String(campo)),
                       {{QStringLiteral("C"), c.convenio}}, tr);
        // Only the day is compared, and a null lock date arrives as an invalid QDate.
        VerificaTravaEm(c.codigopla, trava.toDateTime().date(), c.data, numeroAmb, numeroEme);
    });
}

}  // namespace conta
