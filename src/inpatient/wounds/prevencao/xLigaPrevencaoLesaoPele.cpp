/*
 * Fills the MostraPrevencaoLesaoPele hook with a function that opens the form in the given area.
 */
#include "inpatient/wounds/prevencao/xLigaPrevencaoLesaoPele.h"

#include "data/xGanchosPrincipal.h"
#include "inpatient/wounds/prevencao/xPrevencaoLesaoPele.h"

void LigaPrevencaoLesaoPele()
{
    MostraPrevencaoLesaoPele() = [](QMdiArea& area) { TPrevencaoLesaoPele::Abre(area); };
}
