// "Busca CID do Paciente": the distinct diagnoses of the patient's attendances, newest
// first; codes missing from the CID table left out; Enter, double click and the desk's hook.
#include <QKeyEvent>
#include <QTest>

#include "consultation/xGanchosCPSMed.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xLigaRelMarcacao.h"
#include "reception/xListaCIDPac.h"

namespace listacidpactest {
namespace {

constexpr int kMedico = 12;
constexpr int kPaciente = 60;
constexpr int kSemDiagnostico = 61;

// The list is tested directly through its shared instance, through Escolhe() and through the hook
// that the consultation desk calls.
class ListaCIDPac : public dadostest::ProgramaTest {
protected:
    ListaCIDPac() : ProgramaTest(1) {}
    // The J18 attendances are inserted out of date order, with I10 dated between two of them, so
    // neither insertion order nor grouping by code could give the expected list.
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CID"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSÉ"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kSemDiagnostico}, {"A_NOME", "MARIA"}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}, {"TRATAMENTO", "ANTIBIOTICO"}});
        support::insertRow(db(), "CID", {{"CID10", "I10"}, {"DESCR", "HIPERTENSAO"}});
        insereAtendimento(kPaciente, kMedico, QDate(2026, 1, 5), {{"A_CID", "J18"}});
        insereAtendimento(kPaciente, kMedico, QDate(2026, 3, 9), {{"A_CID", "J18"}});
        insereAtendimento(kPaciente, kMedico, QDate(2026, 2, 7), {{"A_CID", "J18"}});
        insereAtendimento(kPaciente, kMedico, QDate(2026, 2, 1), {{"A_CID", "I10"}});
        insereAtendimento(kPaciente, kMedico, QDate(2026, 4, 1), {{"A_CID", "Z99X"}});   // not in CID
        // An attendance without a code: this patient has been seen but has no diagnosis to list.
        insereAtendimento(kSemDiagnostico, kMedico, QDate(2026, 4, 1));
    }
    // The hooks are emptied before the report objects are destroyed, so nothing can be called
    // through them afterwards.
    void TearDown() override
    {
        Ganchos_CPSMed().ListaCIDPaciente = nullptr;
        Ganchos_CPSMed().ImprimeMarcacoes = nullptr;
        DestroiRelatoriosMarcacao();
        ProgramaTest::TearDown();
    }
    // The (code, date) rows of the list.
    static QStringList linhas(TListaCIDPac& d)
    {
        QStringList l;
        // Walks the dataset to its end, so a caller that wants a row afterwards must go back with
        // first().
        for (d.CID->first(); !d.CID->eof(); d.CID->next())
            l << d.CID->field("CID10").asString() + " " + d.CID->field("A_DATAFAT").asDate().toString("dd/MM/yyyy");
        return l;
    }
};

// J18 appears three times, once per date, and I10 of 01/02 stands before the oldest J18 of 05/01:
// the order is by date alone. Z99X is the newest of all, yet absent for want of a CID row.
TEST_F(ListaCIDPac, ListsEachDateOfACodeNewestFirstAndLeavesOutUnknownCodes)
{
    TListaCIDPac& d = TListaCIDPac::Instancia();
    EXPECT_EQ(d.windowTitle(), "Busca CID do Paciente");
    d.FormShow(kPaciente);
    EXPECT_EQ(linhas(d), QStringList({"J18 09/03/2026", "J18 07/02/2026", "I10 01/02/2026", "J18 05/01/2026"}));
    d.CID->first();
    EXPECT_EQ(d.CID->field("TRATAMENTO").asString(), "ANTIBIOTICO");
}

// Pressing OK on an empty list must give no value instead of an empty code. The count shows that
// the dialog was opened all the same.
TEST_F(ListaCIDPac, NoDiagnosisGivesAnEmptyListAndOkReturnsNothing)
{
    ui::testing::ScriptedModal modal;
    modal.answer<TListaCIDPac>([](TListaCIDPac& d) {
        EXPECT_TRUE(d.CID->isEmpty());
        d.BitBtn1->click();
    });
    EXPECT_EQ(TListaCIDPac::Escolhe(kSemDiagnostico), std::nullopt);
    EXPECT_EQ(modal.count<TListaCIDPac>(), 1);
}

// The hook exists only after LigaRelatoriosMarcacao() has run, hence the check before it is
// called.
TEST_F(ListaCIDPac, TheDesksHookReturnsTheRowChosenByDoubleClickOrNothingWhenCancelled)
{
    LigaRelatoriosMarcacao();
    ASSERT_TRUE(Ganchos_CPSMed().ListaCIDPaciente);
    ui::testing::ScriptedModal modal;
    modal.answer<TListaCIDPac>([](TListaCIDPac& d) {
        // The rows run J18 of 09/03, J18 of 07/02, then I10, so two steps from the first reach the
        // code expected below.
        d.CID->first();
        d.CID->next();
        d.CID->next();   // I10
        d.DBGrid3DblClick();
    });
    EXPECT_EQ(Ganchos_CPSMed().ListaCIDPaciente(kPaciente), std::optional<QString>("I10"));
    // Replaces the scripted answer for the second opening. The code chosen the first time must not
    // come back when the dialog is cancelled.
    modal.answer<TListaCIDPac>([](TListaCIDPac& d) { d.BitBtn2->click(); });
    EXPECT_EQ(Ganchos_CPSMed().ListaCIDPaciente(kPaciente), std::nullopt);
}

// The dialog is shown without a modal loop so the test can send a real key to the grid. Return
// must leave it visible with result 0, that is, not accepted.
TEST_F(ListaCIDPac, EnterMovesTheFocusOnInsteadOfClosing)
{
    TListaCIDPac& d = TListaCIDPac::Instancia();
    d.FormShow(kPaciente);
    d.show();
    d.activateWindow();
    d.DBGrid3->setFocus();
    QTest::keyClick(d.DBGrid3, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    // The instance is shared, so it is hidden again once the checks are done.
    d.hide();
}

}  // namespace
}  // namespace listacidpactest
