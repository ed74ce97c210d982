// A box that takes capitals turns what is typed into capitals where the cursor is, leaves
// a text the program sets alone, and types as given while its switch is off.
#include "core/xCaixaAlta.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CaixaAlta, typedTextBecomesCapitalsAndTheCursorStays)
{
    QLineEdit caixa;
    MaiusculasAoDigitar(&caixa);
    QTest::keyClicks(&caixa, "sao jo");
    EXPECT_EQ(caixa.text(), "SAO JO");
    caixa.setCursorPosition(3);
    QTest::keyClicks(&caixa, "x");
    EXPECT_EQ(caixa.text(), "SAOX JO");
    EXPECT_EQ(caixa.cursorPosition(), 4);

    caixa.setText("definido");   // not typed: kept
    EXPECT_EQ(caixa.text(), "definido");
}

TEST(CaixaAlta, aSwitchedOffBoxTypesAsGiven)
{
    QLineEdit caixa;
    bool ligado = false;
    MaiusculasAoDigitar(&caixa, [&ligado] { return ligado; });
    QTest::keyClicks(&caixa, "ab");
    EXPECT_EQ(caixa.text(), "ab");
    ligado = true;
    QTest::keyClicks(&caixa, "c");
    EXPECT_EQ(caixa.text(), "ABC");
}

}  // namespace
