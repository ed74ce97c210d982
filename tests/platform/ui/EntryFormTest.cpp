/*
 * Drives the ward entry form through its buttons against a real database: insert, change, cancel,
 * delete, the list's toggle and the lookup dialog. Each test acts on the form, then checks both
 * its widgets and what the table holds. Message boxes and modal dialogs are scripted, and their
 * answers must be queued before the click that opens them, because that click returns only once
 * the box is closed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "fixtures/Wards.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "xCadSetores.h"

namespace {

class EntryFormTest : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        form = std::make_unique<TCad_Setores>(db());
        form->resize(700, 500);
        form->show();
    }
    // The form works on db(), so it is destroyed before the base class takes the database down.
    void TearDown() override
    {
        form.reset();
        WardsTest::TearDown();
    }
    // Which of the pattern's buttons are enabled, in the order of the bar.
    QString buttons()
    {
        // One character per button, 1 for enabled: "000011" means just Confirmar and NaoConfirmar
        // can be pressed.
        QString out;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 form->Primeiro, form->Incluir, form->Alterar, form->Excluir, form->Confirmar, form->NaoConfirmar})
            out += b->isEnabled() ? '1' : '0';
        return out;
    }
    db::DataSet& ds() { return form->Setores; }

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    std::unique_ptr<TCad_Setores> form;
};

}  // namespace

TEST_F(EntryFormTest, buttonsAndStateLabelFollowTheDataset)
{
    struct Case {
        void (*act)(db::DataSet&);
        const char* label;
        const char* buttons;   // navigation, Incluir, Alterar, Excluir, Confirmar, Cancelar
    };
    // The steps share one dataset and run in order, each starting from the state the last one
    // left; the cancel after edit() is what brings it back to browsing before append().
    const Case cases[] = {
        {[](db::DataSet&) {}, "Navegando...", "111100"},
        {[](db::DataSet& d) { d.edit(); }, "Editando...", "000011"},
        {[](db::DataSet& d) { d.cancel(); }, "Navegando...", "111100"},
        {[](db::DataSet& d) { d.append(); }, "Incluindo...", "000011"},
        {[](db::DataSet& d) { d.cancel(); }, "Navegando...", "111100"},
    };
    for (const Case& c : cases) {
        c.act(ds());
        EXPECT_EQ(form->Estado->text(), c.label);
        EXPECT_EQ(buttons(), c.buttons) << c.label;
    }
    // Without the rights to include and delete, browsing gives "101000" instead of "111100":
    // navigation and Alterar remain.
    form->setRights(false, true, false);
    EXPECT_EQ(buttons(), "101000");
    // click() on a disabled button does nothing, so the dataset stays in Browse.
    form->Incluir->click();
    EXPECT_EQ(ds().state(), db::State::Browse);
}

TEST_F(EntryFormTest, includeAndConfirmStoreTheRowAndLandOnIt)
{
    form->Incluir->click();
    EXPECT_EQ(form->PageControl->currentWidget(), form->TabCadastro);
    EXPECT_EQ(form->Estado->text(), "Incluindo...");
    EXPECT_TRUE(form->Ativo->isChecked()) << "the new-record rule ticks it";
    form->Nome->setText("Maternidade");
    ASSERT_TRUE(form->Grupo->selectKey(2));
    form->Cep->setText("40000123");
    form->Inicio->setText("01/03/2026");
    // Another workstation adds a ward meanwhile; the reopen shows it.
    db::exec(db(), "INSERT INTO SETORES (CODIGO, NOME) VALUES (50, 'Outra')");
    // Commits the extra ward but keeps the transaction going, so the insert open in the form is
    // not disturbed.
    db().defaultTransaction().commitRetaining();

    form->Confirmar->click();
    EXPECT_EQ(form->Estado->text(), "Navegando...");
    // A step of 0 reads the generator without advancing it, which gives the last key drawn, the
    // one the form's insert took.
    const int key = db::scalar(db(), "SELECT GEN_ID(GEN_SETORES, 0) FROM RDB$DATABASE").toInt();
    EXPECT_EQ(ds().field("CODIGO").asInteger(), key) << "back on the key the insert drew";
    EXPECT_EQ(form->Codigo->text(), QString::number(key));
    // Three wards from the fixture, the one added with key 50 and the new one.
    EXPECT_EQ(ds().recordCount(), 5);
    EXPECT_EQ(stored("NOME", key).toString(), "Maternidade");
    EXPECT_EQ(stored("GRUPO", key).toInt(), 2);
    EXPECT_EQ(stored("ATIVO", key).toString(), "S");
    EXPECT_EQ(stored("CEP", key).toString(), "40000123");
    EXPECT_EQ(stored("INICIO", key).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(form->Grupo->currentText(), "Cirúrgico");
    // Committed: a second workstation sees it.
    auto other = std::make_unique<db::Database>("Outra");
    other->setDatabaseName(db().databaseName());
    // The second connection sees committed rows alone, so finding the name proves that Confirmar
    // committed.
    EXPECT_EQ(db::scalar(*other, "SELECT NOME FROM SETORES WHERE CODIGO = :C", {{"C", key}}).toString(), "Maternidade");
}

TEST_F(EntryFormTest, aMissingRequiredValueIsReportedAndNothingIsStored)
{
    form->Incluir->click();
    dialogs.expect(ui::Error, "O campo 'Nome' deve ser preenchido.");
    form->Confirmar->click();
    // The failed save leaves the insert open, so the user can fill in the name and confirm again.
    EXPECT_EQ(ds().state(), db::State::Insert);
    EXPECT_EQ(form->Estado->text(), "Incluindo...");
    EXPECT_EQ(wardCount(), 3);
}

TEST_F(EntryFormTest, changeAndConfirmKeepTheRecord)
{
    // Works on the second record, so that a form falling back to the first row after saving would
    // be noticed.
    ds().next();
    form->Alterar->click();
    EXPECT_EQ(form->Estado->text(), "Editando...");
    form->Valor->setText("1.300,25");
    form->Obs->setPlainText("leitos\nnovos");
    form->Confirmar->click();
    EXPECT_EQ(ds().field("CODIGO").asInteger(), 2);
    EXPECT_EQ(form->Valor->text(), "1.300,25");
    // The dot groups thousands and the comma marks decimals: "1.300,25" typed is stored as
    // 1300.25.
    EXPECT_EQ(stored("VALOR", 2).value<util::Currency>().toPlainString(), "1300.25");
    // The editor's single \n is stored as \r\n.
    EXPECT_EQ(stored("OBS", 2).toString(), "leitos\r\nnovos");
}

TEST_F(EntryFormTest, cancelRestoresTheRecord)
{
    form->Alterar->click();
    form->Nome->setText("Rascunho");
    form->Ativo->click();
    // cancelQuestion is not set yet, so the edit is dropped without a box.
    form->NaoConfirmar->click();
    EXPECT_EQ(ds().state(), db::State::Browse);
    EXPECT_EQ(form->Nome->text(), "Enfermaria");
    EXPECT_TRUE(form->Ativo->isChecked());
    EXPECT_EQ(stored("NOME", 1).toString(), "Enfermaria");

    // With a question set, No keeps the edit going.
    form->cancelQuestion = "Cancelar Atualizações no Registro?";
    form->Nome->setText("Rascunho");
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    form->NaoConfirmar->click();
    EXPECT_EQ(ds().state(), db::State::Edit);
    EXPECT_EQ(form->Nome->text(), "Rascunho");
}

TEST_F(EntryFormTest, deleteAsksFirstAndLandsOnTheNextRecord)
{
    ds().next();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    form->Excluir->click();
    EXPECT_EQ(wardCount(), 3);
    EXPECT_EQ(ds().field("CODIGO").asInteger(), 2);

    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form->Excluir->click();
    EXPECT_EQ(wardCount(), 2);
    EXPECT_EQ(ds().recordCount(), 2);
    // With key 2 deleted the form moves on to key 3, not back to 1.
    EXPECT_EQ(ds().field("CODIGO").asInteger(), 3);
    EXPECT_EQ(form->Nome->text(), "Pronto Socorro");
}

TEST_F(EntryFormTest, theListTogglesTheActiveFlag)
{
    form->PageControl->setCurrentWidget(form->TabLista);
    // Row 1 is the second ward, key 2, and column 2 the third column of the list.
    form->GridAtivos->setCurrentIndex(form->GridAtivos->model()->index(1, 2));
    form->GridAtivos->MarcaDesmarca();
    // The toggle reaches the table by itself: Confirmar is not clicked.
    EXPECT_EQ(stored("ATIVO", 2).toString(), "S");
    EXPECT_TRUE(form->Ativo->isChecked());
}

TEST_F(EntryFormTest, theLookupDialogPicksAWard)
{
    // The lambda plays the user inside the lookup dialog: it moves to a ward and presses Ok.
    modal.answer<TConsultaSetor>([](TConsultaSetor& f) {
        ASSERT_TRUE(f.Setores.locate("NOME", "UTI"));
        f.BtnOk->click();
    });
    form->Buscar->click();
    EXPECT_EQ(modal.count<TConsultaSetor>(), 1);
    EXPECT_EQ(ds().field("CODIGO").asInteger(), 2);
    EXPECT_EQ(form->Nome->text(), "UTI");

    modal.answer<TConsultaSetor>([](TConsultaSetor& f) { f.BtnCancelar->click(); });
    form->Buscar->click();
    // Cancelling the lookup leaves the form on the record it already showed.
    EXPECT_EQ(ds().field("CODIGO").asInteger(), 2);
}
