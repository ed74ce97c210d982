/*
 * Connects the main window's hooks to the document forms by storing a lambda in each hook object
 * that xGanchosPrincipal returns by reference. Code that calls a hook then reaches a form through
 * its static functions and needs no header from this library. Calling it again just stores the
 * same lambdas anew.
 */
#include "consultation/documents/xLigaModelos.h"

#include <QMdiArea>

#include "consultation/documents/xCadAlta.h"
#include "consultation/documents/xCad_Boletim.h"
#include "consultation/documents/xCad_Dispositivos.h"
#include "consultation/documents/xCad_PrescricaoPadrao.h"
#include "consultation/documents/xCad_visita.h"
#include "consultation/documents/xHorariosPrescricao.h"
#include "data/xGanchosPrincipal.h"

void LigaModelosDocumentos()
{
    MesaBoletim().Abre = [](QMdiArea& area, int codigocps) { return TCad_Boletim::Abre(area, codigocps); };
    MesaAlta().Abre = [](QMdiArea& area, int codigocps) { return TCad_Alta::Abre(area, codigocps); };
    // With no discharge form open the answer is false; both Edit and Insert count as unsaved work.
    MesaAlta().EmEdicao = [] {
        TCad_Alta* j = TCad_Alta::Instancia();
        return j && (j->Alta->state() == db::State::Edit || j->Alta->state() == db::State::Insert);
    };
    // Saving goes through the form's own confirm(), while giving up cancels the data set directly;
    // without an open form neither happens.
    MesaAlta().Conclui = [](bool gravar) {
        if (TCad_Alta* j = TCad_Alta::Instancia())
            gravar ? j->confirm() : j->Alta->cancel();
    };
    MesaVisita().Abre = [](QMdiArea& area, int codigocps) { return TCad_Visita::Abre(area, codigocps); };
    MostraPrescricaoPadrao() = [](QMdiArea& area) { TCad_PrescricaoPadrao::Mostra(area); };
    MostraHorariosPrescricao() = [](QMdiArea& area) { THorariosPrescricao::Mostra(area); };
    MostraDispositivos() = [](QMdiArea& area) { TCad_Dispositivos::Mostra(area); };
}
