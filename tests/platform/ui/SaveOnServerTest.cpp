// What a form calls saved is on the server when the form says so: another workstation
// reads it while the form is still open, for the entry form's Confirmar and Excluir and
// for a grid's row left by the cursor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fixtures/ServidorVisto.h"
#include "fixtures/Wards.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "xCadSetores.h"

namespace {

// Saves go through db() and are checked through a second connection, which sees a row once its
// transaction is committed. A name read back from there therefore proves the commit, not just the
// post.
class SaveOnServer : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        other = secondConnection();
    }
    // The form and the grid use the fixture's database and data source, so they go before the base
    // class takes those down.
    void TearDown() override
    {
        form.reset();
        grid.reset();
        other.reset();
        WardsTest::TearDown();
    }
    // A missing row and a null name both come back as an empty string.
    QString nameOnServer(const QVariant& codigo)
    {
        return db::scalar(*other, "SELECT NOME FROM SETORES WHERE CODIGO = :C", {{"C", codigo}}).toString();
    }
    // Compares without regard to case, so a name stored in capitals still counts. A result above 1
    // would show a row stored twice.
    int namedOnServer(const QString& nome)
    {
        return db::scalar(*other, "SELECT COUNT(*) FROM SETORES WHERE UPPER(NOME) = UPPER(:N)", {{"N", nome}}).toInt();
    }
    // Ctrl+A selects the old text first, so the typed keys replace it instead of adding to it.
    void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }

    std::unique_ptr<db::Database> other;
    std::unique_ptr<TCad_Setores> form;
    std::unique_ptr<ui::DBGrid> grid;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

}  // namespace

TEST_F(SaveOnServer, anEntryFormsConfirmAndDeleteAreOnTheServerWhenTheyAreReported)
{
    form = std::make_unique<TCad_Setores>(db());
    form->resize(700, 500);
    form->show();
    int toldSaved = 0;
    // The lambda runs while the signal is being emitted, so the server is read at the very moment
    // the form reports the save; a commit made after the signal would fail here.
    QObject::connect(form.get(), &ui::EntryForm::saved, [&](const QVariant& key) {
        ++toldSaved;
        EXPECT_FALSE(nameOnServer(key).isEmpty()) << "reported saved before the server held it";
    });

    form->Incluir->click();
    type(form->Nome, "Pediatria");
    form->Confirmar->click();
    EXPECT_EQ(toldSaved, 1);
    EXPECT_EQ(namedOnServer("Pediatria"), 1);
    const QVariant codigo = form->currentKey();

    form->Alterar->click();
    type(form->Nome, "Pediatria B");
    form->Confirmar->click();
    EXPECT_EQ(toldSaved, 2);
    EXPECT_EQ(nameOnServer(codigo).toUpper(), QStringLiteral("PEDIATRIA B"));

    // The question opens inside the click below, so its answer has to be queued beforehand.
    dialogs.expect(ui::Confirmation, form->deleteQuestion, ui::Button::Yes);
    form->Excluir->click();
    dialogs.verify();
    EXPECT_TRUE(db::scalar(*other, "SELECT NOME FROM SETORES WHERE CODIGO = :C", {{"C", codigo}}).isNull());
    // Nothing is left pending for a later save to carry.
    EXPECT_FALSE(db().defaultTransaction().changed());
}

