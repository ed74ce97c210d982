// The chart fits the main window's desk area on a 1366x768 screen (1151x634 once the side
// column, the bars and the menu are drawn): on every page of both tab levels the pages
// need no sideways scrolling, no control inside them (a scrolled body's included) is wider
// than the area, and the bottom bar lies below them, whole and in sight, with
// each of its commands; the bar wraps its commands instead of widening the chart, and a
// page's tall contents scroll inside the page.
#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>

#include "CartaFixture.h"
#include "platform/ui/testing/AreaDasMesas.h"

namespace {

using cartatest::CartaTest;

constexpr QSize kArea(1151, 634);

void assentaLayouts()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QRect naCarta(const QWidget& w, const QWidget& carta)
{
    return {w.mapTo(&carta, QPoint(0, 0)), w.size()};
}

class CartaTamanho : public CartaTest {};

TEST_F(CartaTamanho, everyPageFitsTheDeskAreaOfA1366Screen)
{
    internacao();
    criaCarta();
    // The installation's diagnosis questionnaire can be taller than the whole area.
    carta->FrProntuarios1()->setMinimumHeight(900);
    carta->resize(kArea);
    carta->show();
    assentaLayouts();

    // Each nested tab control under the top tab that holds it; the top level last.
    const struct {
        QWidget* topo;
        QTabWidget* abas;
    } niveis[] = {{carta->TabEnfermagem(), carta->TabEnfermagem2()}, {carta->TabMedica(), carta->PageControl2()},
                  {carta->TabNutricao(), carta->PageControl3()},     {carta->TabFisio(), carta->PageControl5()},
                  {nullptr, carta->PageControl1()}};
    int paginas = 0;
    for (const auto& n : niveis) {
        if (n.topo)
            carta->PageControl1()->setCurrentWidget(n.topo);
        for (int i = 0; i < n.abas->count(); ++i) {
            // The nursing history's pages are built from the installation's questionnaire
            // model, which this database has not: its own tests lay it out.
            if (n.abas->widget(i) == carta->Fichas())
                continue;
            n.abas->setCurrentIndex(i);
            assentaLayouts();
            SCOPED_TRACE(n.abas->widget(i)->objectName().toStdString());
            ++paginas;
            EXPECT_EQ(carta->size(), kArea);
            const QSize minimo = carta->minimumSizeHint();
            EXPECT_LE(minimo.width(), kArea.width());
            EXPECT_LE(minimo.height(), kArea.height());
            const QRect pagina = naCarta(*n.abas->widget(i), *carta);
            EXPECT_TRUE(carta->rect().contains(pagina))
                << pagina.x() << "," << pagina.y() << " " << pagina.width() << "x" << pagina.height();
            EXPECT_EQ(uitest::largosDemais(*n.abas->widget(i), true).join(QLatin1Char('\n')), QString());
            if (!carta->PanelBottom()->isVisible())
                continue;
            const QRect barra = naCarta(*carta->PanelBottom(), *carta);
            EXPECT_TRUE(carta->rect().contains(barra))
                << barra.x() << "," << barra.y() << " " << barra.width() << "x" << barra.height();
            EXPECT_GT(barra.top(), naCarta(*carta->PageControl1(), *carta).bottom());
            for (QAbstractButton* b : carta->PanelBottom()->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(carta.get()))
                    continue;
                SCOPED_TRACE(b->objectName().toStdString());
                EXPECT_TRUE(carta->rect().contains(naCarta(*b, *carta)));
                EXPECT_GE(b->width(), b->sizeHint().width());
            }
        }
    }
    EXPECT_GT(paginas, 30);
}

}  // namespace
