/*
 * Keeps the run's single hooks object and fills MostraControleAutoriza, so that calling it opens
 * TControleAutoriza with the data module of that moment.
 */
#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"

TGanchosControleAutoriza& GanchosControleAutoriza()
{
    static TGanchosControleAutoriza ganchos;
    return ganchos;
}

void LigaControleAutoriza()
{
    MostraControleAutoriza() = [](QMdiArea& area) { TControleAutoriza::Abre(*Dados, area); };
}
