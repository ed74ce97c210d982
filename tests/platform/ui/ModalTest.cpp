/*
 * Checks that forms opened through ui::Modal::exec can be answered by a script, with no user and
 * no blocking. A test registers an answer or a plain result for a form class on a ScriptedModal,
 * then opens the form; the script acts on it and exec returns how it closed. A form still open
 * after its answer, or one with no answer, fails the test and comes back Rejected.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Modal.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// A lookup dialog as forms use them: the caller shows it and reads the chosen key.
class TPicker : public QDialog {
public:
    TPicker()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Codigo = new QLineEdit);
        layout->addWidget(BtnOk = new QPushButton("&Ok"));
        QObject::connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    }
    int chosenKey() const { return Codigo->text().toInt(); }
    QLineEdit* Codigo;
    QPushButton* BtnOk;
    // Raised by showEvent, so an answer can tell that the form was really shown, and a test that
    // it was not.
    int shows = 0;

protected:
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        QDialog::showEvent(e);
    }
};

class TPickerDerived : public TPicker {};

// A form that refuses to close on Ok while its code is empty.
class TStrict : public QDialog {
public:
    // With an empty code the base accept is not reached, so the dialog neither closes nor gets a
    // result.
    void accept() override
    {
        if (!code.isEmpty())
            QDialog::accept();
    }
    QString code;
};

// A form that opens the picker from a button and keeps the key.
class TCaller : public QDialog {
public:
    TCaller()
    {
        BtnBusca = new QPushButton(this);
        // The picker's exec runs nested inside this form's own. A rejected picker leaves key at 0,
        // and the form is accepted all the same.
        QObject::connect(BtnBusca, &QPushButton::clicked, this, [this] {
            TPicker picker;
            if (ui::Modal::exec(picker) == QDialog::Accepted)
                key = picker.chosenKey();
            accept();
        });
    }
    QPushButton* BtnBusca;
    int key = 0;
};

}  // namespace

TEST(ScriptedModal, answerFillsTheFormAndPressesItsButton)
{
    ui::testing::ScriptedModal modal;
    modal.answer<TPicker>([](TPicker& f) {
        EXPECT_EQ(f.shows, 1) << "the form is shown before it is answered";
        f.Codigo->setText("42");
        f.BtnOk->click();
    });
    TPicker picker;
    EXPECT_EQ(ui::Modal::exec(picker), QDialog::Accepted);
    EXPECT_EQ(picker.chosenKey(), 42);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(modal.count<TPicker>(), 1);
}

TEST(ScriptedModal, chainOfModalFormsRunsWithoutBlocking)
{
    ui::testing::ScriptedModal modal;
    modal.answer<TPicker>([](TPicker& f) {
        f.Codigo->setText("7");
        f.BtnOk->click();
    });
    // The click opens the picker before it returns, so the first answer runs inside this one and
    // shown() ends with two forms.
    modal.answer<TCaller>([](TCaller& f) { f.BtnBusca->click(); });
    TCaller caller;
    EXPECT_TRUE(ui::Modal::accepted(caller));
    EXPECT_EQ(caller.key, 7);
    EXPECT_EQ(modal.shown().size(), 2u);
}

TEST(ScriptedModal, plainResultsCloseThroughTheFormsOwnAcceptAndReject)
{
    ui::testing::ScriptedModal modal;
    modal.result<TPicker>(QDialog::Rejected);
    TPicker picker;
    EXPECT_EQ(ui::Modal::exec(picker), QDialog::Rejected);

    // A code that is neither Accepted nor Rejected must come back from exec unchanged.
    modal.result<TPicker>(6);
    EXPECT_EQ(ui::Modal::exec(picker), 6);

    // Accept goes through the form's check, which keeps it open: the test is told.
    modal.result<TStrict>(QDialog::Accepted);
    TStrict strict;
    int result = -1;
    // The macro swallows the expected failure and passes if its message holds this text; result is
    // still assigned inside it.
    EXPECT_NONFATAL_FAILURE(result = ui::Modal::exec(strict), "still open");
    EXPECT_EQ(result, QDialog::Rejected);
    strict.code = "x";
    // The result registered once above serves this second exec too; with code filled, accept now
    // closes the form.
    EXPECT_EQ(ui::Modal::exec(strict), QDialog::Accepted);
}

TEST(ScriptedModal, answerForABaseClassServesDerivedForms)
{
    ui::testing::ScriptedModal modal;
    // The number returned by the answer becomes exec's result: 9 when the form was shown once, 0
    // otherwise.
    modal.answer<TPicker>([](TPicker& f) { return f.shows == 1 ? 9 : 0; });
    TPickerDerived derived;
    EXPECT_EQ(ui::Modal::exec(derived), 9);
}

TEST(ScriptedModal, formWithoutAnAnswerFailsTheTest)
{
    ui::testing::ScriptedModal modal;
    TPicker picker;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = ui::Modal::exec(picker), "without an answer");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(picker.shows, 0);
}
