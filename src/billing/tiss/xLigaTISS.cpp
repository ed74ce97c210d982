/*
 * Fills the attendance record's hook table with the TISS click, tab and page functions, so that
 * the record reaches them through its hooks; it must run before those hooks are used.
 */
#include "billing/tiss/xLigaTISS.h"

#include "billing/tiss/xTissCPS.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaTISS()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    g.SB4Click = SB4Click;
    g.webServiceAutorizacaoClick = webServiceAutorizacaoClick;
    g.webserviceCancelaClick = webserviceCancelaClick;
    g.CriaPaginaAutSol = CriaPaginaAutSol;
    g.tsCPSAutSolShow = tsCPSAutSolShow;
    g.tsCPSAutSolHide = tsCPSAutSolHide;
    g.PageControl5Enter = PageControl5Enter;
}
