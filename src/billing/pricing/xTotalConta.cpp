#include "billing/pricing/xTotalConta.h"

#include "billing/pricing/xControlesParados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/util/Exact.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

// The sum of the charged amounts of the attendance's stored items, each at its cents, so
// that a print of the rows adds up to the total. Summed from the table, not walked in the
// item datasets: a post into a long account must not read the whole account again. The
// server sums the amounts already at their cents (all those this program stores); any
// other is read and taken to its cents here, halves to the even cent.
util::Currency soma(TDados& d, const QString& coluna, const QString& origem, const QVariant& atendimento)
{
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    const QString emCentavos = QStringLiteral("%1 = ROUND(%1, 2)").arg(coluna);
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT SUM(IIF(%1, CAST(%2 AS NUMERIC(18, 2)), 0)), COUNT(IIF(%1, NULL, %2)) %3")
                 .arg(emCentavos, coluna, origem));
    q.param(QStringLiteral("C")).setValue(atendimento);
    util::Currency total;
    int outros = 0;
    q.execute();
    if (q.next()) {
        total = db::values::toCurrency(q.value(0));
        outros = q.value(1).toInt();
    }
    q.close();
    if (outros == 0)
        return total;
    q.setSql(QStringLiteral("SELECT %1 %2 AND NOT (%3)").arg(coluna, origem, emCentavos));
    q.param(QStringLiteral("C")).setValue(atendimento);
    q.execute();
    while (q.next())
        total += util::Currency::cents(db::values::toDouble(q.value(0)));
    return total;
}

void grava(TDados& d, const QVariant& atendimento, const util::Currency& valor, const util::Currency& matmed)
{
    db::exec(*d.conexoes().Fatura,
             QStringLiteral("UPDATE CPS1 SET VALORTOTAL = :V, TOTALMATMED = :M WHERE CODIGOCPS = :C"),
             {{"V", QVariant::fromValue(valor)}, {"M", QVariant::fromValue(matmed)}, {"C", atendimento}}, d.conexoes().TransFatura);
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitRetaining();
}

}  // namespace WS_UNIDADE
}  // namespace

void CalculaTotalCPS(TDados& d)
{
    db::DataSet& cps1 = *d.CPS1;
    const QVariant atendimento = cps1.field(QStringLiteral("CODIGOCPS")).value();
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo >= 3 && tipo != 7) {
        db::DataSet& periodos = *d.Inter2;
        if (!periodos.active())
            periodos.open();
        util::Currency valor;
        util::Currency matmed;
        {
            ControlesParados parados(periodos);
            for (periodos.first(); !periodos.eof(); periodos.next()) {
                valor += util::Currency::cents(periodos.field(QStringLiteral("A_VALOR")).asFloat());
                matmed += util::Currency::cents(periodos.field(QStringLiteral("A_VALOR1")).asFloat());
            }
        }
        WS_UNIDADE::grava(d, atendimento, valor, matmed);
        cps1.close();
        cps1.open();
        return;
    }
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0)
        return;

    // The rows the item datasets show: every procedure item, the mat/med items of a known product.
    const util::Currency valor = WS_UNIDADE::soma(
        d, QStringLiteral("VALOR"), QStringLiteral("FROM CPS2 WHERE CODIGOCPS2 = :C AND COBRAR = 'S'"), atendimento);
    const util::Currency matmed =
        WS_UNIDADE::soma(d, QStringLiteral("CPS3.TOTAL"),
                         QStringLiteral("FROM CPS3 JOIN MATMED ON MATMED.CODIGOMM = CPS3.CODIGOMM "
                                        "WHERE CPS3.CODIGOCPS = :C AND CPS3.COBRAR = 'S'"),
                         atendimento);
    if (util::Currency::cents(cps1.field(QStringLiteral("VALORTOTAL")).asFloat()) != valor
        || util::Currency::cents(cps1.field(QStringLiteral("TOTALMATMED")).asFloat()) != matmed
        || cps1.field(QStringLiteral("VALORTOTAL")).isNull())
        WS_UNIDADE::grava(d, atendimento, valor, matmed);

    db::DataSet& totais = *d.CPSTOTAL;
    totais.close();
    totais.open();
}

}  // namespace conta
