/*
 * Connects the exam windows to the main window's hooks by assigning them lambdas. These capture
 * nothing and look up the desk at each call, so a desk that is not open counts as not in edition
 * and has nothing to conclude.
 */
#include "support/exams/xLigaExames.h"

#include <QMdiArea>

#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "support/exams/xCadNotaExame.h"
#include "support/exams/xFiltroExames.h"
#include "support/exams/xresultadoexames.h"

void LigaExames()
{
    MostraResultadoExames() = [](QWidget* dono) { Tresultadoexames::Mostra(dono); };
    MostraFiltroExames() = [](QWidget* dono) { TFiltroExames::Opcao24Click(dono); };
    MesaNotaExame().Abre = [](QMdiArea& area, int codigocps) { return TCad_NotaExame::Abre(area, codigocps); };
    MesaNotaExame().Mostra = [](QMdiArea& area) { TCad_NotaExame::Mostra(area); };
    MesaNotaExame().EmEdicao = [] {
        TCad_NotaExame* j = TCad_NotaExame::Instancia();
        return j && j->EmEdicao();
    };
    MesaNotaExame().Conclui = [](bool gravar) {
        TCad_NotaExame* j = TCad_NotaExame::Instancia();
        if (!j)
            return;
        // True confirms the request as its own button would; false drops the pending changes of
        // Exames1.
        if (gravar)
            j->ConfirmarClick();
        else
            j->Exames1->cancel();
    };
}
