/*
 * Installs the hooks that create the audit and payment frames and load them by attendance or
 * payment number.
 */
#include "billing/internacao/xLigaAuditoria.h"

#include "billing/internacao/xFrAuditoria.h"
#include "billing/internacao/xFrCPR.h"
#include "data/xDados.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaQuadrosAuditoria()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    g.CriaQuadroAuditoria = [](QWidget* pai) -> QWidget* { return new TfrAuditoria(*Dados, pai); };
    g.CarregaAuditoria = [](QWidget* quadro, int codigocps) {
        // The hook receives a plain QWidget; a frame of another class gives null here and is left
        // alone.
        if (auto* f = qobject_cast<TfrAuditoria*>(quadro))
            f->CarregaCPS(codigocps);
    };
    g.CriaQuadroCPR = [](QWidget* pai) -> QWidget* { return new TFrCPR(*Dados, pai); };
    g.CarregaCPR = [](QWidget* quadro, int numerocpr) {
        if (auto* f = qobject_cast<TFrCPR*>(quadro))
            f->LoadCPR(numerocpr);
    };
}
