/*
 * Collects the column values that a recalculation changed and writes them in one transaction,
 * provided no item concerned was altered meanwhile. leVersoes records the record version of the
 * account's items and must run before the items are read for pricing; otherwise a change made
 * between the two would go unnoticed. anota then compares an item's old and current values and
 * queues the differences in mudancas_. grava locks the account, writes the queue in blocks that
 * check the recorded versions, updates the totals and commits, or rolls everything back and
 * refuses.
 */
#include "billing/pricing/xGravaRecalculo.h"

#include <QHash>
#include <QStringList>
#include <memory>

#include "billing/pricing/xContaGravada.h"
#include "billing/pricing/xTotalConta.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Identifier.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

const QString kContaMudou = QStringLiteral(
    "A conta foi alterada em outra estação durante o recálculo.\rNada foi gravado: recalcule a conta novamente.");

// Reads in a transaction of their own that holds back nothing: no commit elsewhere closes them.
db::Transaction::Params leitura()
{
    return {.readOnly = true};
}

// Leaves by exception after the message, so a caller of grava never continues as if the account
// had been written.
[[noreturn]] void recusa(const QString& texto)
{
    ui::Dialogs::error(texto);
    throw db::Abort();
}

// Items written together in one statement: the desks wait for the write alone, and under
// load each round trip to the server costs more than the updates it carries.
constexpr qsizetype kPorBloco = 20;

// `n` updates of `tabela`'s `colunas` by key and record version in one block, which returns
// how many rows they changed: parameters Pj_i (column i of item j), Kj and Vj.
QString blocoDeAtualizacoes(const QString& tabela, const QString& colunaChave, const QStringList& colunas, qsizetype n)
{
    const QString t = db::quotedIdentifier(tabela);
    const QString k = db::quotedIdentifier(colunaChave);
    QStringList cabeca, corpo;
    for (qsizetype j = 0; j < n; ++j) {
        QStringList sets;
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            const QString c = db::quotedIdentifier(colunas[i]);
            const QString p = QStringLiteral("P%1_%2").arg(j).arg(i);
            // TYPE OF COLUMN declares the parameter with the column's own type, so values are not
            // converted through some other type on the way.
            cabeca << QStringLiteral("%1 TYPE OF COLUMN %2.%3 = :%1").arg(p, t, c);
            sets << QStringLiteral("%1 = :%2").arg(c, p);
        }
        cabeca << QStringLiteral("K%1 TYPE OF COLUMN %2.%3 = :K%1").arg(j).arg(t, k)
               << QStringLiteral("V%1 BIGINT = :V%1").arg(j);
        // ROW_COUNT is 1 when key and version both match and 0 when the row is gone or has a newer
        // version. N therefore reaches n only if all the items were still as recorded.
        corpo << QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :K%4 AND RDB$RECORD_VERSION = :V%4; N = N + ROW_COUNT;")
                     .arg(t, sets.join(QStringLiteral(", ")), k)
                     .arg(j);
    }
    return QStringLiteral("EXECUTE BLOCK (") + cabeca.join(QStringLiteral(", ")) +
           QStringLiteral(") RETURNS (N INTEGER) AS BEGIN N = 0; ") + corpo.join(QLatin1Char(' ')) +
           QStringLiteral(" SUSPEND; END");
}

}  // namespace WS_UNIDADE
}  // namespace

TGravaRecalculo::TGravaRecalculo(db::Database& banco, const QVariant& codigocps) : banco_(banco), codigocps_(codigocps) {}

void TGravaRecalculo::leVersoes(const QString& tabela, const QString& colunaChave, const QString& colunaConta)
{
    db::Transaction tr(banco_);
    tr.setParams(WS_UNIDADE::leitura());
    db::Statement q(banco_, &tr);
    q.setSql(QStringLiteral("SELECT %1, RDB$RECORD_VERSION FROM %2 WHERE %3 = :C")
                 .arg(db::quotedIdentifier(colunaChave), db::quotedIdentifier(tabela), db::quotedIdentifier(colunaConta)));
    q.param(QStringLiteral("C")).setValue(codigocps_);
    q.execute();
    // Keys are stored as text, and grava looks them up through the same toString conversion.
    QHash<QString, qint64>& versoes = versoes_[tabela];
    while (q.next())
        versoes.insert(q.value(0).toString(), q.value(1).toLongLong());
    q.close();
    // Fills the column cache now, so that anota finds it ready while the items are being priced.
    colunasGravaveis(tabela);
    tr.commit();
}

