// "Consumo SUS": the consumption posted into the attendance's own account.
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"

void TBoletimCirurgico::CriaConsumoSUS() {}
void TBoletimCirurgico::ConsumoSUSMostrado() {}
bool TBoletimCirurgico::ConsumoSUSTecla(ui::DBGrid&, QKeyEvent*, bool) { return false; }
