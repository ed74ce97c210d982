#include "inpatient/scales/xLigaEscalas.h"

#include "consultation/xGanchosCPSMed.h"
#include "inpatient/scales/xFrTriagemEnferm.h"

void LigaEscalas()
{
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.CriaTriagemEnferm = [](QWidget* pai) -> QWidget* { return new TFrTriagemEnferm(pai); };
    g.AbreTriagemEnferm = [](QWidget* quadro, int codigocps) {
        if (auto* triagem = qobject_cast<TFrTriagemEnferm*>(quadro))
            triagem->AbrirTriagem(codigocps);
    };
}