// Reads the table's columns from the system catalogue once and keeps them. Computed columns are
// left out because they cannot be assigned. The name is compared exactly as the catalogue stores
// it; one that does not match gives an empty set, and anota would then queue nothing for that
// table.
const QSet<QString>& TGravaRecalculo::colunasGravaveis(const QString& tabela)
{
    auto it = colunas_.find(tabela);
    if (it != colunas_.end())
        return *it;
    db::Transaction tr(banco_);
    tr.setParams(WS_UNIDADE::leitura());
    db::Statement q(banco_, &tr);
    q.setSql(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL"));
    q.param(QStringLiteral("T")).setValue(tabela);
    q.execute();
    QSet<QString> colunas;
    while (q.next())
        colunas.insert(q.value(0).toString());
    q.close();
    tr.commit();
    return *colunas_.insert(tabela, colunas);
}

// Must run while the dataset still holds the old values next to the new ones. An item may be
// queued only once: its first update gives the row a new record version, so a second update with
// the recorded version would change no row and the whole account would be refused.
void TGravaRecalculo::anota(const QString& tabela, db::DataSet& itens, const QString& colunaChave)
{
    const QSet<QString>& gravaveis = colunasGravaveis(tabela);
    Mudanca m{.tabela = tabela, .colunaChave = colunaChave, .chave = itens.field(colunaChave).value(), .colunas = {}};
    for (const auto& f : itens.fields()) {
        if (f->kind() != db::FieldKind::Data)
            continue;
        // The column the field was read from, when it is this table's own.
        QString coluna = f->fieldName();
        // For table INTER3, an origin of "INTER3.QTDE" gives column QTDE, while "MATMED.A_NOME",
        // brought in by a join, is skipped. A field without an origin is taken to be a column of
        // its own name.
        if (!f->origin.isEmpty()) {
            const qsizetype ponto = f->origin.indexOf(QLatin1Char('.'));
            if (f->origin.left(ponto).compare(tabela, Qt::CaseInsensitive) != 0)
                continue;
            coluna = f->origin.mid(ponto + 1);
        }
        if (coluna == colunaChave || !gravaveis.contains(coluna))
            continue;
        const QVariant antes = f->oldValue();
        const QVariant agora = f->value();
        // Null is told apart from a value before comparing: null to null is no change, but null to
        // 0 is one and gets written.
        if (antes.isNull() == agora.isNull() && (agora.isNull() || antes == agora))
            continue;
        m.colunas.append({coluna, agora});
    }
    // An unchanged item is not queued, so its version is not checked by grava either.
    if (!m.colunas.isEmpty())
        mudancas_.append(m);
}

void TGravaRecalculo::grava(const std::optional<QString>& mensagemEnviada)
{
    namespace u = WS_UNIDADE;
    bool mudou = false;
    // The body can run again after a conflict, so the statements are created inside it for the
    // current transaction and mudancas_ is only read.
    db::retryOnConflict(banco_, 2, [&](db::Transaction& tr) {
        // The attendance's row first (an item's new value changes its sums through the
        // items' trigger), then each item only where it is still the version that was
        // priced. Consecutive items of one set of columns go in blocks of one statement,
        // each block prepared once.
        const ContaGravada conta = TravaConta(banco_, &tr, codigocps_);
        // Without a message the caller accepts writing to an account that already has an invoice.
        // With one, the rollback comes before the message, so the lock is not held while the user
        // reads it.
        if (conta.fatura > 0 && mensagemEnviada) {
            tr.rollback();
            u::recusa(*mensagemEnviada);
        }
        QHash<QString, std::shared_ptr<db::Statement>> comandos;
        const auto colunasDe = [](const Mudanca& m) {
            QStringList nomes;
            for (const auto& c : m.colunas)
                nomes << c.first;
            return nomes;
        };
        // With 45 items of the same columns the blocks hold 20, 20 and 5, and the first two share
        // one prepared statement. If item 31 had other columns, they would hold 20, 10, 1 and 14.
        for (qsizetype inicio = 0; inicio < mudancas_.size();) {
            const Mudanca& primeira = mudancas_[inicio];
            const QStringList colunas = colunasDe(primeira);
            qsizetype fim = inicio + 1;
            while (fim < mudancas_.size() && fim - inicio < u::kPorBloco && mudancas_[fim].tabela == primeira.tabela
                   && mudancas_[fim].colunaChave == primeira.colunaChave && colunasDe(mudancas_[fim]) == colunas)
                ++fim;
            const QString sql = u::blocoDeAtualizacoes(primeira.tabela, primeira.colunaChave, colunas, fim - inicio);
            std::shared_ptr<db::Statement>& q = comandos[sql];
            if (!q) {
                q = std::make_shared<db::Statement>(banco_, &tr);
                q->setSql(sql);
            }
            for (qsizetype j = 0; j < fim - inicio; ++j) {
                const Mudanca& m = mudancas_[inicio + j];
                for (qsizetype i = 0; i < m.colunas.size(); ++i)
                    q->param(QStringLiteral("P%1_%2").arg(j).arg(i)).setValue(m.colunas[i].second);
                q->param(QStringLiteral("K%1").arg(j)).setValue(m.chave);
                // An item with no recorded version gets -1, which matches no row, so it counts as
                // changed elsewhere.
                q->param(QStringLiteral("V%1").arg(j)).setValue(versoes_.value(m.tabela).value(m.chave.toString(), -1));
            }
            q->execute();
            const bool todas = q->next() && q->value(0).toLongLong() == fim - inicio;
            q->close();
            // One missing row undoes the blocks already written as well. The statements are
            // released before their transaction ends, and the refusal waits until retryOnConflict
            // has returned.
            if (!todas) {
                mudou = true;
                comandos.clear();
                tr.rollback();
                return;
            }
            inicio = fim;
        }
        // With an empty queue the loop is skipped, but the totals are still written. They share
        // the items' transaction, so both are committed together or not at all.
        comandos.clear();
        GravaTotaisDosItens(banco_, &tr, codigocps_);
        tr.commit();
    });
    if (mudou)
        u::recusa(u::kContaMudou);
}

}  // namespace conta
