#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogPresenter.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using ui::Button;
using ui::Dialogs;

TEST(ScriptedDialogs, recordsEveryBoxAndAnswersInOrder)
{
    ui::testing::ScriptedDialogs dialogs;
    // The third argument is the button to answer with, the fourth the exact set of buttons the box
    // must show; either may be left out.
    dialogs.expect(ui::Information, "Conta já enviada!\rContacte com o Faturamento")
        .expect(ui::Confirmation, "Excluir Registro?", Button::No)
        .expect(ui::Warning, "Salvar?", Button::Yes, ui::Buttons{Button::Yes, Button::No});

    Dialogs::information("Conta já enviada!\rContacte com o Faturamento");
    EXPECT_FALSE(Dialogs::confirm("Excluir Registro?"));
    EXPECT_TRUE(Dialogs::ask("Salvar?", ui::Warning));

    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[0].kind, ui::Information);
    EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons{Button::Ok});
    EXPECT_EQ(dialogs.messages()[1].text, "Excluir Registro?");
    EXPECT_EQ(dialogs.messages()[1].buttons, (ui::Buttons{Button::Yes, Button::No}));
    // The default button belongs to the request, not to the script: it stays Yes although this box
    // was answered with No.
    EXPECT_EQ(dialogs.messages()[1].defaultButton, Button::Yes);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogs, unexpectedBoxFailsTheTestAndAnswersTheEscapeButton)
{
    ui::testing::ScriptedDialogs dialogs;
    // Starts as None so that the Cancel checked below can only have come from the call. The
    // non-fatal form of the macro lets its statement use a local such as this one; the fatal form
    // would not.
    Button answer = Button::None;
    EXPECT_NONFATAL_FAILURE(answer = Dialogs::message(ui::Confirmation, "Apagar tudo?",
                                                      {Button::Yes, Button::No, Button::Cancel}),
                            "unexpected message box");
    EXPECT_EQ(answer, Button::Cancel);
    // A box nobody expected is still recorded.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST(ScriptedDialogs, differentTextOrKindFailsAndKeepsTheExpectation)
{
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    // Only the case of one letter differs, so the text is compared exactly; the next call has the
    // right text but the wrong kind.
    EXPECT_NONFATAL_FAILURE(Dialogs::warning("Registro não encontrado!"), "differs");
    EXPECT_NONFATAL_FAILURE(Dialogs::error("Registro não Encontrado!"), "differs");
    // Neither mismatch used up the expectation, so the right call still finds it and leaves
    // nothing pending.
    Dialogs::warning("Registro não Encontrado!");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogs, expectedBoxNeverShownFails)
{
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Information, "Gravado");
    EXPECT_NONFATAL_FAILURE(dialogs.verify(), "never shown");
}

TEST(ScriptedDialogs, wrongButtonsOrAnAnswerThatIsNoButtonFail)
{
    ui::testing::ScriptedDialogs dialogs;
    // confirm() shows Yes and No, so an expectation of Ok and Cancel fails even though text and
    // kind agree.
    dialogs.expect(ui::Confirmation, "Continuar?", Button::Yes, ui::Buttons{Button::Ok, Button::Cancel});
    EXPECT_NONFATAL_FAILURE(Dialogs::confirm("Continuar?"), "has buttons");
    // An information box has just Ok, so a scripted Yes is an answer the user could not give.
    dialogs.expect(ui::Information, "Pronto", Button::Yes);
    EXPECT_NONFATAL_FAILURE(Dialogs::information("Pronto"), "is not a button");
}

TEST(ScriptedDialogs, inputBoxesAnswerOrCancel)
{
    ui::testing::ScriptedDialogs dialogs;
    // Input boxes are matched by their prompt, not their caption; std::nullopt stands for the user
    // cancelling.
    dialogs.expectInput("Codigo...", QString("123")).expectInput("Minutos", std::nullopt);
    EXPECT_EQ(Dialogs::inputQuery("Ir Para", "Codigo..."), QString("123"));
    // On cancel inputBox() hands back the default it was given, "5", where inputQuery() returns an
    // optional.
    EXPECT_EQ(Dialogs::inputBox("Quantos minutos mais", "Minutos", "5"), "5");
    ASSERT_EQ(dialogs.inputs().size(), 2u);
    EXPECT_EQ(dialogs.inputs()[1].caption, "Quantos minutos mais");
    EXPECT_NONFATAL_FAILURE(Dialogs::inputQuery("Ir Para", "Ficha..."), "unexpected input box");
}

