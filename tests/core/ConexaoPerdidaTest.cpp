// What the server's own disconnection looks like to the handler: a statement whose
// cursor was open when the server dropped the attachment fails at its next run with
// "Attempt to reopen an open cursor" (-502). Only a server shows it.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xSGBD.h"
#include "fixtures/DatabaseTest.h"

namespace {

// Has to match the program's question character for character, carriage returns included, since
// the scripted dialog is given this text to expect.
const QString perguntaReconecta = "Seu sistema foi desconectado. Pelo servidor de Bancos\rTenta conectar novamente?\r"
                       "Entre em contato com o T.I. (CPD)";

class ConexaoPerdida : public support::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        support::ServerDatabaseTest::SetUp();
        // A skip raised in the base SetUp returns only from that function. Without this check the
        // lines below would run with no server behind them.
        if (IsSkipped())
            return;
        db::exec(db(), "CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY)");
        // The engine wants the new table committed before rows can go into it, hence a commit
        // between the two statements.
        db().defaultTransaction().commit();
        // Relation ids serve as ready-made distinct keys. Several rows are needed so that fetching
        // one leaves the cursor open.
        db::exec(db(), "INSERT INTO ITENS SELECT FIRST 50 RDB$RELATION_ID FROM RDB$RELATIONS");
        db().defaultTransaction().commit();
        TSGBD::Opcoes opcoes;
        // The test hands the error to TrataErroBanco itself, so the object must not install its
        // own error control.
        opcoes.instalaControleDeErro = false;
        sgbd = std::make_unique<TSGBD>(opcoes);
        sgbd->Fatura->setDatabaseName(db().databaseName());
        sgbd->Fatura->setUser(server().user);
        sgbd->Fatura->setPassword(server().password);
    }
    void TearDown() override
    {
        // Releases the program's connection before the base class tears down the database it is
        // attached to.
        sgbd.reset();
        ui::Application::resetTerminated();
        support::ServerDatabaseTest::TearDown();
    }
    // Makes the server end the program's attachment. The id has to be asked on the connection to
    // be dropped; a second connection then deletes its row from MON$ATTACHMENTS, which the engine
    // takes as an order to disconnect it. The client object is not told and finds out at its next
    // call.
    void derruba()
    {
        const qint64 id = db::scalar(*sgbd->Fatura, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        auto outra = connect("Outra");
        db::exec(*outra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
        outra->defaultTransaction().commit();
    }

    std::unique_ptr<TSGBD> sgbd;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ConexaoPerdida, aCursorLeftOpenByTheDroppedAttachmentIsTheLostConnection)
{
    db::Statement q(*sgbd->Fatura);
    q.setSql("SELECT ID FROM ITENS ORDER BY ID");
    q.execute();
    // A single fetch leaves the cursor open, which is the state the test needs at the moment of
    // the drop.
    ASSERT_TRUE(q.next());
    derruba();

    std::optional<db::EngineError> erro;
    try {
        // Running the same statement again is what meets the dead attachment. The fetch stays
        // inside the try so that an error raised only there is caught too.
        q.execute();
        q.next();
    } catch (const db::EngineError& e) {
        erro = e;
    }
    ASSERT_TRUE(erro.has_value());
    // The error does not identify itself as a lost connection; only afterLostConnection()
    // recognises it. If the engine starts to report it directly, this assertion says so.
    ASSERT_FALSE(erro->connectionLost()) << "the engine names it otherwise now: " << erro->text().toStdString();
    ASSERT_TRUE(erro->afterLostConnection()) << erro->gdscode() << " " << erro->text().toStdString();

    // The answer Yes makes the handler reconnect, so the program goes on and the query at the end
    // runs on the new attachment.
    dialogs.expect(ui::Warning, perguntaReconecta, ui::Button::Yes, ui::Buttons{ui::Button::Yes, ui::Button::No});
    sgbd->TrataErroBanco(*erro);
    dialogs.verify();
    EXPECT_FALSE(ui::Application::terminated());
    EXPECT_TRUE(sgbd->Fatura->alive()) << "attached again on Sim";
    EXPECT_EQ(db::scalar(*sgbd->Fatura, "SELECT COUNT(*) FROM ITENS").toInt() > 0, true);
}
