/*
 * Fills the hooks through which the record screen, the desk and the admission reach the SUS
 * editors and forms, so that the code calling a hook need not know the form behind it. LigaSUS has
 * to run before a hook is used; running it again just assigns the same functions. The two editor
 * tables work alike: one function opens, one tells whether an edit is pending and one ends it by
 * saving or cancelling. The print hooks first move the shared attendance to the requested one, as
 * the print functions read its current row.
 */
#include "billing/sus/xLigaSUS.h"

#include <QApplication>
#include <QMdiArea>

#include "billing/sus/xAihpROC.h"
#include "billing/sus/xFicha_AtendAmbulatorial.h"
#include "billing/sus/xLaudosAtendimento.h"
#include "billing/sus/xFicha_SolicDiaria.h"
#include "billing/sus/xapac.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xGanchosAdmissao.h"
#include "platform/db/DataSet.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// The main window's area: the desk hands over no area of its own.
QMdiArea* areaPrincipal()
{
    // The search goes through the children of each top-level window at any depth and takes the
    // first area found; without one the result is null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = w->findChild<QMdiArea*>())
            return a;
    return nullptr;
}

int atendimentoAtual()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    // The tests run from left to right, so the field is read only from an open data set with a
    // row. In the other cases the result is 0.
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

bool editorEmEdicao()
{
    TAihpROC* f = AihpROCAtual();
    // A record being inserted counts as pending just like one being edited; without an open editor
    // the answer is false.
    return f && (f->AIH->state() == db::State::Edit || f->AIH->state() == db::State::Insert);
}

// The shared attendance on `codigocps` for a print of the desk; false without it.
bool posiciona(int codigocps)
{
    return impint::posicionaAtendimento(codigocps);
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaSUS()
{
    namespace x = WS_UNIDADE;
    Ganchos_CadCPS().SolicitacaoDiaria = [](RegistroAtendimento&, bool acompanhante) {
        if (acompanhante)
            Ficha_SolicDiariaAcompanhante().Imprime(false);
        else
            Ficha_SolicDiaria().Imprime(false);
    };
    MesaPrincipal& mesa = MesaAihpROC();
    mesa.Abre = [](QMdiArea& area, int codigocps) {
        // Read before the opening call, since afterwards an editor could exist either way. True
        // therefore means that none was there before.
        const bool novo = AihpROCAtual() == nullptr;
        AbreAihpROC(&area, codigocps, QStringLiteral("A"));
        return novo;
    };
    mesa.Mostra = [](QMdiArea& area) { AbreAihpROC(&area, x::atendimentoAtual(), QStringLiteral("A")); };
    mesa.EmEdicao = [] { return x::editorEmEdicao(); };
    mesa.Conclui = [](bool gravar) {
        // Without an open editor there is nothing to finish and the call does nothing.
        if (TAihpROC* f = AihpROCAtual())
            gravar ? f->AIH->post() : f->AIH->cancel();
    };
    MesaPrincipal& apac = MesaAPAC();
    apac.Abre = [](QMdiArea& area, int codigocps) { return TCad_APAC::Abre(area, codigocps); };
    apac.EmEdicao = [] {
        TCad_APAC* f = TCad_APAC::Instancia();
        return f && (f->APAC->state() == db::State::Edit || f->APAC->state() == db::State::Insert);
    };
    apac.Conclui = [](bool gravar) {
        if (TCad_APAC* f = TCad_APAC::Instancia())
            gravar ? f->confirm() : f->APAC->cancel();
    };
    // The desk's "Ficha APAC": the ambulatory request of the desk's attendance.
    Ganchos_CPSMed().FichaAPAC = [](TCad_CPSMed&) { ImprimeAtendAmbulatorialDe(x::atendimentoAtual()); };
    Ganchos_CPSMed().AbreLaudoAIH = [](TCad_CPSMed&) {
        AbreAihpROC(x::areaPrincipal(), x::atendimentoAtual(), QStringLiteral("M"));
    };
    AbreAihpROCAdmissao() = [](QMdiArea* area, const AberturaAIHAdmissao& abertura) {
        // An admission that hands over no area gets the main window's one.
        AbreAihpROC(area ? area : x::areaPrincipal(), abertura.codigocps, QStringLiteral("A"), abertura);
    };
    GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    g.FichaInterSUS = [](int codigocps, bool direto) {
        // When the attendance cannot be reached the print is skipped, as the form would otherwise
        // show whichever row was current.
        if (x::posiciona(codigocps))
            ImprimeFichaInterSUSAtendimento(direto);
    };
    g.FichaInterSUSpe = [](const PedidoLaudoAIH& pedido) {
        if (x::posiciona(pedido.codigocps))
            ImprimeFichaInterSUSpeAtendimento(pedido);
    };
    g.LaudoAIH = [](int codigocps, bool direto) {
        if (x::posiciona(codigocps))
            ImprimeLaudoAIHModelo2Atendimento(direto);
    };
}
