// The hooks LigaGuiasTISS assigns, unassigned again, so that a test that installed the
// guides leaves the next test the program without them.
#pragma once

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/conta/xCadCPSConta.h"
#include "reception/xGanchosCadCPS.h"

inline void DesligaGuiasTISS()
{
    Ganchos_CadCPS().NumeraTiss = nullptr;
    Ganchos_CadCPS().GuiaConsulta1Click = nullptr;
    Ganchos_CadCPS().BSolicitacaodeInternaaoTISS1Click = nullptr;
    Ganchos_Conta().ContaOdonto = nullptr;
    GanchosGuiasSolicitacao().Tiss2Sol = nullptr;
    GanchosGuiasSolicitacao().TissSolInternacao = nullptr;
}
