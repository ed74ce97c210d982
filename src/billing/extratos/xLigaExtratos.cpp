#include "billing/extratos/xLigaExtratos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "billing/conta/xCadCPSConta.h"
#include "data/xDados.h"
#include "billing/extratos/xFiltroCPS.h"
#include "billing/extratos/xFormulariosPlano.h"
#include "billing/extratos/xInsInter3.h"
#include "billing/extratos/xTransfTrat.h"
#include "billing/extratos/xTransfTratProc.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/ui/Modal.h"
#include "reception/xCadCPS.h"
#include "reception/xGanchosCadCPS.h"

void LigaExtratos()
{
    Ganchos_Conta().AbreTransfTrat = [](TCad_CPS&, int codigocps) {
        TTransfTrat& dialogo = TTransfTrat::Instancia();
        dialogo.CPS = codigocps;
        ui::Modal::exec(dialogo);
    };
    Ganchos_Conta().AbreLancamentoPorHorario = [](TCad_CPS&) { ui::Modal::exec(TInsInter3::Instancia()); };
    GanchosBoletim().TransfTratProc = [](QWidget*, int codigocps) {
        TTransfTratProc& dialogo = TTransfTratProc::Instancia();
        dialogo.CPS = codigocps;
        ui::Modal::exec(dialogo);
    };
    Ganchos_CadCPS().AbreHonoIndividual = [](TCad_CPS&, const PedidoHonoIndividual& pedido) {
        return extrato::ImprimeHonoIndividual(*Dados, pedido);
    };
    Ganchos_CadCPS().AbreSADTVerso = [](TCad_CPS&) { extrato::ImprimeSADTVerso(); };
    Ganchos_CadCPS().FichaApacSus = [](TCad_CPS&, bool direto) { extrato::ImprimeFichaApacSus(*Dados, direto); };
    Ganchos_CadCPS().FiltroCPS = [](TCad_CPS& cadastro, const QVariant& convenio, bool& listagem) {
        TFiltroCPS& dialogo = TFiltroCPS::De(cadastro);
        if (dialogo.edConvenio1->text().trimmed().isEmpty() && !convenio.isNull())
            dialogo.edConvenio1->setText(convenio.toString());
        const bool ok = ui::Modal::accepted(dialogo);
        listagem = dialogo.cbListaCPS->isChecked();
        return ok;
    };
}
