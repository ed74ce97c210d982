#include "billing/catalogue/xLigaCatalogo.h"

#include "billing/catalogue/xServicos.h"
#include "data/xGanchosPrincipal.h"

void LigaCatalogo()
{
    MostraCadastroServicos() = [](QMdiArea& area) { TCad_Servicos::Abre(area); };
}
