// The lookups of the list and of the diagnosis page through the shared lookup dialog, and
// the SUS data of the current row written back to its procedure.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include "CatalogoFixture.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace catalogotest {
namespace {

// Raises the lookups from the form's grids and checks what lands in the edited row and what
// reaches the tables. A lookup test scripts the dialog's answer first, since the dialog runs
// inside the onEllipsis call or key event that opens it, and modo then tells which lookup was
// asked for. The last test uses no dialog and edits the procedure data directly. The lookup dialog
// is created after the base set-up and destroyed before the base tear-down.
class ServicosDetalhes : public CatalogoTest {
protected:
    void SetUp() override
    {
        CatalogoTest::SetUp();
        CriaConsulta();
    }
    void TearDown() override
    {
        // The form goes first, so that it does not outlive the lookup it calls; the rest is undone
        // in the reverse order of SetUp.
        form.reset();
        DestroiConsulta();
        CatalogoTest::TearDown();
    }
    // The lookup stands on the row whose `campo` is `valor` and closes with OK; what the
    // dialog was asked for is kept in `modo`.
    void escolhe(const char* campo, const QVariant& valor)
    {
        // The answer runs later, when the dialog opens, so `campo` must still be valid then; the
        // callers pass string literals. Returning 1 closes with a choice, 2 without one.
        modal.answer<TConsulta>([this, campo, valor](TConsulta& c) {
            modo = c.Label3->text();
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QString::fromLatin1(campo), valor));
            return 1;
        });
    }
    static void tecla(QWidget* alvo, Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        // sendEvent delivers straight to the widget and returns once it is handled, so neither
        // focus nor a shown window is needed and the event can live on the stack.
        QApplication::sendEvent(alvo, &e);
    }

    ui::testing::ScriptedModal modal;
    QString modo;
};

TEST_F(ServicosDetalhes, degreeOfParticipationButtonPutsTheRowInEditWithTwoDigits)
{
    entraMestre();
    support::insertRow(db(), "TISS119", {{"CODIGO", "8"}, {"DESCRICAO", "INSTRUMENTADOR"}});
    support::insertRow(db(), "TISS119", {{"CODIGO", "12"}, {"DESCRICAO", "CLINICO"}});
    const int id = servico("10101012");
    TCad_Servicos& f = abre();
    // The lookup table holds the code as 8, but the row must receive it padded to two digits, 08.
    escolhe("CODIGO", "8");
    f.DBGrid1->onEllipsis(*f.DBGrid1, "GRAUPARTICIPACAO");
    EXPECT_EQ(modo, "GrauParticipacao");
    // The lookup itself puts the browsed row in edit and leaves the post to the user.
    EXPECT_EQ(f.Servicos->state(), db::State::Edit);
    EXPECT_EQ(f.Servicos->field("GRAUPARTICIPACAO").asString(), "08");
    f.Servicos->post();
    EXPECT_EQ(coluna(id, "GRAUPARTICIPACAO").toString(), "08");

    // Closed without a choice: the row stays as it was, browsed.
    modal.answer<TConsulta>([](TConsulta&) { return 2; });
    f.DBGrid1->onEllipsis(*f.DBGrid1, "GRAUPARTICIPACAO");
    EXPECT_EQ(f.Servicos->state(), db::State::Browse);
    EXPECT_EQ(f.Servicos->field("GRAUPARTICIPACAO").asString(), "08");
}

TEST_F(ServicosDetalhes, f1OrTheButtonInTheDiagnosisListFillsTheDiagnosisBeingTyped)
{
    entraMestre();
    support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    support::insertRow(db(), "CID", {{"CID10", "A09"}, {"DESCR", "DIARREIA"}});
    servico("10101012");
    TCad_Servicos& f = abre();
    f.PageControl2->setCurrentWidget(f.TabSheet3);
    // While the list is only browsed F1 opens nothing (an unexpected dialog fails).
    tecla(f.DBGrid6, Qt::Key_F1);
    // With a row being inserted, the same key now has to open the dialog.
    f.CIDProc->append();
    escolhe("CID10", "J18");
    tecla(f.DBGrid6, Qt::Key_F1);
    EXPECT_EQ(modo, "CID10");
    EXPECT_EQ(f.CIDProc->field("CID10").asString(), "J18");
    EXPECT_EQ(f.CIDProc->field("DESCR").asString(), "PNEUMONIA");
    f.CIDProc->post();
    // The test gave only the diagnosis; the procedure code and the table were filled in from the
    // current catalogue row.
    EXPECT_EQ(support::countRows(db(), "CIDPROC", "CODIGOAMB = '10101012' AND CID10 = 'J18' AND TABELA = :T",
                                 {{"T", kTabela}}),
              1);

    // The diagnosis column's button does what F1 does.
    f.CIDProc->append();
    escolhe("CID10", "A09");
    f.DBGrid6->onEllipsis(*f.DBGrid6, "CID10");
    EXPECT_EQ(f.CIDProc->field("DESCR").asString(), "DIARREIA");
}

TEST_F(ServicosDetalhes, susDataEditsUpdateOnlyTheProcedureOfTheRow)
{
    entraMestre();
    // Group 04 and code 10101012 join into 0410101012, the code of the first procedure below.
    servico("10101012", {{"GRUPOSUS", "04"}});
    support::insertRow(db(), "PROCEDIMENTO", {{"CODIGO", "0410101012"}, {"CODPROC", "0410101012"},
                                              {"NOME", "PROCEDIMENTO SUS"}, {"PRD_SRV", "001"}, {"PRD_CLF", "002"}});
    // Same PRD_SRV and PRD_CLF as the first procedure, so an update that matched on the old values
    // instead of the code would change this row too.
    support::insertRow(db(), "PROCEDIMENTO", {{"CODIGO", "0499999999"}, {"CODPROC", "0499999999"},
                                              {"NOME", "OUTRO"}, {"PRD_SRV", "001"}, {"PRD_CLF", "002"}});
    TCad_Servicos& f = abre();
    f.PageControl2->setCurrentWidget(f.tsOutrasInf);
    ASSERT_EQ(f.Procedimentos->recordCount(), 1);
    EXPECT_EQ(f.Procedimentos->field("NOME").asString(), "PROCEDIMENTO SUS");
    f.Procedimentos->edit();
    f.Procedimentos->field("PRD_SRV").setValue("135");
    f.Procedimentos->field("PRD_CLF").setValue("007");
    f.Procedimentos->post();
    auto procedimento = [this](const char* codproc, const char* coluna) {
        // The qualified name is needed because the lambda's own parameter `coluna` hides the
        // function of that name.
        return ProgramaTest::coluna("PROCEDIMENTO", coluna, "CODPROC", codproc).toString();
    };
    EXPECT_EQ(procedimento("0410101012", "PRD_SRV"), "135");
    EXPECT_EQ(procedimento("0410101012", "PRD_CLF"), "007");
    EXPECT_EQ(procedimento("0410101012", "NOME"), "PROCEDIMENTO SUS");
    EXPECT_EQ(procedimento("0499999999", "PRD_SRV"), "001");
    EXPECT_EQ(procedimento("0499999999", "PRD_CLF"), "002");
}

}  // namespace
}  // namespace catalogotest
