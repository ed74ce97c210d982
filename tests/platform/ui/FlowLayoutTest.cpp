// A row of buttons that wraps: each keeps its whole caption, the rows go on below when the
// width runs out, and a wrapping group inside another narrows with it.
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/FlowLayout.h"

namespace {

QPushButton* botao(QWidget& pai, const QString& legenda, int largura)
{
    auto* b = new QPushButton(legenda, &pai);
    b->setFixedSize(largura, 20);
    pai.layout()->addWidget(b);
    return b;
}

TEST(FlowLayout, wrapsOntoFurtherRowsKeepingEveryControlWhole)
{
    QWidget faixa;
    auto* l = new ui::FlowLayout(&faixa, 5, 3);
    l->setContentsMargins(0, 0, 0, 0);
    QPushButton* a = botao(faixa, "A", 100);
    QPushButton* b = botao(faixa, "B", 100);
    QPushButton* c = botao(faixa, "C", 150);

    EXPECT_EQ(l->sizeHint(), QSize(100 + 5 + 100 + 5 + 150, 20));
    EXPECT_EQ(l->minimumSize().width(), 150);   // the widest alone on its row
    EXPECT_TRUE(l->hasHeightForWidth());
    EXPECT_EQ(l->heightForWidth(360), 20);
    EXPECT_EQ(l->heightForWidth(250), 20 + 3 + 20);
    EXPECT_EQ(l->heightForWidth(150), 20 + 3 + 20 + 3 + 20);

    l->setGeometry(QRect(0, 0, 250, 43));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(b->geometry(), QRect(105, 0, 100, 20));
    EXPECT_EQ(c->geometry(), QRect(0, 23, 150, 20));

    // A hidden control takes no place; one put in front comes first.
    b->hide();
    auto* d = new QPushButton("D", &faixa);
    d->setFixedSize(40, 20);
    l->insertWidget(0, d);
    l->setGeometry(QRect(0, 0, 250, 43));
    EXPECT_EQ(d->geometry(), QRect(0, 0, 40, 20));
    EXPECT_EQ(a->geometry(), QRect(45, 0, 100, 20));
    EXPECT_EQ(c->geometry(), QRect(0, 23, 150, 20));
}

TEST(FlowLayout, aWrappingGroupInsideAnotherNarrowsWithIt)
{
    QWidget externa;
    auto* l = new ui::FlowLayout(&externa, 0, 0);
    l->setContentsMargins(0, 0, 0, 0);
    auto* interna = new QWidget(&externa);
    auto* li = new ui::FlowLayout(interna, 0, 0);
    li->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        botao(*interna, QString::number(i), 100);
    l->addWidget(interna);

    EXPECT_EQ(l->minimumSize().width(), 100);
    EXPECT_EQ(l->heightForWidth(250), 40);
    l->setGeometry(QRect(0, 0, 250, 40));
    EXPECT_EQ(interna->geometry(), QRect(0, 0, 250, 40));
}

}  // namespace
