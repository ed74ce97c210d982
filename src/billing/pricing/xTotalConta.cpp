#include "billing/pricing/xTotalConta.h"

#include "billing/pricing/xControlesParados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/Currency.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

util::Currency centavos(double valor)
{
    return util::Currency::fromDouble(valor).roundedToCents();
}

// The sum of a column over the rows whose filter holds, each row to the cent.
template <typename Filtro>
util::Currency soma(db::DataSet& ds, const char* coluna, Filtro conta)
{
    if (!ds.active())
        ds.open();
    ControlesParados parados(ds);
    util::Currency total;
    for (ds.first(); !ds.eof(); ds.next())
        if (conta(ds))
            total += centavos(ds.field(QString::fromLatin1(coluna)).asFloat());
    return total;
}

void grava(TDados& d, const QVariant& atendimento, const util::Currency& valor, const util::Currency& matmed)
{
    db::exec(*d.conexoes().Fatura,
             QStringLiteral("UPDATE CPS1 SET VALORTOTAL = :V, TOTALMATMED = :M WHERE CODIGOCPS = :C"),
             {{"V", valor.toDouble()}, {"M", matmed.toDouble()}, {"C", atendimento}}, d.conexoes().TransFatura);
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
        double valor = 0;
        double matmed = 0;
        {
            ControlesParados parados(periodos);
            for (periodos.first(); !periodos.eof(); periodos.next()) {
                valor += periodos.field(QStringLiteral("A_VALOR")).asFloat();
                matmed += periodos.field(QStringLiteral("A_VALOR1")).asFloat();
            }
        }
        WS_UNIDADE::grava(d, atendimento, WS_UNIDADE::centavos(valor), WS_UNIDADE::centavos(matmed));
        cps1.close();
        cps1.open();
        return;
    }
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0)
        return;

    const auto cobrado = [](db::DataSet& ds) { return ds.field(QStringLiteral("COBRAR")).asString() == QLatin1String("S"); };
    const util::Currency valor = WS_UNIDADE::soma(*d.CPS2, "VALOR", cobrado);
    const util::Currency matmed = WS_UNIDADE::soma(*d.CPS3, "TOTAL", cobrado);
    if (WS_UNIDADE::centavos(cps1.field(QStringLiteral("VALORTOTAL")).asFloat()) != valor
        || WS_UNIDADE::centavos(cps1.field(QStringLiteral("TOTALMATMED")).asFloat()) != matmed
        || cps1.field(QStringLiteral("VALORTOTAL")).isNull())
        WS_UNIDADE::grava(d, atendimento, valor, matmed);

    db::DataSet& totais = *d.CPSTOTAL;
    totais.close();
    totais.open();
}

}  // namespace conta
