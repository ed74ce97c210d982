// The attendance record's TISS operations and its authorization-request tab, reached
// through the record's hooks (LigaTISS assigns them): the eligibility check (SB4), the
// SP/SADT authorization request ("Guia de Autorização"), the guide cancellation ("Cancela
// Guia"), the tab "Sol. Autorização/Controle" and the internment page's tabs.
#pragma once

class QWidget;
class TCad_CPS;

void SB4Click(TCad_CPS& cadastro);
void webServiceAutorizacaoClick(TCad_CPS& cadastro);
void webserviceCancelaClick(TCad_CPS& cadastro);

// The tab's grids and transfer button, built into the record's page.
void CriaPaginaAutSol(TCad_CPS& cadastro, QWidget* pagina);
void tsCPSAutSolShow(TCad_CPS& cadastro);
void tsCPSAutSolHide(TCad_CPS& cadastro);
void w_CopiaProcedimentoClick(TCad_CPS& cadastro);
void PageControl5Enter(TCad_CPS& cadastro);
