// The lock-owner message needs a server: only there does the engine know the address
// of the workstation that holds the lock.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xSGBD.h"
#include "core/xTrataErroBanco.h"
#include "fixtures/DatabaseTest.h"

namespace {

class DonoDaTrava : public support::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        support::ServerDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db::exec(db(), "CREATE TABLE LEITO (CODIGO INTEGER NOT NULL PRIMARY KEY, SITUACAO VARCHAR(1))");
        db().defaultTransaction().commit();
        db::exec(db(), "INSERT INTO LEITO (CODIGO, SITUACAO) VALUES (:C, :S)", {{"C", 1}, {"S", "L"}});
        db().defaultTransaction().commit();

        TSGBD::Opcoes opcoes;
        opcoes.instalaControleDeErro = false;
        sgbd = std::make_unique<TSGBD>(opcoes);
        sgbd->Fatura->setDatabaseName(db().databaseName());
        sgbd->Fatura->setUser(server().user);
        sgbd->Fatura->setPassword(server().password);
    }
    void TearDown() override
    {
        sgbd.reset();
        support::ServerDatabaseTest::TearDown();
    }

    // The conflict this workstation meets while another one holds the row.
    db::EngineError conflito()
    {
        try {
            db::exec(*sgbd->Fatura, "UPDATE LEITO SET SITUACAO = :S WHERE CODIGO = :C", {{"S", "O"}, {"C", 1}});
        } catch (const db::EngineError& e) {
            return e;
        }
        ADD_FAILURE() << "no lock conflict";
        return db::EngineError(0, 0, {});
    }

    std::unique_ptr<TSGBD> sgbd;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(DonoDaTrava, namesTheAddressOfTheWorkstationHoldingTheLockAndItsTransaction)
{
    auto outra = connect("OutraEstacao");
    db::Transaction trava(*outra);
    db::exec(*outra, "UPDATE LEITO SET SITUACAO = :S WHERE CODIGO = :C", {{"S", "R"}, {"C", 1}}, &trava);
    const qint64 transacao = db::scalar(*outra, "SELECT CURRENT_TRANSACTION FROM RDB$DATABASE", {}, &trava).toLongLong();

    // The engine's own form of the holder's address ("127.0.0.1/port" on Firebird 3).
    const QString endereco = db::scalar(*outra,
                                        "SELECT MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS "
                                        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION",
                                        {}, &trava)
                                 .toString();
    ASSERT_TRUE(endereco.startsWith("127.0.0.1")) << endereco.toStdString();

    const db::EngineError erro = conflito();
    // Firebird 3 names it a deadlock on an update conflict: the same lock conflict.
    ASSERT_TRUE(erro.gdscode() == 335544345 || erro.hasCode(335544451)) << erro.text().toStdString();
    ASSERT_EQ(TransacaoDaTrava(erro.text()).trimmed(), QString::number(transacao));

    dialogs.expect(ui::Error, MensagemDonoDaTrava(endereco, TransacaoDaTrava(erro.text())), ui::Button::Ok,
                   ui::Buttons{ui::Button::Ok});
    sgbd->TrataErroBanco(erro);
    dialogs.verify();

    // Once the holder has finished, the save still did not happen: the user is told to
    // try again.
    trava.commit();
    dialogs.expect(ui::Warning, "O registro estava em uso por outra estação; a gravação não foi feita. Tente novamente.",
                   ui::Button::Ok, ui::Buttons{ui::Button::Ok});
    sgbd->TrataErroBanco(erro);
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_FALSE(ui::Application::terminated());
}

}  // namespace
