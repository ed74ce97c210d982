#include "data/xTotaisDaConta.h"

#include <exception>
#include <optional>

#include "data/xDados.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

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

}  // namespace WS_UNIDADE
}  // namespace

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
}
