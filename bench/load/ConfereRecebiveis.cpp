// The receivables of the private attendances the cashiers exported: one per attendance
// in the financial database, its amount what its instalments add up to, and those the
// attendance's receipts, each with the amount and the due date the receipt was given.
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Confere.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

namespace {
namespace WS_UNIDADE {

// Each row of a select of amount and date, as "cents day", in order: two lists are the
// same instalments when they are equal, whatever order their rows came in.
QStringList parcelas(db::Database& banco, const QString& sql, const QVariant& chave)
{
    db::Statement q(banco);
    q.setSql(sql);
    q.param(QStringLiteral("C")).setValue(chave);
    q.execute();
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1 %2").arg(q.value(0).isNull() ? QStringLiteral("(nulo)")
                                                             : QString::number(std::llround(q.value(0).toDouble() * 100)),
                                         q.value(1).isNull() ? QStringLiteral("(nulo)")
                                                             : q.value(1).toDateTime().date().toString(Qt::ISODate));
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

void TConfereCarga::confereRecebiveis(db::Database& banco, db::Database& financeiro)
{
    namespace d = WS_UNIDADE;
    struct Exportacoes {
        bool feita = false;   // one of them done: the receivable must be there
        // Every one of them done: the receipts are what the last one exported, each export
        // having committed its receipts before it read them. A refused or uncertain one may
        // have left receipts no export read.
        bool todasFeitas = true;
    };
    QHash<qint64, Exportacoes> porAtendimento;
    for (const OperacaoDiario* o : deTipo(QStringLiteral("exporta_financeiro"))) {
        Exportacoes& e = porAtendimento[o->intencao.value(QStringLiteral("CODIGOCPS")).toLongLong()];
        // The control's closing exports only what the plan and the installation send: a
        // closing that exported nothing may have left receipts no export read.
        const bool exportou = o->feito() && o->valores.value(QStringLiteral("EXPORTADO"), true).toBool();
        e.feita = e.feita || exportou;
        e.todasFeitas = e.todasFeitas && exportou;
    }
    for (auto it = porAtendimento.constBegin(); it != porAtendimento.constEnd(); ++it) {
        const QString documento = QString::number(it.key());
        db::Statement q(financeiro);
        q.setSql(QStringLiteral("SELECT NUMEROCPR FROM CPR1 WHERE DOCUMENTO = :D AND TIPO = 'R' ORDER BY NUMEROCPR"));
        q.param(QStringLiteral("D")).setValue(documento);
        q.execute();
        QList<qint64> numeros;
        while (q.next())
            numeros << q.value(0).toLongLong();
        if (numeros.size() > 1 || (it->feita && numeros.isEmpty())) {
            recebiveis_.viola(QStringLiteral("atendimento %1: %2 contas a receber").arg(documento).arg(numeros.size()));
            continue;
        }
        if (!it->todasFeitas || numeros.isEmpty())
            continue;
        const QStringList recibos = d::parcelas(
            banco,
            QStringLiteral("SELECT VALOR, VENCIMENTO FROM RECIBO WHERE CPS = :C AND (EXCLUIDO <> 'S' OR EXCLUIDO IS NULL)"),
            it.key());
        const QStringList cpr2 =
            d::parcelas(financeiro, QStringLiteral("SELECT PARCELA, VENCIMENTO FROM CPR2 WHERE NUMEROCPR = :C"), numeros.first());
        // The receivable's own amount (less its discount) is what its instalments add up to.
        const QVariant valor = db::scalar(financeiro,
                                          QStringLiteral("SELECT VALOR - COALESCE(DESCONTO, 0) FROM CPR1 WHERE NUMEROCPR = :N"),
                                          {{QStringLiteral("N"), numeros.first()}});
        const qint64 somaParcelas = db::values::toCents(db::scalar(
                                        financeiro, QStringLiteral("SELECT COALESCE(SUM(PARCELA), 0) FROM CPR2 WHERE NUMEROCPR = :N"),
                                        {{QStringLiteral("N"), numeros.first()}}))
                                        .raw();
        if (db::values::toCents(valor).raw() != somaParcelas)
            recebiveis_.viola(QStringLiteral("atendimento %1: contas a receber %2 de %3, parcelas somando %4")
                                  .arg(documento)
                                  .arg(numeros.first())
                                  .arg(db::values::toCents(valor).toPlainString(),
                                       util::Currency::fromRaw(somaParcelas).toPlainString()));
        if (recibos != cpr2)
            recebiveis_.viola(QStringLiteral("atendimento %1: recibos [%2], parcelas do contas a receber %3 [%4]")
                                  .arg(documento, recibos.join(QStringLiteral(", ")))
                                  .arg(numeros.first())
                                  .arg(cpr2.join(QStringLiteral(", "))));
    }
}
