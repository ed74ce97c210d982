#include "billing/conta/xLigaConta.h"

#include <QCheckBox>

#include "billing/conta/xCadCPSConta.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaConta()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    g.CriaPaginasConta = [](TCad_CPS& cadastro, QWidget*, QWidget*) { CriaPaginasConta(cadastro); };
    g.GrupoSUS1Click = [](TCad_CPS& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->GrupoSUS1Click();
    };
    g.SpeedButton30Click = [](TCad_CPS& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->SpeedButton30Click();
    };
    g.DefineCategoriaGuiaPlano = [](TCad_CPS& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->DefineCategoriaGuiaPlano();
    };
    g.sp_TransferProcedimentoClick = [](TCad_CPS& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->sp_TransferProcedimentoClick();
    };
    // What the account side needs of the record.
    GanchosConta& ganchos = Ganchos_Conta();
    ganchos.DestacaCampoFocado = [](TCad_CPS& cadastro) { cadastro.DestacaCampoFocado(); };
    ganchos.EnviarParaImpressora = [](TCad_CPS& cadastro) { return cadastro.CheckBox1->isChecked(); };
    ganchos.Relatorios = [](TCad_CPS& cadastro) { cadastro.ImprimeProntuarioGeral(); };
}
