// The rich-text editor over the wards' observation (text blob) and photo (binary blob).
#include <gtest/gtest.h>

#include <QTextDocument>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/richtext/RtfReader.h"
#include "platform/ui/DBRichEdit.h"

namespace {

// The space after a control word only ends it, so "\b0 , precau" reads ", precau". \'e7 and \'e3
// are the code page 1252 bytes of "ç" and "ã", and the closing \par must add no empty line to the
// text shown.
const QString kBoldRtf = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Leito \\b isolado\\b0 , precau\\'e7\\'e3o de contato\\par\r\n}\r\n");

// Gives OBS a different form in each ward: RTF with escapes in 1, plain text in 2, RTF with raw
// letters in 3. The rows are written before the dataset opens, so it reads them as changed. Each
// test keeps its editor as a local, which is gone before TearDown runs.
class RichEdit : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        db::exec(db(), "UPDATE SETORES SET OBS = :OBS WHERE CODIGO = 1", {{"OBS", kBoldRtf}});
        db::exec(db(), "UPDATE SETORES SET OBS = :OBS WHERE CODIGO = 2", {{"OBS", QString("linha 1\r\nlinha 2")}});
        // A writer that left a raw accented letter in the source instead of \'e7.
        db::exec(db(), "UPDATE SETORES SET OBS = :OBS WHERE CODIGO = 3",
                 {{"OBS", QString::fromUtf8("{\\rtf1\\ansi\\pard cora\u00e7\u00e3o\\par}")}});
        ds->open();
    }
    void TearDown() override
    {
        WardsTest::TearDown();
    }

};

TEST_F(RichEdit, showsTheStoredRtfWithItsFormats)
{
    ui::DBRichEdit obs(source.get(), "OBS");
    EXPECT_EQ(obs.toPlainText(), QString::fromUtf8("Leito isolado, precaução de contato"));
    const QTextCursor bold = obs.document()->find("isolado");
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(ds->state(), db::State::Browse) << "showing a value is no change";
    // Loading a row must leave no undo step, or an undo could take the user back to the content
    // before it.
    EXPECT_FALSE(obs.document()->isUndoAvailable());
}

TEST_F(RichEdit, followsTheRowPlainTextAndRawCodePageBytes)
{
    ui::DBRichEdit obs(source.get(), "OBS");
    ds->next();
    // The stored CR LF shows as a single line break.
    EXPECT_EQ(obs.toPlainText(), "linha 1\nlinha 2");
    ds->next();
    EXPECT_EQ(obs.toPlainText(), QString::fromUtf8("coração"));
    EXPECT_EQ(ds->state(), db::State::Browse);
    ds->close();
    EXPECT_EQ(obs.toPlainText(), "");
    EXPECT_TRUE(obs.isReadOnly());
}

TEST_F(RichEdit, typingStoresRtfInTheRichEditForm)
{
    ui::DBRichEdit obs(source.get(), "OBS");
    ds->next();   // the plain-text row becomes RTF once edited
    // The cursor changes the document directly, with no key event, and that alone must start the
    // edit.
    QTextCursor cursor(obs.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8(" — revisão"), bold);
    EXPECT_EQ(ds->state(), db::State::Edit);
    ds->post();
    // This local hides the fixture's stored(), hence the qualified call.
    const QString stored = WardsTest::stored("OBS", 2).toString();
    EXPECT_TRUE(stored.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl")) << stored.toStdString();
    // The dash typed above is outside Latin-1 and toLatin1() would lose it, so it comes back only
    // if the stored RTF holds it escaped.
    const auto back = richtext::fromRtf(stored.toLatin1());
    EXPECT_EQ(back->toPlainText(), QString::fromUtf8("linha 1\nlinha 2 — revisão"));
    EXPECT_EQ(back->find(QString::fromUtf8("revisão")).charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichEdit, setRtfReplacesTheContentAsAnEdit)
{
    ui::DBRichEdit obs(source.get(), "OBS");
    // Escaped braces are text, not groups. Unlike showing a row, setRtf() counts as a change and
    // starts the edit.
    obs.setRtf("{\\rtf1\\ansi\\pard Novo \\{texto\\}\\par}");
    EXPECT_EQ(obs.toPlainText(), "Novo {texto}");
    EXPECT_EQ(ds->state(), db::State::Edit);
    ds->post();
    EXPECT_EQ(richtext::fromRtf(WardsTest::stored("OBS", 1).toString().toLatin1())->toPlainText(), "Novo {texto}");
}

TEST_F(RichEdit, binaryBlobHoldsTheSameBytes)
{
    ui::DBRichEdit foto(source.get(), "FOTO");
    EXPECT_EQ(foto.toPlainText(), "");
    foto.setPlainText(QString::fromUtf8("Observação em blob binário"));
    ds->post();
    const QByteArray stored = WardsTest::stored("FOTO", 1).toByteArray();
    EXPECT_TRUE(stored.startsWith("{\\rtf1"));
    EXPECT_EQ(richtext::fromRtf(stored)->toPlainText(), QString::fromUtf8("Observação em blob binário"));
    // Leaving the row and coming back makes the editor load the blob again instead of showing what
    // was set above.
    ds->next();
    ds->prior();
    EXPECT_EQ(foto.toPlainText(), QString::fromUtf8("Observação em blob binário"));
}

TEST_F(RichEdit, readOnlyFieldRefusesTyping)
{
    ds->field("OBS").readOnly = true;
    ui::DBRichEdit obs(source.get(), "OBS");
    EXPECT_TRUE(obs.isReadOnly());
    // Qt's read-only flag stops the user's typing but not setPlainText(), so the control itself
    // has to put the row's text back and keep the dataset in Browse.
    obs.setPlainText("outro");
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(obs.toPlainText(), QString::fromUtf8("Leito isolado, precaução de contato"));
}

}  // namespace
