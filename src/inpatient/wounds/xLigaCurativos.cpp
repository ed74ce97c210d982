#include "inpatient/wounds/xLigaCurativos.h"

#include "inpatient/wounds/xTabCurativo.h"

void LigaCurativos()
{
    FabricaQuadroCurativo() = [](QWidget* parent) -> QuadroCurativo* { return new TTabCurativo(parent); };
}
