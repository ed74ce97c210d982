#include "billing/recibos/xLigaRecibos.h"

#include "billing/recibos/xReciboSecretariaSaude.h"
#include "reception/xGanchosCadCPS.h"

void LigaRecibos()
{
    Ganchos_CadCPS().ReciboSecretariaSaude = [](TCad_CPS&, const QString& legenda) {
        MostraReciboSecretariaSaude(legenda);
    };
}
