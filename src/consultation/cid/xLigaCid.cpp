/*
 * Stores the callback that opens TCad_Cid10 in a given QMdiArea.
 */
#include "consultation/cid/xLigaCid.h"

#include <QMdiArea>

#include "consultation/cid/Cid10.h"
#include "data/xGanchosPrincipal.h"

void LigaCid()
{
    MostraCadastroCid10() = [](QMdiArea& area) { TCad_Cid10::Mostra(area); };
}
