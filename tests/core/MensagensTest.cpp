/*
 * Checks which kind of box ExibeMensagem shows for a number, and the Portuguese texts that
 * TraduzMensagens puts into the dialogs and the database messages. The boxes are answered by a
 * script, so nothing appears on the screen. The translated texts are shared by the whole program
 * and stay after the call, which is why the database fixture saves and restores the one it
 * touches.
 */
#include "core/xMensagens.h"

#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/Messages.h"
#include "platform/db/SchemaLoader.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/DatabaseTest.h"

namespace {

TEST(ExibeMensagem, kindByNumberWithAnOkButton)
{
    // Only 1 and 2 have a kind of their own. The other numbers tried, below, between and above
    // them, all give an error box.
    const std::pair<int, ui::MessageKind> table[] = {
        {1, ui::Information}, {2, ui::Warning}, {0, ui::Error}, {3, ui::Error}, {-1, ui::Error}};
    for (const auto& [tipo, kind] : table) {
        // A new script for each row ties its single expected box to that row's call.
        ui::testing::ScriptedDialogs dialogs;
        dialogs.expect(kind, "Texto\rda mensagem", ui::Button::None, ui::Buttons{ui::Button::Ok});
        ExibeMensagem("Texto\rda mensagem", tipo);
    }
}

TEST(TraduzMensagens, boxTitlesAndButtonsReadAsTheSystemsTexts)
{
    TraduzMensagens();
    EXPECT_EQ(ui::Dialogs::title(ui::Information), "Informação");
    EXPECT_EQ(ui::Dialogs::title(ui::Warning), "Atenção");
    EXPECT_EQ(ui::Dialogs::title(ui::Error), "Erro");
    EXPECT_EQ(ui::Dialogs::title(ui::Confirmation), "Confirme");
    // The ampersand stands before the shortcut letter and is part of the caption, so a moved
    // shortcut fails the test even when the words are the same.
    const std::pair<ui::Button, const char*> captions[] = {
        {ui::Button::Yes, "&Sim"},        {ui::Button::No, "&Não"},          {ui::Button::Ok, "&Ok"},
        {ui::Button::Cancel, "&Cancelar"}, {ui::Button::Help, "&Ajuda"},      {ui::Button::Abort, "&Abortar"},
        {ui::Button::Retry, "&Repetir"},   {ui::Button::Ignore, "&Ignorar"},  {ui::Button::All, "&Tudo"},
        {ui::Button::NoToAll, "N&ão para Tudo"}, {ui::Button::YesToAll, "Sim para &Tudo"}, {ui::Button::Close, "&Fechar"},
    };
    for (const auto& [button, text] : captions) {
        EXPECT_EQ(ui::Dialogs::caption(button), QString::fromUtf8(text));
    }
}

class TraduzMensagensNoBanco : public support::DatabaseTest {
protected:
    void TearDown() override
    {
        db::Messages::requiredField = savedRequired_;
        support::DatabaseTest::TearDown();
    }
    // Initialized when the fixture is built, before the test body translates the messages, so it
    // holds the text to put back.
    QString savedRequired_ = db::Messages::requiredField;
};

TEST_F(TraduzMensagensNoBanco, requiredFieldLeftEmptyNamesItsDisplayLabel)
{
    db::SchemaLoader(db()).applyText("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));");
    TraduzMensagens();
    db::DataSet ds(&db());
    ds.sql() = "SELECT ID, NOME FROM T";
    ds.setUpdateTable("T", "ID");
    ds.open();
    // The column itself accepts null and ID is filled in, so the refusal can only come from this
    // flag, checked by the dataset when it posts.
    ds.field("NOME").required = true;
    ds.field("NOME").displayLabel = "Nome do Paciente";
    ds.append();
    ds.field("ID").setAsInteger(1);
    try {
        ds.post();
        FAIL() << "posted without the required field";
    } catch (const std::exception& e) {
        // The message uses the display label; a field known only as NOME would mean little to the
        // user.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Campo 'Nome do Paciente' deve possuir um valor");
    }
}

}  // namespace
