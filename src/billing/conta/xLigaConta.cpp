#include "billing/conta/xLigaConta.h"

#include "billing/conta/xCadCPSConta.h"
#include "reception/xGanchosCadCPS.h"

void LigaConta()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    g.CriaPaginasConta = [](TCad_CPS& cadastro, QWidget*, QWidget*) { CriaPaginasConta(cadastro); };
    g.GrupoSUS1Click = [](TCad_CPS& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->GrupoSUS1Click();
    };
}
