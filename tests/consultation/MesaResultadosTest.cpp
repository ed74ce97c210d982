// The patient's free-text exam results: navigation in time, the rights of its own
// program, and a delete only on an explicit Yes.
#include <QPushButton>
#include <QTest>

#include "MesaFixture.h"
#include "consultation/xResultado.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Seeds three exam results for the patient under test and one for another patient, then drives the
// results form through its buttons and its dataset. A test picks the rights row with direitos()
// first and activates the form afterwards, because the form's buttons take their enabled state
// from those rights on activation. Checks read the form's own dataset, or the table itself where a
// row must really be gone.
class MesaResultados : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        for (int i = 1; i <= 3; ++i)
            support::insertRow(db(), "RESULTEXAMES", {{"INDICE", 1000 + i}, {"CODIGOPAC", kPaciente},
                                                      {"TITULO", QString("EXAME %1").arg(i)}, {"USER1", kUsuario}});
        // This row belongs to patient 555, so a count of 3 in the tests also shows that the list
        // is limited to codigopac.
        support::insertRow(db(), "RESULTEXAMES", {{"INDICE", 1009}, {"CODIGOPAC", 555}, {"TITULO", "OUTRO"}});
    }
    void direitos(const char* incluir, const char* excluir, const char* programa = "Resultado de Exames")
    {
        // The old rights go first, so a second call within a test replaces the earlier row instead
        // of adding to it.
        db::exec(db(), "DELETE FROM ACESSOSM");
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", programa}, {"INCLUIR", incluir},
                                              {"ALTERAR", "S"}, {"EXCLUIR", excluir}});
        // The row was written by direct SQL, so the dataset is closed and reopened to fetch it.
        Dados->Acesso->close();
        Dados->Acesso->open();
    }
    int indice(TxResultados& r) { return r.Result->field("INDICE").asInteger(); }
};

TEST_F(MesaResultados, navigationGoesThroughTimeOverAListShownNewestFirst)
{
    direitos("S", "S");
    TxResultados r(*Dados);
    r.codigopac = kPaciente;
    r.FormActivate();
    EXPECT_EQ(r.Result->recordCount(), 3);
    EXPECT_EQ(indice(r), 1003);   // the newest on top
    // The list reads 1003, 1002, 1001 from the top, so going to the oldest lands on its last row
    // and the "newer" button then moves one row up.
    r.Button1->click();
    EXPECT_EQ(indice(r), 1001);   // the oldest
    r.Button3->click();
    EXPECT_EQ(indice(r), 1002);   // the newer one
    r.Button2->click();
    EXPECT_EQ(indice(r), 1001);   // the older one
    r.Button4->click();
    EXPECT_EQ(indice(r), 1003);   // the newest
}

// A new result is typed by the keyboard: its title, Tab, its text.
TEST_F(MesaResultados, tabGoesFromTheTitleToTheText)
{
    direitos("S", "S");
    TxResultados r(*Dados);
    r.codigopac = kPaciente;
    r.show();
    // Keyboard focus needs an active window, so this test shows the form and waits for it instead
    // of calling FormActivate.
    r.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
    r.Incluir->click();
    ASSERT_TRUE(r.w_Titulo->hasFocus());
    QTest::keyClicks(r.w_Titulo, "HEMOGRAMA");
    QTest::keyClick(r.w_Titulo, Qt::Key_Tab);
    EXPECT_TRUE(r.w_Resultado->hasFocus());
    EXPECT_EQ(r.w_Resultado->accessibleName(), "Resultado") << "the text a screen reader reaches is named";
    r.DBGrid1->setFocus();   // the list, reached otherwise, lets Tab go on
    ASSERT_TRUE(r.DBGrid1->hasFocus());
    QTest::keyClick(r.DBGrid1, Qt::Key_Tab);
    EXPECT_FALSE(r.DBGrid1->hasFocus());
}

TEST_F(MesaResultados, deleteNeedsItsOwnProgramsRightAndAnExplicitYes)
{
    direitos("S", "N");
    TxResultados r(*Dados);
    r.codigopac = kPaciente;
    r.FormActivate();
    EXPECT_FALSE(r.Excluir->isEnabled());
    EXPECT_TRUE(r.Incluir->isEnabled());

    // Another program's rights do not count.
    direitos("S", "S", "Pacientes");
    // Activated again on the same form, since the buttons follow the new rights only after this
    // call.
    r.FormActivate();
    EXPECT_FALSE(r.Excluir->isEnabled());
    EXPECT_FALSE(r.Incluir->isEnabled());

    direitos("S", "S");
    r.FormActivate();
    ASSERT_TRUE(r.Excluir->isEnabled());
    // The answer is registered before the click, because the question is asked while the click is
    // still running. No must leave all three rows.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    r.Excluir->click();
    EXPECT_EQ(r.Result->recordCount(), 3);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    r.Excluir->click();
    // Counted in the table and not in the dataset, which proves that the delete reached the
    // database.
    EXPECT_EQ(support::countRows(db(), "RESULTEXAMES", "CODIGOPAC = :P", {{"P", kPaciente}}), 2);
}

TEST_F(MesaResultados, aNewResultIsStampedAndAChangeRecordsWhoChangedIt)
{
    direitos("S", "S");
    TxResultados r(*Dados);
    r.codigopac = kPaciente;
    r.FormActivate();
    r.Incluir->click();
    EXPECT_EQ(r.Estado->text(), "Incluindo...");
    // Only the title is filled in here. The user and the patient checked below have to come from
    // the form.
    r.Result->field("TITULO").setValue("HEMOGRAMA");
    r.Confirmar->click();
    EXPECT_EQ(r.Estado->text(), "Navegando...");
    EXPECT_EQ(r.Result->field("TITULO").asString(), "HEMOGRAMA");
    EXPECT_EQ(r.Result->field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(r.Result->field("CODIGOPAC").asInteger(), kPaciente);
    // USER2 stays empty on insertion; it is filled once an existing result is changed and
    // confirmed.
    EXPECT_TRUE(r.Result->field("USER2").isNull());
    r.Result->edit();
    r.Result->field("RESULTADO").setValue("NORMAL");
    r.ConfirmarClick();
    EXPECT_EQ(r.Result->field("USER2").asInteger(), kUsuario);
    EXPECT_FALSE(r.Result->field("DATA2").isNull());
}

}  // namespace WS_UNIDADE
}  // namespace
