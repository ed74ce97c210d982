// The pages' own datasets and the prescription frame are read for one attendance when
// their page is shown. The desk moves to the next patient without leaving the page it
// stands on (a conclusion, the lists, an appointment), so whatever those pages hold is
// moved to the new attendance here: a page must never list, or print, the previous
// patient's rows under the new patient's name.
#include <QTabWidget>

#include "consultation/documents/xfrImpressoV2.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

void TCad_CPSMed::PaginasSeguemAtendimento()
{
    db::DataSet& cps1 = *dados_.CPS1;
    const int codigocps =
        cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    if (codigocps == d_->atendimentoDasPaginas_)
        return;
    d_->atendimentoDasPaginas_ = codigocps;

    // What a page holds open is read again for the new attendance; a closed one is read
    // with the new key when its page is next shown.
    for (db::DataSet* ds : {d_->Evolucao1, d_->IBQuery1, d_->Evolucao, d_->ListaPrescricao, d_->Balanco}) {
        if (!ds || !ds->active())
            continue;
        ds->checkBrowseMode();
        ds->close();
        ds->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        ds->open();
    }

    if (d_->frImpressoV21 && d_->frImpressoV21->Cps != codigocps) {
        if (d_->frImpressoV21->Itens->active()) {
            carregaReceitaV2();
        } else {
            // Its print reads the stored attendance, also before the frame is shown again.
            d_->frImpressoV21->Cps = codigocps;
        }
    }
}
