// The attendance record's TISS operations and its authorization-request tab, reached
// through the record's hooks (LigaTISS assigns them): the eligibility check (SB4), the
// SP/SADT authorization request ("Guia de Autorização"), the guide cancellation ("Cancela
// Guia"), the tab "Sol. Autorização/Controle" and the internment page's tabs.
#pragma once

class QWidget;
class RegistroAtendimento;

void SB4Click(RegistroAtendimento& cadastro);
void webServiceAutorizacaoClick(RegistroAtendimento& cadastro);
void webserviceCancelaClick(RegistroAtendimento& cadastro);

// The tab's grids and transfer button, built into the record's page.
void CriaPaginaAutSol(RegistroAtendimento& cadastro, QWidget* pagina);
void tsCPSAutSolShow(RegistroAtendimento& cadastro);
void tsCPSAutSolHide(RegistroAtendimento& cadastro);
void w_CopiaProcedimentoClick(RegistroAtendimento& cadastro);
void PageControl5Enter(RegistroAtendimento& cadastro);
