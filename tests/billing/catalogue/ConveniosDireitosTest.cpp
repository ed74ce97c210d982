// Who may include, change and delete health plans in the registry, and "Ir Para".
#include <QPushButton>

#include "ConveniosFormFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

namespace conveniosformtest {
namespace {

// Built on the fixture without a master login, so the user has just the rights a test stores.
// Tests that are not about rights call entraMestre themselves.
class ConveniosDireitos : public ConveniosFormTest {};

// One set of rights and what the form must allow with it. The master flag is expected to win over
// a rights row that denies everything.
struct CasoDireitos {
    bool mestre;
    const char *incluir, *alterar, *excluir;   // nullptr: no rights row
    bool podeIncluir, podeAlterar, podeExcluir, gradesEditaveis;
};

// Each button follows its own right, but the grids and the copy buttons follow two: including or
// changing is enough to make them editable, while the right to delete alone leaves them read-only.
TEST_F(ConveniosDireitos, theButtonsAndGridsFollowTheRights)
{
    const CasoDireitos casos[] = {
        {false, "S", "N", "N", true, false, false, true},
        {false, "N", "S", "S", false, true, true, true},
        {false, "N", "N", "S", false, false, true, false},
        {false, nullptr, nullptr, nullptr, false, false, false, false},
        {true, "N", "N", "N", true, true, true, true},   // last: the login of the master user stays
    };
    for (const CasoDireitos& c : casos) {
        // Removes the previous case's row. Without this the rights would pile up, and the case
        // that has no row at all could not be tested.
        db::exec(db(), QStringLiteral("DELETE FROM ACESSOSM"));
        if (c.mestre)
            entraMestre();
        if (c.incluir)
            direitos(c.incluir, c.alterar, c.excluir);
        abre(kPlano);
        EXPECT_EQ(form->Incluir->isEnabled(), c.podeIncluir) << c.mestre << c.incluir;
        EXPECT_EQ(form->Alterar->isEnabled(), c.podeAlterar) << c.mestre << c.incluir;
        EXPECT_EQ(form->Excluir->isEnabled(), c.podeExcluir) << c.mestre << c.incluir;
        for (QPushButton* b : {form->LiberarEspecialidades, form->CopiarMatMed, form->CopiarServicos})
            EXPECT_EQ(b->isEnabled(), c.gradesEditaveis) << c.mestre << c.incluir << b->objectName().toStdString();
        // The grids are collected from the form rather than listed, so a grid added later is
        // checked too. The size check keeps the loop from passing on an empty list.
        const QList<ui::DBGrid*> grades = form->findChildren<ui::DBGrid*>();
        ASSERT_GT(grades.size(), 1);
        for (ui::DBGrid* g : grades)
            if (g != form->GridLog) {
                EXPECT_EQ(g->gridReadOnly(), !c.gradesEditaveis) << c.mestre << c.incluir << g->objectName().toStdString();
            }
        // Destroys this case's form before the next one is built; abre alone would construct the
        // new form while the old one still existed.
        form.reset();
    }
}

// Calls the actions directly, past the disabled buttons, to show that the actions themselves check
// the rights.
TEST_F(ConveniosDireitos, withoutRightsTheButtonsDoNothing)
{
    abre(kPlano);
    form->ActIncluirExecute();
    form->ActAlterarExecute();
    EXPECT_EQ(form->Convenio->state(), db::State::Browse);
}

// The cases share one form, so each starts from the plan the one before left. Code 77 is missing
// and must leave plan 20, reached just before it, on screen; " 10 " shows that blanks around the
// number are accepted.
struct CasoIrPara {
    const char* digitado;
    const char* aviso;   // empty: none
    int mostrado;
};

// The plan dataset asks the rights itself, whatever leads to the change.
TEST_F(ConveniosDireitos, thePlanDatasetAsksTheRightsOfEveryChange)
{
    const QString semAcesso = QStringLiteral("Você não tem acesso para executar essa ação.");
    struct Caso {
        const char *incluir, *alterar, *excluir;
    };
    for (const Caso& c : {Caso{"N", "N", "N"}, Caso{"S", "S", "S"}}) {
        SCOPED_TRACE(c.incluir);
        db::exec(db(), QStringLiteral("DELETE FROM ACESSOSM"));
        direitos(c.incluir, c.alterar, c.excluir);
        abre(kPlano);
        // One right stands for all three, since each case gives them the same value.
        const bool pode = QLatin1String(c.incluir) == QLatin1String("S");
        db::DataSet& plano = *form->Convenio;
        if (pode) {
            // Each change is begun and cancelled without posting: the rights are asked when the
            // change starts, so nothing needs to be stored.
            plano.append();
            plano.cancel();
            plano.edit();
            plano.cancel();
        } else {
            // One message for each of the three refused calls below, queued before the first of
            // them is made.
            dialogs.expect(ui::Error, semAcesso).expect(ui::Error, semAcesso).expect(ui::Error, semAcesso);
            EXPECT_THROW(plano.append(), db::Abort);
            EXPECT_THROW(plano.edit(), db::Abort);
            EXPECT_THROW(plano.remove(), db::Abort);
            EXPECT_EQ(support::countRows(db(), "CONVENIO", "CONVENIO = :C", {{"C", kPlano}}), 1);
        }
        EXPECT_EQ(plano.state(), db::State::Browse);
        dialogs.verify();
        form.reset();
    }
}

TEST_F(ConveniosDireitos, goToCodeIgnoresNonNumbersAndReportsMissingPlans)
{
    entraMestre();
    convenio({{"A_NOME", "VINTE"}}, 20);
    const CasoIrPara casos[] = {
        {"abc", "", kPlano}, {"0", "", kPlano},     {"-3", "", kPlano},
        {"20", "", 20},      {"77", "Registro não Encontrado!", 20}, {" 10 ", "", kPlano},
    };
    abre(kPlano);
    for (const CasoIrPara& c : casos) {
        dialogs.expectInput("Codigo...", QString::fromLatin1(c.digitado));
        // A warning is queued only for cases that have one, so input that is not a positive number
        // must be ignored silently.
        if (*c.aviso)
            dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        form->BotaoCodigoClick();
        EXPECT_EQ(form->CodigoAtual(), c.mostrado) << c.digitado;
    }
}

// The form stands on plan 20 and is asked for plan 20 after its row is gone, so neither the target
// nor the plan to return to exists. It must land on plan 10, the one left.
TEST_F(ConveniosDireitos, goToADeletedPlanFallsBackToTheNewestWhenThePreviousIsGoneToo)
{
    entraMestre();
    convenio({{"A_NOME", "VINTE"}}, 20);
    abre(20);
    // Deletes behind the form's back with plain SQL, so the form still believes it is on plan 20.
    db::exec(db(), QStringLiteral("DELETE FROM CONVENIO WHERE CONVENIO = 20"));
    db().defaultTransaction().commitRetaining();
    dialogs.expectInput("Codigo...", QStringLiteral("20"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    form->BotaoCodigoClick();
    EXPECT_EQ(form->CodigoAtual(), kPlano);
}

}  // namespace
}  // namespace conveniosformtest
