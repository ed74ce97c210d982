// A bar of buttons that wraps: at the width its window gives it, it asks for the height of
// its rows, every button inside it; and the window around it keeps the minimum height of
// its controls instead of the preferred height of everything above the bar.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"

namespace {

// Something tall that can shrink: it prefers 900 px, it needs 100.
class Alto : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {200, 900}; }
    QSize minimumSizeHint() const override { return {200, 100}; }
};

void assenta()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

TEST(FlowBar, asksForItsRowsAtItsWidthAndLetsTheWindowShrink)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(new Alto(&janela), 1);
    auto* barra = new ui::FlowBar(&janela);
    barra->flow()->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> botoes;
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(QStringLiteral("Botão %1").arg(i), barra);
        b->setFixedSize(100, 20);
        barra->flow()->addWidget(b);
        botoes << b;
    }
    l->addWidget(barra);
    EXPECT_FALSE(barra->hasHeightForWidth());

    janela.resize(450, 300);
    janela.show();
    assenta();
    EXPECT_EQ(janela.size(), QSize(450, 300));
    // Four buttons to a row of 450: three rows.
    EXPECT_EQ(barra->height(), barra->flow()->heightForWidth(450));
    EXPECT_GT(barra->height(), 2 * 20);
    EXPECT_EQ(janela.minimumSizeHint().height(), 100 + barra->height());
    for (QPushButton* b : botoes)
        EXPECT_TRUE(barra->rect().contains(b->geometry())) << b->text().toStdString();

    // Wider, the rows get fewer and the bar lower.
    const int antes = barra->height();
    janela.resize(1100, 300);
    assenta();
    EXPECT_LT(barra->height(), antes);
    EXPECT_EQ(barra->height(), barra->flow()->heightForWidth(1100));
}

}  // namespace
