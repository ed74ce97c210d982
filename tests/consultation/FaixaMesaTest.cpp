// A row of the desk that wraps asks, as its least height, for the rows it takes at the
// width it was last given, and asks again when that width takes another count of rows.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "consultation/desk/xFaixaMesa.h"

namespace {

TEST(FaixaMesa, theLeastHeightIsThatOfTheRowsAtTheWidthGiven)
{
    QWidget pagina;
    auto* coluna = new QVBoxLayout(&pagina);
    auto* faixa = new QWidget;
    auto* linhas = new TFaixaMesa(faixa);
    for (int i = 0; i < 12; ++i)
        linhas->addWidget(new QPushButton(QStringLiteral("Comando %1").arg(i + 1)));
    coluna->addWidget(faixa);
    const int umaLinha = linhas->minimumSize().height();

    const struct {
        int largura;
        bool maisLinhas;
    } casos[] = {{3000, false}, {300, true}, {3000, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largura);
        pagina.resize(c.largura, 600);
        pagina.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int largura = linhas->geometry().width();
        EXPECT_EQ(linhas->minimumSize().height(), linhas->heightForWidth(largura));
        EXPECT_EQ(linhas->minimumSize().height() > umaLinha, c.maisLinhas);
        EXPECT_GE(faixa->minimumSizeHint().height(), linhas->heightForWidth(largura));
    }
}

}  // namespace
