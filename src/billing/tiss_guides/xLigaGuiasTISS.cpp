/*
 * Fills the hooks of the attendance record with the lambdas that run its TISS guide commands. Some
 * wrap the record they receive in a ProntuarioGuiasCadCPS and hand it, with the shared Dados, to a
 * temporary TCad_CPSGuias. The others ignore the record and call a free function on Dados. No
 * guide is numbered or printed while the hooks are being set; that happens when one of them is
 * called.
 */
#include "billing/tiss_guides/xLigaGuiasTISS.h"

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFicha_GTA.h"
#include "billing/tiss_guides/xGuiaSolPlanserv.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"
#include "data/xDados.h"
#include "reception/record/xGanchosCadCPS.h"

// Plain assignments, so a second call just replaces the hooks with equal ones. The lambdas capture
// nothing and dereference Dados when they run, so Dados must be valid at that moment.
void LigaGuiasTISS()
{
    // Every caller has the attendance positioned in the shared header.
    Ganchos_CadCPS().NumeraTiss = [](RegistroAtendimento&, int tipoGuia) { NumeraGuiaTiss(*Dados, tipoGuia); };
    // The adapter is a local declared before the temporary TCad_CPSGuias, so it outlives the
    // command that uses it, and both end with the click.
    Ganchos_CadCPS().GuiaConsulta1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    };
    Ganchos_CadCPS().BSolicitacaodeInternaaoTISS1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).BSolicitacaodeInternaaoTISS1Click();
    };
    Ganchos_CadCPS().GuiaProcedimento1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).GuiaProcedimento1Click();
    };
    Ganchos_CadCPS().GuiadeOutrasDespesas1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).GuiadeOutrasDespesas1Click();
    };
    Ganchos_CadCPS().GuiadeHonorrioIndividual1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).GuiadeHonorrioIndividual1Click();
    };
    Ganchos_CadCPS().N7GuiaProcedimentoSADTVersoTISS1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).N7GuiaProcedimentoSADTVersoTISS1Click();
    };
    // The record tab's copy of an admission request: no date asked, the record's output.
    Ganchos_CadCPS().GuiaSolicitacaoInternacao = [](RegistroAtendimento&, int numero,
                                                    const QImage& assinatura) -> std::unique_ptr<report::Report> {
        // The report is returned, not output here: the caller owns it through the unique_ptr.
        return GuiaSolicitacaoDoProntuario(*Dados, numero, assinatura);
    };
    Ganchos_CadCPS().JGuiadeEncaminhamentoPlanservClick = [](RegistroAtendimento&) { ImprimeGuiaSolPlanserv(*Dados); };
    Ganchos_CadCPS().FichaGTACompAddReports = [](RegistroAtendimento&, CompostoCPS& composto) { AdicionaFichaGTA(*Dados, composto); };
    Ganchos_CadCPS().N9GuiasTISSGeral1Click = [](RegistroAtendimento& cadastro) {
        ProntuarioGuiasCadCPS prontuario(cadastro);
        TCad_CPSGuias(*Dados, prontuario).N9GuiasTISSGeral1Click();
    };
}