TEST(ScriptedDialogs, theFontDialogAnswersTheScriptedFontOrCancels)
{
    ui::testing::ScriptedDialogs dialogs;
    QFont escolhida(QStringLiteral("Liberation Sans"), 14);
    dialogs.expectFont(escolhida).expectFont(std::nullopt);
    const QFont inicial(QStringLiteral("Liberation Serif"), 9);
    EXPECT_EQ(Dialogs::fontDialog(inicial), escolhida);
    EXPECT_EQ(Dialogs::fontDialog(inicial), std::nullopt);
    ASSERT_EQ(dialogs.fonts().size(), 2u);
    // What is recorded is the font the dialog was opened with, not the one it answered.
    EXPECT_EQ(dialogs.fonts()[0], inicial);
    EXPECT_NONFATAL_FAILURE(Dialogs::fontDialog(inicial), "unexpected font dialog");
    // A message box is not the font dialog that was expected.
    dialogs.expectFont(escolhida);
    EXPECT_NONFATAL_FAILURE(Dialogs::information("Texto"), "unexpected message box");
    // The failed message box left the font expectation queued, so this call still gets its answer.
    EXPECT_EQ(Dialogs::fontDialog(inicial), escolhida);
}

TEST(Dialogs, aPresenterWithoutAFontDialogCancelsIt)
{
    // Overrides the message and input calls alone, so fontDialog() falls to the base class, which
    // answers as if cancelled.
    struct SemFonte : ui::DialogPresenter {
        ui::Button message(const ui::MessageRequest&) override { return ui::Button::Ok; }
        std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    } presenter;
    ui::DialogPresenter* antes = Dialogs::setPresenter(&presenter);
    EXPECT_EQ(Dialogs::fontDialog(QFont()), std::nullopt);
    // The presenter is a local of this test: the earlier one must be put back before it goes out
    // of scope, or Dialogs would keep a dangling pointer.
    Dialogs::setPresenter(antes);
}

TEST(Dialogs, defaultAndEscapeButtons)
{
    struct Case {
        ui::Buttons buttons;
        Button defaultButton;
        Button escapeButton;
    };
    // In these sets the default is the first button listed. The escape button is Cancel where
    // there is one, otherwise No, Ignore or the lone Ok: Yes/No/Cancel gives Cancel, Yes/No gives
    // No.
    const Case cases[] = {
        {{Button::Ok}, Button::Ok, Button::Ok},
        {{Button::Yes, Button::No}, Button::Yes, Button::No},
        {{Button::Yes, Button::No, Button::Cancel}, Button::Yes, Button::Cancel},
        {{Button::Ok, Button::Cancel}, Button::Ok, Button::Cancel},
        {{Button::Abort, Button::Retry, Button::Ignore}, Button::Abort, Button::Ignore},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dialogs::defaultButtonOf(c.buttons), c.defaultButton) << ui::testing::describe(c.buttons).toStdString();
        EXPECT_EQ(Dialogs::escapeButtonOf(c.buttons), c.escapeButton) << ui::testing::describe(c.buttons).toStdString();
    }
}

TEST(Dialogs, aGivenDefaultButtonIsKeptOnlyWhenTheBoxHasIt)
{
    ui::testing::ScriptedDialogs dialogs;
    // No answer is scripted, so each box is answered with its own default. "A" keeps the No it was
    // given and returns false; "B" asks for Cancel, which a Yes/No box lacks, and falls back to
    // Yes.
    dialogs.expect(ui::Confirmation, "A").expect(ui::Confirmation, "B");
    EXPECT_FALSE(Dialogs::ask("A", ui::Confirmation, Button::No));
    EXPECT_TRUE(Dialogs::ask("B", ui::Confirmation, Button::Cancel));
    EXPECT_EQ(dialogs.messages()[0].defaultButton, Button::No);
    EXPECT_EQ(dialogs.messages()[1].defaultButton, Button::Yes);
}

TEST(Dialogs, carriageReturnBreaksLines)
{
    // A lone \r, a \r\n pair and a lone \n each give one line break; the pair must not become two.
    EXPECT_EQ(Dialogs::displayText("Conta já enviada!\rContacte\r\ncom\no Faturamento"),
              "Conta já enviada!\nContacte\ncom\no Faturamento");
}

// The widget presenter, answered by clicking the button with the Portuguese caption
// once its loop runs.
TEST(WidgetDialogPresenter, showsPortugueseCaptionsAndReturnsThePressedButton)
{
    ui::WidgetDialogPresenter presenter;
    QString title, text;
    QStringList captions;
    // Has to be queued before message(), which blocks until the box is answered; the timer fires
    // inside the box's own loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Não")
                b->click();
    });
    // The default is Yes and the click goes to No, so the result can only come from the button
    // pressed.
    const Button pressed = presenter.message(
        {ui::Confirmation, "Excluir Registro?\rSem volta", {Button::Yes, Button::No}, Button::Yes, {}});
    EXPECT_EQ(pressed, Button::No);
    EXPECT_EQ(title, "Confirme");
    EXPECT_EQ(text, "Excluir Registro?\nSem volta");
    // Sorted because the order of buttons in a QMessageBox depends on the platform style.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Não", "&Sim"}));
}

TEST(WidgetDialogPresenter, closingTheBoxAnswersItsEscapeButton)
{
    ui::WidgetDialogPresenter presenter;
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    // Closing the window gives No, the escape button, and not the default Yes.
    EXPECT_EQ(presenter.message({ui::Warning, "Atenção", {Button::Yes, Button::No}, Button::Yes, {}}), Button::No);
}
