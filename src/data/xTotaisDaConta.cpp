#include "data/xTotaisDaConta.h"

#include <exception>
#include <optional>

#include "data/xDados.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/util/Currency.h"
#include "data/xDadosConexoes.h"

namespace {
namespace WS_UNIDADE {

// An item dataset as the walk found it: closed again, or back on its row.
class PosicaoGuardada {
public:
    explicit PosicaoGuardada(db::DataSet& ds) : ds_(ds), aberto_(ds.active())
    {
        if (aberto_ && !ds.isEmpty())
            marca_ = ds.bookmark();
    }
    ~PosicaoGuardada()
    {
        if (!aberto_) {
            if (ds_.active() && ds_.state() == db::State::Browse)
                ds_.close();
            return;
        }
        if (ds_.active() && marca_ && ds_.bookmarkValid(marca_))
            ds_.gotoBookmark(marca_);
    }
    PosicaoGuardada(const PosicaoGuardada&) = delete;
    PosicaoGuardada& operator=(const PosicaoGuardada&) = delete;

private:
    db::DataSet& ds_;
    bool aberto_;
    db::Bookmark marca_;
};

// The items read are the attendance's own: a detail that has not followed its master to
// this attendance yet is read again for it.
void segueOAtendimento(db::DataSet& itens, const QVariant& atendimento)
{
    if (itens.active() && itens.param(QStringLiteral("CODIGOCPS")).value().toLongLong() != atendimento.toLongLong())
        itens.reopen();
}

// An inpatient account's totals are its periods' totals, which the item tables' triggers
// keep: read and written by statement, for the datasets of the period and its items to keep
// their rows and state while one of them is being posted. Both statements run after every
// row posted, so each is prepared once.
void totalizaPeriodos(TDados& d, const QVariant& atendimento)
{
    const TDados::Conexoes& c = d.conexoes();
    db::Statement& q = db::preparedStatement(
        *c.Fatura, c.TransFatura,
        QStringLiteral("SELECT COALESCE(SUM(ROUND(A_VALOR, 2)), 0), COALESCE(SUM(ROUND(A_VALOR1, 2)), 0) "
                       "FROM INTER2 WHERE CODIGOINT = :C"));
    q.param(QStringLiteral("C")).setValue(atendimento);
    q.execute();
    const bool somou = q.next();
    const util::Currency valor = somou ? db::values::toCurrency(q.value(0)) : util::Currency();
    const util::Currency matmed = somou ? db::values::toCurrency(q.value(1)) : util::Currency();
    q.close();
    db::Statement& grava = db::preparedStatement(
        *c.Fatura, c.TransFatura,
        QStringLiteral("UPDATE CPS1 SET VALORTOTAL = :V, TOTALMATMED = :M WHERE CODIGOCPS = :C "
                       "AND (VALORTOTAL IS DISTINCT FROM :V2 OR TOTALMATMED IS DISTINCT FROM :M2)"));
    for (const char* nome : {"V", "V2"})
        grava.param(QLatin1String(nome)).setValue(QVariant::fromValue(valor));
    for (const char* nome : {"M", "M2"})
        grava.param(QLatin1String(nome)).setValue(QVariant::fromValue(matmed));
    grava.param(QStringLiteral("C")).setValue(atendimento);
    grava.execute();
    grava.close();
    if (c.TransFatura)
        c.TransFatura->commitWork();
    if (d.CPSTOTAL) {
        d.CPSTOTAL->close();
        d.CPSTOTAL->open();
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void AtualizaTotaisInternamento(TDados& d)
{
    if (!d.CPS1 || !d.CPS1->active() || d.CPS1->isEmpty() || d.CPS1->state() == db::State::Insert)
        return;
    const int tipo = d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    const QVariant atendimento = d.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    if (atendimento.isNull() || tipo < 3 || tipo == 7)
        return;
    try {
        WS_UNIDADE::totalizaPeriodos(d, atendimento);
    } catch (const std::exception&) {
    }
}

void AtualizaTotaisDaConta(TDados& d)
{
    if (!RegrasDeTabelaPreco().calculaTotalCPS || !d.CPS1 || !d.CPS2 || !d.CPS3)
        return;
    db::DataSet& cps1 = *d.CPS1;
    if (!cps1.active() || cps1.isEmpty() || cps1.state() == db::State::Insert)
        return;
    const QVariant atendimento = cps1.field(QStringLiteral("CODIGOCPS")).value();
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Inpatient accounts are totalled from their treatment periods by their own commands.
    if (atendimento.isNull() || (tipo >= 3 && tipo != 7))
        return;
    // An item still being typed is counted when it is posted.
    for (db::DataSet* itens : {d.CPS2, d.CPS3})
        if (itens->state() == db::State::Edit || itens->state() == db::State::Insert)
            return;
    // The totals follow what is already stored: a failure to read or write them (a lost
    // connection, a lock) leaves the stored totals as they were for the next change to
    // try again, and never makes the item just posted look refused.
    try {
        WS_UNIDADE::segueOAtendimento(*d.CPS2, atendimento);
        WS_UNIDADE::segueOAtendimento(*d.CPS3, atendimento);
        WS_UNIDADE::PosicaoGuardada procedimentos(*d.CPS2);
        WS_UNIDADE::PosicaoGuardada materiais(*d.CPS3);
        d.CalculaTotalCPS();
    } catch (const std::exception&) {
    }
}

void LigaTotaisDaConta(TDados& d)
{
    const auto atualiza = [&d](db::DataSet&) { AtualizaTotaisDaConta(d); };
    for (db::DataSet* itens : {d.CPS2, d.CPS3}) {
        TDados::Encadeia(itens->afterPost, atualiza);
        TDados::Encadeia(itens->afterDelete, atualiza);
    }
    const auto internamento = [&d](db::DataSet&) { AtualizaTotaisInternamento(d); };
    for (db::DataSet* itens : {d.Inter2, d.Inter3, d.Inter32}) {
        if (!itens)
            continue;
        TDados::Encadeia(itens->afterPost, internamento);
        TDados::Encadeia(itens->afterDelete, internamento);
    }
}
