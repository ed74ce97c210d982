#include "inpatient/wounds/xEscolhaRegiao.h"

#include "inpatient/wounds/xMapaCorporal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {
namespace WS_UNIDADE {

bool editando(const db::DataSet* d)
{
    return d->state() == db::State::Edit || d->state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

bool EscolheRegiao(const EscolhaRegiao& e, TMapaCorporal& mapa, int numero, Figura figura, QPoint semente)
{
    db::DataSet* cab = e.cabecalho;
    db::DataSet* reg = e.regioes;
    // With no record shown a pick would make a row belonging to no record.
    if (!cab || cab->state() == db::State::Inactive || (cab->isEmpty() && cab->state() != db::State::Insert))
        return false;
    if (WS_UNIDADE::editando(cab)) {
        e.gravaCabecalho ? e.gravaCabecalho() : cab->post();
        if (WS_UNIDADE::editando(cab))
            return false;
    }
    if (!reg || reg->state() == db::State::Inactive)
        return false;
    if (WS_UNIDADE::editando(reg)) {
        if (e.pendente == LinhaPendente::GravaSempre || reg->modified()) {
            e.gravaRegiao ? e.gravaRegiao() : reg->post();
            if (WS_UNIDADE::editando(reg))
                return false;
        } else {
            reg->cancel();
        }
    }
    if (reg->locate(QStringLiteral("PARTEDOCORPO"), numero)) {
        // The row found may already have been the current one, when no row-change event
        // runs: the highlight is applied here as well, so the toggle below leaves it red.
        mapa.PintaDestaque();
    } else {
        reg->append();
        reg->field(QStringLiteral("PARTEDOCORPO")).setValue(numero);
    }
    mapa.figuras().alterna(figura, semente);
    mapa.atualizaFiguras();
    return true;
}

}  // namespace wounds
