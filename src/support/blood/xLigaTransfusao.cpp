/*
 * Fills the hooks through which other code opens the request window, asks whether it is being
 * edited and ends that edit. LigaTransfusao() has to run before those hooks are used.
 */
#include "support/blood/xLigaTransfusao.h"

#include <QMdiArea>

#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "support/blood/xCadSangue.h"
#include "support/blood/xCad_Hemocomponentes.h"

void LigaTransfusao()
{
    MesaHemocomponentes().Abre = [](QMdiArea& area, int codigocps) { return TCad_Hemocomponentes::Abre(area, codigocps); };
    MesaHemocomponentes().EmEdicao = [] {
        // With no window open Instancia() gives null, which counts as not editing.
        TCad_Hemocomponentes* j = TCad_Hemocomponentes::Instancia();
        return j && (j->Hemo->state() == db::State::Edit || j->Hemo->state() == db::State::Insert);
    };
    MesaHemocomponentes().Conclui = [](bool gravar) {
        if (TCad_Hemocomponentes* j = TCad_Hemocomponentes::Instancia())
            gravar ? j->confirm() : j->Hemo->cancel();
    };
    MostraAgenciaTransfusional() = [](QMdiArea& area) { TCad_Sangue::Mostra(area); };
}
