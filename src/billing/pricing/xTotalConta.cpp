#include "billing/pricing/xTotalConta.h"

#include "billing/pricing/xControlesParados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/util/Exact.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

// The sums of the charged amounts of the attendance's stored items, each at its cents, as
// the item tables' triggers keep them in the attendance's row on every write: a post into a
// long account reads one row, not the account again. The triggers add the values already at
// their cents (all those this program stores) and count the others, which are read and
// taken to their cents here, halves to the even cent.
struct Somas {
    util::Currency valor;
    util::Currency matmed;
};

Somas somas(db::Database& banco, db::Transaction* tr, const QVariant& atendimento)
{
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT COALESCE(SOMAITENS, 0), COALESCE(ITENSFORADOSCENTAVOS, 0), COALESCE(SOMAMATMED, 0) "
                            "FROM CPS1 WHERE CODIGOCPS = :C"));
    q.param(QStringLiteral("C")).setValue(atendimento);
    q.execute();
    Somas s;
    int fora = 0;
    if (q.next()) {
        s.valor = db::values::toCurrency(q.value(0));
        fora = q.value(1).toInt();
        s.matmed = db::values::toCurrency(q.value(2));
    }
    q.close();
    if (fora == 0)
        return s;
    q.setSql(QStringLiteral("SELECT VALOR FROM CPS2 WHERE CODIGOCPS2 = :C AND COBRAR = 'S' AND NOT (VALOR = ROUND(VALOR, 2))"));
    q.param(QStringLiteral("C")).setValue(atendimento);
    q.execute();
    while (q.next())
        s.valor += util::Currency::cents(db::values::toDouble(q.value(0)));
    return s;
}

void escreve(db::Database& banco, db::Transaction* tr, const QVariant& atendimento, const util::Currency& valor,
             const util::Currency& matmed)
{
    db::exec(banco, QStringLiteral("UPDATE CPS1 SET VALORTOTAL = :V, TOTALMATMED = :M WHERE CODIGOCPS = :C"),
             {{"V", QVariant::fromValue(valor)}, {"M", QVariant::fromValue(matmed)}, {"C", atendimento}}, tr);
}

// The attendance's row, waited for while another workstation holds it (a desk posting an
// item, a repricing writing its prices): the totals are written after that one is done.
void trava(TDados& d, const QVariant& atendimento)
{
    db::lockRows(*d.conexoes().Fatura, d.conexoes().TransFatura,
                 QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"), {{QStringLiteral("C"), atendimento}});
}

void grava(TDados& d, const QVariant& atendimento, const util::Currency& valor, const util::Currency& matmed)
{
    escreve(*d.conexoes().Fatura, d.conexoes().TransFatura, atendimento, valor, matmed);
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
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
        WS_UNIDADE::trava(d, atendimento);
        WS_UNIDADE::grava(d, atendimento, valor, matmed);
        cps1.close();
        cps1.open();
        return;
    }
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0)
        return;

    // The rows the item datasets show: every procedure item, the mat/med items of a known product.
    const auto [valor, matmed] = WS_UNIDADE::somas(*d.conexoes().Fatura, d.conexoes().TransFatura, atendimento);
    if (util::Currency::cents(cps1.field(QStringLiteral("VALORTOTAL")).asFloat()) != valor
        || util::Currency::cents(cps1.field(QStringLiteral("TOTALMATMED")).asFloat()) != matmed
        || cps1.field(QStringLiteral("VALORTOTAL")).isNull()) {
        // The sums as the holder of the row left them.
        WS_UNIDADE::trava(d, atendimento);
        const auto [agora, matmedAgora] = WS_UNIDADE::somas(*d.conexoes().Fatura, d.conexoes().TransFatura, atendimento);
        WS_UNIDADE::grava(d, atendimento, agora, matmedAgora);
    }

    db::DataSet& totais = *d.CPSTOTAL;
    totais.close();
    totais.open();
}

void GravaTotaisDosItens(db::Database& banco, db::Transaction* tr, const QVariant& atendimento)
{
    const auto [valor, matmed] = WS_UNIDADE::somas(banco, tr, atendimento);
    WS_UNIDADE::escreve(banco, tr, atendimento, valor, matmed);
}

}  // namespace conta
