#include "billing/extratos/xLigaExtratos.h"

#include "billing/conta/xCadCPSConta.h"
#include "billing/extratos/xInsInter3.h"
#include "billing/extratos/xTransfTrat.h"
#include "billing/extratos/xTransfTratProc.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/ui/Modal.h"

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
}
