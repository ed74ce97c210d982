/*
 * Builds the start-up steps as closures and runs none of them: each reads SGBD, Dados and the
 * other globals only when its turn comes. The first step must run before the rest, since it
 * creates the data module that a later one dereferences, and SGBD must already be connected by
 * then.
 */
#include "app/xEtapasPrograma.h"

#include "app/xLigaPrograma.h"
#include "billing/recibos/ArquivosFinanceiro.h"
#include "core/xSGBD.h"
#include "data/ArquivosFiltro.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "inpatient/scales/arquivosescalas.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"
#include "workstation/xPrincipal.h"

EtapasInicio EtapasDoPrograma(const QString& pasta)
{
    EtapasInicio etapas;
    // The folder is captured by copy because this closure outlives the call that received the
    // reference.
    etapas.Dados = [pasta] {
        TDados::Conexoes c;
        c.Fatura = SGBD->Fatura;
        c.TransFatura = SGBD->TransFatura;
        c.Almoxa = SGBD->Almoxa;
        c.TransAlmoxa = SGBD->TransAlmoxa;
        c.Patrim = SGBD->Patrim;
        c.TransPatrim = SGBD->TransPatrim;
        c.CEP = SGBD->CEP;
        c.TransCEP = SGBD->TransCEP;
        c.Financeiro = SGBD->Financeiro;
        c.TransFinanceiro = SGBD->TransFinanceiro;
        c.Contabil = SGBD->Contabil;
        c.TransContabil = SGBD->TransContabil;
        CriaDados(c, pasta);
        // Wiring follows CriaDados at once, as its first installers dereference Dados.
        LigaPrograma();
    };
    etapas.DadosCPSMED = [] { CriaDadosCPSMED(*Dados); };
    etapas.DadosFinanceiro = [] { CriaDadosFinanceiro(); };
    etapas.Principal = [] { Principal = new TPrincipal; };
    etapas.TabFiltro = [] {
        CriaTabFiltro(*SGBD->Fatura, *SGBD->TransFatura);
        CriaTabFiltroAlmoxa(*SGBD->Almoxa, *SGBD->TransAlmoxa);
    };
    etapas.Consulta = [] {
        CriaConsulta();
        // The scales' classes come after every other data module.
        CriaDadosEscalas();
    };
    return etapas;
}