TEST_F(SaveOnServer, aGridsRowIsOnTheServerOnceTheCursorLeavesIt)
{
    ds->open();
    grid = std::make_unique<ui::DBGrid>(source.get());
    grid->resize(800, 300);
    grid->show();
    grid->setFocus();
    int nome = -1;
    for (int i = 0; i < int(grid->columns().size()); ++i)
        if (grid->columns()[size_t(i)]->fieldName == QLatin1String("NOME"))
            nome = i;
    // Stops here if the grid has no NOME column, before -1 is used as a column index.
    ASSERT_GE(nome, 0);
    ds->first();
    const QVariant codigo = ds->field("CODIGO").value();
    grid->setCurrentIndex(grid->model()->index(0, nome));
    // This key opens the cell's editor and becomes its first letter: B, then "ercario", gives the
    // "Bercario" expected below.
    QTest::keyClick(grid.get(), 'B');
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ercario");
    // Down leaves the row, which is what makes the grid post and commit it.
    QTest::keyClick(editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(nameOnServer(codigo), "Bercario");
    EXPECT_FALSE(db().defaultTransaction().changed());
}

// A save the server refuses at its commit is told as refused, and nothing of it is stored
// then or later: the next save commits its own row alone.
TEST_F(SaveOnServer, aSaveRefusedAtItsCommitLeavesNothingForTheNextSave)
{
    db::exec(db(), "CREATE EXCEPTION E_RECUSA 'gravação recusada'");
    // The trigger fires at commit, not at the insert: the row is posted without error and the
    // refusal comes when the transaction, which sees its own new row, tries to end.
    db::exec(db(), "CREATE TRIGGER T_RECUSA ON TRANSACTION COMMIT AS BEGIN "
                   "IF (EXISTS(SELECT 1 FROM SETORES WHERE NOME = 'Recusado')) THEN EXCEPTION E_RECUSA; END");
    db().defaultTransaction().commit();
    std::vector<db::EngineError> errors;
    // Collects the engine's errors in place of the usual handler. It refers to the local vector,
    // so the former handler is put back at the end of the test.
    const auto anterior = ui::Application::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::EngineError& erro) {
            errors.push_back(erro);
        }
    });
    form = std::make_unique<TCad_Setores>(db());
    form->show();
    int toldSaved = 0;
    QObject::connect(form.get(), &ui::EntryForm::saved, [&] { ++toldSaved; });

    form->Incluir->click();
    type(form->Nome, "Recusado");
    form->Confirmar->click();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(toldSaved, 0);
    EXPECT_EQ(namedOnServer("Recusado"), 0);
    EXPECT_FALSE(db().defaultTransaction().changed());

    // If the refused save left the form in insert or edit, it is cancelled first, so that Incluir
    // starts from a browsing form.
    if (form->dataSet()->state() != db::State::Browse)
        form->NaoConfirmar->click();
    form->Incluir->click();
    type(form->Nome, "Isolamento");
    form->Confirmar->click();
    // Had the refused row stayed in the transaction, the trigger would have refused this commit as
    // well and the count would still be 0.
    EXPECT_EQ(toldSaved, 1);
    EXPECT_EQ(namedOnServer("Isolamento"), 1);
    EXPECT_EQ(namedOnServer("Recusado"), 0) << "a refused save was stored by the next one";
    ui::Application::setExceptionHandler(anterior);
}

// The form's rule after the row keeps a companion of the ward's name, which the database
// refuses for a name already taken: the user hears the refusal, nothing of the save is
// stored or left running, the name typed stays in the form, and once corrected the save
// stores the ward and its companion once.
TEST_F(SaveOnServer, aSaveItsRuleRefusesAfterTheRowStaysTypedAndStoresNothing)
{
    // The primary key is what refuses a second equal name. The table is committed before the
    // insert, since Firebird does not let a transaction use a table it has just created.
    db::exec(db(), "CREATE TABLE APELIDOS (NOME VARCHAR(40) NOT NULL PRIMARY KEY)");
    db().defaultTransaction().commit();
    db::exec(db(), "INSERT INTO APELIDOS (NOME) VALUES ('PEDIATRIA')");
    db().defaultTransaction().commit();
    // Identifies the form's own attachment, so that the other connection can later count the
    // transactions running on it.
    const qint64 attachment = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    std::vector<db::EngineError> errors;
    const auto anterior = ui::Application::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::EngineError& erro) {
            errors.push_back(erro);
        }
    });
    form = std::make_unique<TCad_Setores>(db());
    form->show();
    // Runs after the ward's row is written and before its commit. Using the data set's transaction
    // ties the two inserts together: when "Pediatria" becomes PEDIATRIA and meets the row stored
    // above, the ward must go back too.
    form->dataSet()->afterPost = [this](db::DataSet& d) {
        db::exec(db(), "INSERT INTO APELIDOS (NOME) VALUES (UPPER(:N))", {{"N", d.field("NOME").asString()}},
                 d.transaction());
    };
    int toldSaved = 0;
    QObject::connect(form.get(), &ui::EntryForm::saved, [&] { ++toldSaved; });
    // Matches the exact text, so callers pass the name in capitals, as the rule stores it.
    const auto apelidos = [&](const char* nome) {
        return db::scalar(*other, "SELECT COUNT(*) FROM APELIDOS WHERE NOME = :N", {{"N", nome}}).toInt();
    };

    form->Incluir->click();
    type(form->Nome, "Pediatria");
    form->Confirmar->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().hasCode(db::gds::unique_key_violation)) << errors.front().text().toStdString();
    EXPECT_EQ(toldSaved, 0);
    EXPECT_EQ(namedOnServer("Pediatria"), 0);
    // The failed save must have ended its transaction, not merely left it uncommitted.
    EXPECT_EQ(support::transacoesDaConexao(*other, attachment), 0);
    EXPECT_EQ(form->dataSet()->state(), db::State::Insert);
    EXPECT_EQ(form->Nome->text(), QStringLiteral("Pediatria"));

    type(form->Nome, "Neonatologia");
    form->Confirmar->click();
    // Still the one error from the first try: the corrected save raised none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(toldSaved, 1);
    EXPECT_EQ(namedOnServer("Neonatologia"), 1);
    EXPECT_EQ(apelidos("NEONATOLOGIA"), 1);
    EXPECT_EQ(namedOnServer("Pediatria"), 0) << "a refused save was stored by the next one";
    // This one is the row inserted at the start; the refused save added nothing to it.
    EXPECT_EQ(apelidos("PEDIATRIA"), 1);
    ui::Application::setExceptionHandler(anterior);
}
