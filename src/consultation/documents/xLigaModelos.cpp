#include "consultation/documents/xLigaModelos.h"

#include <QMdiArea>

#include "consultation/documents/xCad_Boletim.h"
#include "consultation/documents/xCad_visita.h"
#include "workstation/xPrincipal.h"

void LigaModelosDocumentos()
{
    MesaBoletim().Abre = [](QMdiArea& area, int codigocps) { return TCad_Boletim::Abre(area, codigocps); };
    MesaVisita().Abre = [](QMdiArea& area, int codigocps) { return TCad_Visita::Abre(area, codigocps); };
}
