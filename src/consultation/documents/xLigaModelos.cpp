#include "consultation/documents/xLigaModelos.h"

#include <QMdiArea>

#include "consultation/documents/xCad_Boletim.h"
#include "consultation/documents/xCad_Dispositivos.h"
#include "consultation/documents/xCad_PrescricaoPadrao.h"
#include "consultation/documents/xCad_visita.h"
#include "consultation/documents/xHorariosPrescricao.h"
#include "workstation/xPrincipal.h"

void LigaModelosDocumentos()
{
    MesaBoletim().Abre = [](QMdiArea& area, int codigocps) { return TCad_Boletim::Abre(area, codigocps); };
    MesaVisita().Abre = [](QMdiArea& area, int codigocps) { return TCad_Visita::Abre(area, codigocps); };
    MostraPrescricaoPadrao() = [](QMdiArea& area) { TCad_PrescricaoPadrao::Mostra(area); };
    MostraHorariosPrescricao() = [](QMdiArea& area) { THorariosPrescricao::Mostra(area); };
    MostraDispositivos() = [](QMdiArea& area) { TCad_Dispositivos::Mostra(area); };
}
