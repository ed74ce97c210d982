#include "support/covid/xLigaCoronaVirus.h"

#include "data/xGanchosPrincipal.h"
#include "support/covid/xCoronaVirus.h"

void LigaCoronaVirus()
{
    MesaCoronaVirus().Mostra = [](QMdiArea& area) { TCoronaVirus::Mostra(area); };
}
