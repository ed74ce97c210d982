/*
 * Fills two hook tables: the one through which the record calls the account side and the one
 * through which the account side calls the record. The click and category hooks find the record's
 * TCad_CPSConta through De when they run, and do nothing if there is none.
 */
#include "billing/conta/xLigaConta.h"

#include <QCheckBox>

#include "billing/conta/xCadCPSConta.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

void LigaConta()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    // A plain assignment replaces whatever hook was there, so running this after LigaContaLaudos
    // would drop the SUS forms that function adds.
    g.CriaPaginasConta = [](RegistroAtendimento& cadastro, QWidget*, QWidget*) { CriaPaginasConta(cadastro); };
    g.GrupoSUS1Click = [](RegistroAtendimento& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->GrupoSUS1Click();
    };
    g.SpeedButton30Click = [](RegistroAtendimento& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->SpeedButton30Click();
    };
    g.DefineCategoriaGuiaPlano = [](RegistroAtendimento& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->DefineCategoriaGuiaPlano();
    };
    g.sp_TransferProcedimentoClick = [](RegistroAtendimento& cadastro) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->sp_TransferProcedimentoClick();
    };
    // What the account side needs of the record.
    GanchosConta& ganchos = Ganchos_Conta();
    ganchos.DestacaCampoFocado = [](RegistroAtendimento& cadastro) { cadastro.DestacaCampoFocado(); };
    // The check box is read at each call, so the answer follows its current state.
    ganchos.EnviarParaImpressora = [](RegistroAtendimento& cadastro) { return cadastro.CheckBox1->isChecked(); };
    ganchos.Relatorios = [](RegistroAtendimento& cadastro) { cadastro.ImprimeProntuarioGeral(); };
}
