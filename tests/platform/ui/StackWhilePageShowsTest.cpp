// A row whose tab widget has one page far wider than the others stands that page above
// the row's other parts while it shows, and keeps the row for the other pages.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "platform/ui/StackWhilePageShows.h"

namespace {

TEST(StackWhilePageShows, theWidePageStandsAboveTheRowAndTheOthersKeepIt)
{
    QWidget form;
    auto* linha = new QHBoxLayout(&form);
    auto* mapa = new QLabel(QStringLiteral("Mapa"));
    mapa->setMinimumSize(300, 200);
    linha->addWidget(mapa);
    auto* abas = new QTabWidget;
    auto* estreita = new QLabel(QStringLiteral("Definições"));
    estreita->setMinimumWidth(200);
    auto* larga = new QLabel(QStringLiteral("Imagens"));
    larga->setMinimumWidth(700);
    abas->addTab(estreita, QStringLiteral("Definições"));
    abas->addTab(larga, QStringLiteral("Anexo"));
    linha->addWidget(abas, 1);
    ui::stackWhilePageShows(linha, abas, larga);

    form.show();
    const struct {
        QLabel* pagina;
        QBoxLayout::Direction direcao;
        bool abasAcima;
    } casos[] = {
        {estreita, QBoxLayout::LeftToRight, false},
        {larga, QBoxLayout::BottomToTop, true},
        {estreita, QBoxLayout::LeftToRight, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina->text().toStdString());
        abas->setCurrentWidget(c.pagina);
        linha->activate();
        EXPECT_EQ(linha->direction(), c.direcao);
        EXPECT_EQ(abas->geometry().bottom() < mapa->geometry().top(), c.abasAcima);
    }
}

}  // namespace
