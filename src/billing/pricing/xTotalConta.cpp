#include "billing/pricing/xTotalConta.h"

#include "billing/pricing/xControlesParados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/Exact.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

// The sum of a column over the rows whose filter holds: the stored amounts, each at its
// cents, so that a print of the rows adds up to the total.
template <typename Filtro>
util::Currency soma(db::DataSet& ds, const char* coluna, Filtro conta)
{
    if (!ds.active())
        ds.open();
    ControlesParados parados(ds);
    util::Currency total;
    for (ds.first(); !ds.eof(); ds.next())
        if (conta(ds))
            total += util::Currency::cents(ds.field(QString::fromLatin1(coluna)).asFloat());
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

    const auto cobrado = [](db::DataSet& ds) { return ds.field(QStringLiteral("COBRAR")).asString() == QLatin1String("S"); };
    const util::Currency valor = WS_UNIDADE::soma(*d.CPS2, "VALOR", cobrado);
    const util::Currency matmed = WS_UNIDADE::soma(*d.CPS3, "TOTAL", cobrado);
    if (util::Currency::cents(cps1.field(QStringLiteral("VALORTOTAL")).asFloat()) != valor
        || util::Currency::cents(cps1.field(QStringLiteral("TOTALMATMED")).asFloat()) != matmed
        || cps1.field(QStringLiteral("VALORTOTAL")).isNull())
        WS_UNIDADE::grava(d, atendimento, valor, matmed);

    db::DataSet& totais = *d.CPSTOTAL;
    totais.close();
    totais.open();
}

}  // namespace conta
