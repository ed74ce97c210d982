/*
 * Connects the admission windows and printouts to the hooks through which the main window, the
 * transfer history, the consultation desk and the discharge module reach them. Nothing is opened
 * or printed here: each lambda runs later, when its hook is called, and looks up the current
 * window or record at that moment. The two window desks get the same trio: open, tell whether an
 * edit is pending, and finish that edit by saving or cancelling.
 */
#include "inpatient/admission/xLigaAdmissao.h"

#include <QMdiArea>

#include "printing/xGanchosAlta.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/admission/xCad_AdmissaoM.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/xDados.h"
#include "inpatient/admission/FormularioInternacao.h"
#include "inpatient/admission/xEtiquetaPacPulseira1.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/admission/xFicha_BoletimInterna.h"
#include "inpatient/admission/xFicha_CapaInterna.h"
#include "inpatient/admission/xFicha_InterSUSPac.h"
#include "inpatient/admission/xFicha_Termo.h"
#include "platform/db/DataSet.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "inpatient/admission/xregulacao.h"

void LigaAdmissao()
{
    MesaAdmissao().Abre = [](QMdiArea& area, int codigocps) { return TCad_Admissao::Abre(area, codigocps); };
    // With no window open or its dataset closed the answer is false. The null test must come
    // first, since Admissao is reached through the window.
    MesaAdmissao().EmEdicao = [] {
        TCad_Admissao* j = TCad_Admissao::Instancia();
        return j && j->Admissao->active() &&
               (j->Admissao->state() == db::State::Edit || j->Admissao->state() == db::State::Insert);
    };
    // Does nothing when no window exists. Saving goes through the window's confirm, while giving
    // up cancels the dataset directly.
    MesaAdmissao().Conclui = [](bool gravar) {
        if (TCad_Admissao* j = TCad_Admissao::Instancia()) {
            if (gravar)
                j->confirm();
            else
                j->Admissao->cancel();
        }
    };
    // The transfer history prints a move's bulletin here.
    Ganchos_SinteseTransf().BoletimInternacao = [](const ImpressoMovimento& m) {
        ImprimeBoletimDoMovimento(m.data, m.hora, m.ala, m.leito, m.codPrincipal, m.nomeMedico, m.crmMedico,
                                  m.ufCrmMedico, m.direto);
    };
    // The record cover and the wristband of a move.
    Ganchos_SinteseTransf().CapaInternamento = [](const QString& ala, const QString& leito) {
        // The attendance number is read when the cover is printed, so it follows the row the
        // shared CPS1 stands on then; ward and bed come from the move instead.
        ImprimeCapaInterna(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), ala, leito);
    };
    Ganchos_SinteseTransf().Pulseira = [](const QString& nome, const QString& leito) { ImprimePulseira(nome, leito); };
    // The consultation desk's term menu and its "Ficha de Internação".
    Ganchos_CPSMed().ImprimeTermo = [](const QString& titulo, int indice) { ImprimeTermo(titulo, indice); };
    Ganchos_CPSMed().FichaInternacao = [](TCad_CPSMed& mesa) {
        // Takes the number from the desk's own CPS1, not from the shared one in Dados.
        ImprimeFormInternacao(mesa.dados().CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), false);
    };
    // The desk's "Capa Internação": the public plan's SUS sheets.
    Ganchos_ImpressoesAtendimento().FichaInterSUSPac = [](int codigocps, bool direto) {
        ImprimeInterSUSPac(codigocps, direto);
    };
    Ganchos_ImpressoesAtendimento().FichaInterSUSPac1 = [](int codigocps, bool direto) {
        ImprimeInterSUSPac1(codigocps, direto);
    };
    Ganchos_Alta().ImprimeRelAlta = [](int codigo, bool direto, const QString& pdf) { ImprimeRelAlta(codigo, direto, pdf); };
    MesaRegulacao().Abre = [](QMdiArea& area, int codigocps) { return Tregulacao::Abre(area, codigocps); };
    MesaRegulacao().EmEdicao = [] {
        Tregulacao* j = Tregulacao::Instancia();
        return j && j->Regulacao->active() &&
               (j->Regulacao->state() == db::State::Edit || j->Regulacao->state() == db::State::Insert);
    };
    // Unlike the admission note, giving up here calls the window's own cancel, not the dataset's.
    MesaRegulacao().Conclui = [](bool gravar) {
        if (Tregulacao* j = Tregulacao::Instancia()) {
            if (gravar)
                j->confirm();
            else
                j->cancel();
        }
    };
}
