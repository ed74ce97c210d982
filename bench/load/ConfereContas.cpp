// The accounts' totals: the total an account holds is the sum of its charged items, each
// at its cents, as the last computation of it found them. The periods opened: each is
// stored with the number it was given.
#include <QHash>
#include <cmath>

#include "Confere.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

void TConfereCarga::confereTotais(db::Database& banco)
{
    // The last done computation of each account's total.
    QHash<qint64, const OperacaoDiario*> ultimo;
    for (const OperacaoDiario* o : deTipo(QStringLiteral("total_conta")))
        if (o->feito()) {
            const qint64 c = o->chaves.value(QStringLiteral("CODIGOCPS")).toLongLong();
            if (!ultimo.contains(c) || ultimo.value(c)->fim < o->fim)
                ultimo.insert(c, o);
        }
    // An item that may have been stored after the computation began, or a later computation
    // that may have written, leaves the account's total to be what it is.
    const auto depois = [](const OperacaoDiario* o, const OperacaoDiario* t) { return o->fim == 0 || o->fim > t->inicio; };
    for (const OperacaoDiario* o : deTipo(QStringLiteral("item_conta")) + deTipo(QStringLiteral("kit_conta")))
        if (o->fase != QLatin1String("recusa")) {
            const qint64 c = o->intencao.value(QStringLiteral("CODIGOCPS2")).toLongLong();
            if (ultimo.contains(c) && depois(o, ultimo.value(c)))
                ultimo.remove(c);
        }
    for (const OperacaoDiario* o : deTipo(QStringLiteral("total_conta")))
        if (o->talvez()) {
            const qint64 c = o->intencao.value(QStringLiteral("CODIGOCPS")).toLongLong();
            if (ultimo.contains(c) && depois(o, ultimo.value(c)))
                ultimo.remove(c);
        }
    for (auto it = ultimo.constBegin(); it != ultimo.constEnd(); ++it) {
        db::Statement q(banco);
        q.setSql(QStringLiteral("SELECT C.VALORTOTAL, (SELECT SUM(ROUND(I.VALOR, 2)) FROM CPS2 I "
                                "WHERE I.CODIGOCPS2 = C.CODIGOCPS AND I.COBRAR = 'S') FROM CPS1 C WHERE C.CODIGOCPS = :C"));
        q.param(QStringLiteral("C")).setValue(it.key());
        q.execute();
        if (!q.next())
            continue;
        const double gravado = q.value(0).toDouble(), soma = q.value(1).toDouble(),
                     calculado = it.value()->valores.value(QStringLiteral("VALORTOTAL")).toDouble();
        if (std::abs(gravado - soma) > 0.0049 || std::abs(gravado - calculado) > 0.0049)
            totais_.viola(QStringLiteral("atendimento %1: total %2, calculado %3, soma dos itens %4")
                              .arg(it.key())
                              .arg(gravado, 0, 'f', 2)
                              .arg(calculado, 0, 'f', 2)
                              .arg(soma, 0, 'f', 2));
        q.close();
    }
}

void TConfereCarga::conferePeriodos(db::Database& banco)
{
    for (const OperacaoDiario* o : deTipo(QStringLiteral("abre_periodo"))) {
        if (!o->feito())
            continue;
        db::Statement q(banco);
        q.setSql(QStringLiteral("SELECT CODIGOINT, PARCELA FROM INTER2 WHERE INTER2NO = :N"));
        q.param(QStringLiteral("N")).setValue(o->chaves.value(QStringLiteral("INTER2NO")).toLongLong());
        q.execute();
        const bool achou = q.next();
        if (!achou || q.value(0).toLongLong() != o->valores.value(QStringLiteral("CODIGOINT")).toLongLong() ||
            q.value(1).toInt() != o->valores.value(QStringLiteral("PARCELA")).toInt())
            perdidas_.viola(QStringLiteral("%1/%2: período %3 da internação %4, parcela %5, %6")
                                .arg(o->estacao)
                                .arg(o->seq)
                                .arg(o->chaves.value(QStringLiteral("INTER2NO")).toLongLong())
                                .arg(o->valores.value(QStringLiteral("CODIGOINT")).toLongLong())
                                .arg(o->valores.value(QStringLiteral("PARCELA")).toInt())
                                .arg(achou ? QStringLiteral("gravado com outro número") : QStringLiteral("ausente")));
        q.close();
    }
}
