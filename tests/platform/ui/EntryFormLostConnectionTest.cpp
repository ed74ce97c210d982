// A "Confirmar" whose connection goes while the save is on its way: the central handler
// speaks (here a stand-in that attaches the database again, as on "Sim"), then the form
// looks for the row it sent by the key it drew before it offers to save again.
#include <gtest/gtest.h>

#include <QPushButton>

#include "fixtures/Wards.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "xCadSetores.h"

namespace {

const QString gravada = "A gravação foi registrada no Banco de Dados antes da desconexão.";
const QString naoGravada = "A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente.";

// Runs the form against a real database with a replaced exception handler, which collects the
// engine errors and, while reattach is true, reconnects before it returns, so the form finds a
// live connection when it goes on.
class EntryFormLostConnection : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        form = std::make_unique<TCad_Setores>(db());
        form->show();
        anterior = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                // Rethrown to recover the type: an EngineError is recorded, while an exception of
                // another type leaves the handler.
                std::rethrow_exception(e);
            } catch (const db::EngineError& erro) {
                errors.push_back(erro);
            }
            if (reattach)
                db().reconnect();
        });
    }
    // The handler captures this fixture, so the earlier one goes back first; the form uses db()
    // and must be gone before the base class tears down.
    void TearDown() override
    {
        ui::Application::setExceptionHandler(anterior);
        form.reset();
        WardsTest::TearDown();
    }

    // Counts over a connection of its own, so it sees committed rows alone and still works while
    // db() is detached.
    int wardsNamed(const QString& name)
    {
        db::Database other("Conferencia");
        other.setDatabaseName(db().databaseName());
        return db::scalar(other, "SELECT COUNT(*) FROM SETORES WHERE NOME = :N", {{"N", name}}).toInt();
    }
    void typeNewWard(const QString& name)
    {
        form->Incluir->click();
        form->Nome->setText(name);
        form->Cep->setText("40000123");
    }

    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<TCad_Setores> form;
    ui::Application::ExceptionHandler anterior;
    std::vector<db::EngineError> errors;
    // Read at each error, so a test can switch it off after SetUp().
    bool reattach = true;
};

}  // namespace

TEST_F(EntryFormLostConnection, aSaveCommittedBeforeTheConnectionWentIsFoundAndNotOfferedAgain)
{
    typeNewWard("Maternidade");
    // The commit reached the server; the reopen that follows meets the dropped attachment.
    bool dropped = false;
    // Drops the connection at the one moment wanted: the dataset is back in Browse and the second
    // connection already sees the row, so the commit is done. The dropped flag keeps later closes
    // from cutting the connection again.
    form->Setores.beforeClose = [&](db::DataSet&) {
        if (!dropped && form->Setores.state() == db::State::Browse && wardsNamed("Maternidade") == 1) {
            dropped = true;
            dropAttachment();
        }
    };
    QVariant savedKey;
    QObject::connect(form.get(), &ui::EntryForm::saved, [&](const QVariant& k) { savedKey = k; });
    dialogs.expect(ui::Information, gravada);

    form->Confirmar->click();

    ASSERT_TRUE(dropped);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].saveInFlight()) << "the handler's box says the save may have been stored";
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(wardsNamed("Maternidade"), 1);
    EXPECT_EQ(form->Setores.state(), db::State::Browse);
    EXPECT_EQ(form->Setores.field("NOME").asString(), "Maternidade");
    // The saved signal carries the key even though the save was confirmed by the lookup and not by
    // the normal path.
    EXPECT_EQ(savedKey, form->Setores.field("CODIGO").value());
}

TEST_F(EntryFormLostConnection, aSaveLostWithTheConnectionIsOfferedAgainWithWhatWasTyped)
{
    typeNewWard("Pediatria");
    // The row was written; the connection goes before its commit.
    form->Setores.afterPost = [&](db::DataSet&) { dropAttachment(); };
    dialogs.expect(ui::Information, naoGravada);

    form->Confirmar->click();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].connectionLost()) << errors[0].text().toStdString();
    EXPECT_TRUE(errors[0].saveInFlight());
    EXPECT_EQ(wardsNamed("Pediatria"), 0);
    // The form is inserting again with the typed values, both in the edit and in the dataset's
    // fields.
    ASSERT_EQ(form->Setores.state(), db::State::Insert);
    EXPECT_EQ(form->Nome->text(), "Pediatria");
    EXPECT_EQ(form->Setores.field("CEP").asString(), "40000123");
    EXPECT_EQ(form->PageControl->currentWidget(), form->TabCadastro);

    // Once more, the server answering: stored once.
    form->Setores.afterPost = nullptr;
    // With the hook cleared the connection holds; a count of exactly 1 also shows that the first
    // attempt left no row behind.
    form->Confirmar->click();
    EXPECT_EQ(wardsNamed("Pediatria"), 1);
    EXPECT_EQ(form->Setores.state(), db::State::Browse);
}

TEST_F(EntryFormLostConnection, aChangeLostWithTheConnectionIsOfferedAgainOnTheSameRecord)
{
    // Moves off the first record, so that being on codigo afterwards shows the form found its
    // record again and did not just land on the first row.
    form->Setores.next();
    const int codigo = form->Setores.field("CODIGO").asInteger();
    form->Alterar->click();
    form->Nome->setText("Renomeado");
    form->Setores.afterPost = [&](db::DataSet&) { dropAttachment(); };
    dialogs.expect(ui::Information, naoGravada);

    form->Confirmar->click();

    EXPECT_EQ(wardsNamed("Renomeado"), 0);
    ASSERT_EQ(form->Setores.state(), db::State::Edit);
    EXPECT_EQ(form->Setores.field("CODIGO").asInteger(), codigo);
    EXPECT_EQ(form->Nome->text(), "Renomeado");
}

TEST_F(EntryFormLostConnection, withoutTheServerTheFormStaysAsTheErrorLeftIt)
{
    reattach = false;   // the user did not ask to reconnect, or the server is still away
    typeNewWard("Oncologia");
    // Dropped in beforePost, before the write, unlike the afterPost cases: saveInFlight() is
    // therefore false and no box about the save appears.
    form->Setores.beforePost = [&](db::DataSet&) { dropAttachment(); };

    form->Confirmar->click();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].saveInFlight()) << "nothing was written: it cannot have been stored";
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(form->Setores.state(), db::State::Insert);
    EXPECT_EQ(form->Nome->text(), "Oncologia");
}
