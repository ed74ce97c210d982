// What the attendance record reaches above itself for its account pages and its discharge
// reason: the procedure information box of the account side and the reason of a discharge
// at the patient's request.
#include "billing/internacao/xLigaRegistroConta.h"

#include "billing/conta/xCadCPSConta.h"
#include "inpatient/admission/xAltaaPedido.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

void LigaRegistroConta()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    // "6 - A pedido" in the discharge reason asks why the patient asked to leave.
    g.MostraAltaaPedido = [] { MostraAltaaPedido(); };
    g.MostraInfoProcedimento = [](RegistroAtendimento& cadastro, int codigoServ) {
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro))
            conta->MostraInfoProcedimento(codigoServ);
    };
}
