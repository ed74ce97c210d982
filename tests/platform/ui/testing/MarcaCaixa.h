// A check box, radio button or button clicked as the user clicks it: a mouse click on its
// indicator (or its middle), so that its "clicked" handlers run with its "toggled" ones
// (setting the state from code runs the second kind alone). A disabled control cannot be
// clicked by the user, so asking for it is a failure of the test, not a silent click.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ui::testing {

inline QPoint pontoDoClique(QAbstractButton& botao)
{
    QStyleOptionButton opcao;
    opcao.initFrom(&botao);
    opcao.text = botao.text();
    if (qobject_cast<QCheckBox*>(&botao))
        return botao.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opcao, &botao).center();
    if (qobject_cast<QRadioButton*>(&botao))
        return botao.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opcao, &botao).center();
    return botao.rect().center();
}

inline void clicaNoBotao(QAbstractButton& botao)
{
    if (!botao.isEnabled()) {
        ADD_FAILURE() << qPrintable(botao.objectName()) << " (" << qPrintable(botao.text())
                      << ") is disabled: the user cannot click it";
        return;
    }
    QTest::mouseClick(&botao, Qt::LeftButton, {}, pontoDoClique(botao));
}

// Leaves the box checked or not as asked, clicking it only when it is not so already.
inline void marcaCaixa(QAbstractButton& caixa, bool marcada)
{
    if (caixa.isChecked() != marcada)
        clicaNoBotao(caixa);
    EXPECT_EQ(caixa.isChecked(), marcada) << qPrintable(caixa.objectName()) << " did not take the click";
}

}  // namespace ui::testing
