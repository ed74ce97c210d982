/*
 * Drives a navigator bar over the three fixture wards and checks that its buttons and the dataset
 * keep in step. The fixture binds the bar while the dataset is closed and opens it afterwards, so
 * even the first button states depend on the bar following its source. Clicks then go through the
 * bar, and results are read from the buttons, the stored row or the ward count.
 */
#include <gtest/gtest.h>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using ui::NavigateButton;

namespace {

class Navigator : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        nav = std::make_unique<ui::DBNavigator>(source.get());
        ds->open();
    }
    // The bar is built on the base fixture's source, so it goes before the base tears down.
    void TearDown() override
    {
        nav.reset();
        WardsTest::TearDown();
    }
    // Enabled buttons: first prior next last insert delete edit post cancel refresh.
    QString enabled()
    {
        QString out;
        for (int b = 0; b < 10; ++b)
            out += nav->button(NavigateButton(b))->isEnabled() ? '1' : '0';
        return out;
    }

    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<ui::DBNavigator> nav;
};

}  // namespace

TEST_F(Navigator, buttonsFollowThePositionAndTheState)
{
    // On row 1 of 3 first and prior are off; post and cancel stay off until an edit starts.
    EXPECT_EQ(enabled(), "0011111001");
    nav->click(NavigateButton::Next);
    EXPECT_EQ(enabled(), "1111111001");
    nav->click(NavigateButton::Last);
    EXPECT_EQ(enabled(), "1100111001");
    nav->click(NavigateButton::Edit);   // moving stays possible: it posts first
    EXPECT_EQ(enabled(), "1100000110");
    nav->click(NavigateButton::Cancel);
    ds->close();
    EXPECT_EQ(enabled(), "0000000000");
}

TEST_F(Navigator, postStoresWhatTheControlsHold)
{
    ui::DBEdit nome(source.get(), "NOME");
    nome.setText("Enfermaria B");
    nav->click(NavigateButton::Post);
    EXPECT_EQ(stored("NOME", 1).toString(), "Enfermaria B");
}

TEST_F(Navigator, deleteAsksAndABeforeActionMayStopIt)
{
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No)
        .expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    nav->click(NavigateButton::Delete);
    EXPECT_EQ(wardCount(), 3);
    nav->click(NavigateButton::Delete);
    EXPECT_EQ(wardCount(), 2);

    // The Abort does not leave click(), and no third answer is scripted; the count stays at 2.
    nav->beforeAction = [](NavigateButton b) {
        if (b == NavigateButton::Delete)
            throw db::Abort();
    };
    nav->click(NavigateButton::Delete);
    EXPECT_EQ(wardCount(), 2);
}
