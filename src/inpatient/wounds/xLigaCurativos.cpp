/*
 * Assigns two hooks, so code that calls them can reach the wound screens without including their
 * headers.
 */
#include "inpatient/wounds/xLigaCurativos.h"

#include "data/xGanchosPrincipal.h"
#include "inpatient/wounds/xCurativos.h"
#include "inpatient/wounds/xTabCurativo.h"

void LigaCurativos()
{
    FabricaQuadroCurativo() = [](QWidget* parent) -> QuadroCurativo* { return new TTabCurativo(parent); };
    MostraCurativos() = [](QMdiArea& area) { TCurativos::Abre(area); };
}
