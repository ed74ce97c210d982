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

[[noreturn]] void recusa(const QString& texto)
{
    ui::Dialogs::error(texto);
    throw db::Abort();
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
    QHash<QString, qint64>& versoes = versoes_[tabela];
    while (q.next())
        versoes.insert(q.value(0).toString(), q.value(1).toLongLong());
    q.close();
    colunasGravaveis(tabela);
    tr.commit();
}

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

void TGravaRecalculo::anota(const QString& tabela, db::DataSet& itens, const QString& colunaChave)
{
    const QSet<QString>& gravaveis = colunasGravaveis(tabela);
    Mudanca m{.tabela = tabela, .colunaChave = colunaChave, .chave = itens.field(colunaChave).value(), .colunas = {}};
    for (const auto& f : itens.fields()) {
        if (f->kind() != db::FieldKind::Data)
            continue;
        // The column the field was read from, when it is this table's own.
        QString coluna = f->fieldName();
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
        if (antes.isNull() == agora.isNull() && (agora.isNull() || antes == agora))
            continue;
        m.colunas.append({coluna, agora});
    }
    if (!m.colunas.isEmpty())
        mudancas_.append(m);
}

void TGravaRecalculo::grava(const std::optional<QString>& mensagemEnviada)
{
    namespace u = WS_UNIDADE;
    bool mudou = false;
    db::retryOnConflict(banco_, 2, [&](db::Transaction& tr) {
        // The attendance's row first (an item's new value changes its sums through the
        // items' trigger), then each item only where it is still the version that was
        // priced. The desks wait for this write alone: items of one set of columns share
        // one prepared statement, so that it costs one round trip an item.
        const ContaGravada conta = TravaConta(banco_, &tr, codigocps_);
        if (conta.fatura > 0 && mensagemEnviada) {
            tr.rollback();
            u::recusa(*mensagemEnviada);
        }
        QHash<QString, std::shared_ptr<db::Statement>> comandos;
        for (const Mudanca& m : mudancas_) {
            QStringList sets;
            for (qsizetype i = 0; i < m.colunas.size(); ++i)
                sets << db::quotedIdentifier(m.colunas[i].first) + QStringLiteral(" = :P") + QString::number(i);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :K AND RDB$RECORD_VERSION = :V")
                                    .arg(db::quotedIdentifier(m.tabela), sets.join(QStringLiteral(", ")),
                                         db::quotedIdentifier(m.colunaChave));
            std::shared_ptr<db::Statement>& q = comandos[sql];
            if (!q) {
                q = std::make_shared<db::Statement>(banco_, &tr);
                q->setSql(sql);
            }
            for (qsizetype i = 0; i < m.colunas.size(); ++i)
                q->param(QStringLiteral("P%1").arg(i)).setValue(m.colunas[i].second);
            q->param(QStringLiteral("K")).setValue(m.chave);
            q->param(QStringLiteral("V")).setValue(versoes_.value(m.tabela).value(m.chave.toString(), -1));
            q->execute();
            if (q->rowsAffected() != 1) {
                mudou = true;
                comandos.clear();
                tr.rollback();
                return;
            }
        }
        comandos.clear();
        GravaTotaisDosItens(banco_, &tr, codigocps_);
        tr.commit();
    });
    if (mudou)
        u::recusa(u::kContaMudou);
}

}  // namespace conta
