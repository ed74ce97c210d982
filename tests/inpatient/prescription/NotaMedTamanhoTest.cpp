// The prescription window fits the main window's desk area on a 1366x768 screen: on every
// tab its rows of commands wrap instead of widening it, so that nothing of it (the
// new-medication button beside the grid, the commands of the bottom bar) lies right of the
// area where only a sideways scroll would reach it; and a care group reached by the
// keyboard shows its quick buttons where they are seen.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "NotaMedFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/AreaDasMesas.h"
#include "platform/ui/testing/Arranjo.h"
#include "platform/ui/testing/ConfereJanela.h"

namespace {

using notamedtest::NotaMedTest;

using uitest::assentaLayouts;
constexpr int kLarguraArea = uitest::kLarguraDaAreaDasMesas;
// The height the desk area leaves the window.
constexpr int kAlturaArea = 620;

// The controls of the window that reach past its right edge: named in the failure.
QStringList alemDaBorda(QWidget& janela)
{
    QStringList r;
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&janela) || b->text().isEmpty())
            continue;
        const int fim = b->mapTo(&janela, QPoint(b->width(), 0)).x();
        if (fim > janela.width())
            r << QStringLiteral("%1 '%2': %3").arg(b->objectName(), b->text()).arg(fim);
    }
    return r;
}

class NotaMedTamanho : public NotaMedTest {};

TEST_F(NotaMedTamanho, everyTabFitsTheWidthOfTheDeskAreaOfA1366Screen)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.resize(kLarguraArea, kAlturaArea);
    f.show();
    assentaLayouts();
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    for (int i = 0; i < f.PageControl1()->count(); ++i) {
        SCOPED_TRACE(f.PageControl1()->tabText(i).toStdString());
        f.PageControl1()->setCurrentIndex(i);
        assentaLayouts();
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0)
            << "a página pede " << rolagem->widget()->minimumSizeHint().width() << " px";
        EXPECT_TRUE(alemDaBorda(f).isEmpty()) << alemDaBorda(f).join(QLatin1Char('\n')).toStdString();
    }
}

// The quick-button panels of the window shown now.
QList<QGroupBox*> opcoesMostradas(QWidget& janela)
{
    QList<QGroupBox*> r;
    for (QGroupBox* g : janela.findChildren<QGroupBox*>())
        if (g->title().trimmed() == QStringLiteral("Opções") && g->isVisible())
            r << g;
    return r;
}

// The grid's page shown by a click on its tab.
void mostraPagina(TCad_NotaMed& f, ui::DBGrid* grade)
{
    QTabWidget* abas = f.PageControl1();
    int pagina = 0;
    while (pagina < abas->count() && !abas->widget(pagina)->isAncestorOf(grade))
        ++pagina;
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    assentaLayouts();
}

// Tab pressed until the grid has the focus (false when the round of the window's controls
// never reaches it).
bool chegaPeloTeclado(TCad_NotaMed& f, ui::DBGrid* grade)
{
    mostraPagina(f, grade);
    for (int i = 0; i < 200 && QApplication::focusWidget() != grade; ++i) {
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f);
        QTest::keyClick(foco, Qt::Key_Tab);
        assentaLayouts();
    }
    return QApplication::focusWidget() == grade;
}

// The part of the grid's rows in the window's sight, in the grid's viewport.
QRect parteAVista(TCad_NotaMed& f, ui::DBGrid* grade)
{
    QWidget* vista = grade->viewport();
    QRect visivel = vista->rect();
    for (QWidget* p = vista->parentWidget(); p && p != &f; p = p->parentWidget())
        visivel &= QRect(vista->mapFrom(p, QPoint(0, 0)), p->size());
    return visivel & QRect(vista->mapFrom(&f, QPoint(0, 0)), f.size());
}

// A click at the middle of the part of the grid in sight, as the page shows it; a grid
// below the fold is scrolled to as a user does, a click on the scroll bar's lower part at
// a time.
bool chegaPeloMouse(TCad_NotaMed& f, ui::DBGrid* grade)
{
    mostraPagina(f, grade);
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    QScrollBar* barra = rolagem->verticalScrollBar();
    for (int i = 0; i < 10 && parteAVista(f, grade).height() < 20 && barra->isVisible(); ++i) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - barra->width() - 4));
        assentaLayouts();
    }
    const QRect visivel = parteAVista(f, grade);
    if (visivel.height() < 20)
        return false;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, visivel.center());
    assentaLayouts();
    return QApplication::focusWidget() == grade;
}

class OpcoesDosCuidados : public NotaMedTamanho, public ::testing::WithParamInterface<bool> {};

// Each care group with quick buttons, reached by the keyboard or by a click where it shows
// as its page opens: its buttons, all of them, in the window's sight (not below the fold of
// the scrolled page nor under the bottom bar), the page still arranged (no box crushed, no
// two controls over each other) and the window's commands in sight.
TEST_P(OpcoesDosCuidados, aCareGroupWithTheFocusShowsItsQuickButtonsInSight)
{
    const bool teclado = GetParam();
    const int cps = atendimento(3);
    prescricao(cps);
    const struct {
        ui::DBGrid* (TCad_NotaMed::*grade)() const;
        const char* primeiro;
        const char* ultimo;
    } grupos[] = {
        {&TCad_NotaMed::DBGrid6, "Motora", "Motora/Respiratória"},
        {&TCad_NotaMed::DBGrid5, "Pressão arterial invasiva", "Oximetro de pulso"},
        {&TCad_NotaMed::DBGrid1, "Balanço Hidrico", "Sinais Vitais"},
        {&TCad_NotaMed::DBGrid7, "Invasiva", "Espontânea"},
        {&TCad_NotaMed::DBGrid8, "Oxigênio em L/min", "Em traqueostomia"},
        {&TCad_NotaMed::DBGrid9, "Nebulização simples", "Ar Comprimido"},
    };
    for (const auto& g : grupos) {
        // A click meets the page as it opens; the keyboard walks on in one window.
        if (!teclado || !form) {
            TCad_NotaMed& f = abre(cps);
            f.resize(kLarguraArea, uitest::kAlturaDaAreaDasMesas);
            f.show();
            QApplication::setActiveWindow(&f);
            assentaLayouts();
        }
        TCad_NotaMed& f = *form;
        ui::DBGrid* grade = (f.*g.grade)();
        SCOPED_TRACE(grade->objectName().toStdString());
        ASSERT_TRUE(teclado ? chegaPeloTeclado(f, grade) : chegaPeloMouse(f, grade));
        const QList<QGroupBox*> opcoes = opcoesMostradas(f);
        ASSERT_EQ(opcoes.size(), 1);
        const QList<QAbstractButton*> botoes = opcoes.first()->findChildren<QAbstractButton*>();
        ASSERT_FALSE(botoes.isEmpty());
        EXPECT_EQ(botoes.first()->text(), QString::fromUtf8(g.primeiro));
        EXPECT_EQ(botoes.last()->text(), QString::fromUtf8(g.ultimo));
        EXPECT_EQ(uitest::foraDeVista(QList<const QWidget*>(botoes.cbegin(), botoes.cend())).join(QLatin1Char('\n')),
                  QString());
        EXPECT_EQ(uitest::caixasEsmagadas(f).join(QLatin1Char('\n')), QString());
        EXPECT_EQ(uitest::irmaosSobrepostos(f).join(QLatin1Char('\n')), QString());
        QList<const QWidget*> comandos;
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (b->isVisible() && (b->text() == QLatin1String("Incluir") || b->text() == QLatin1String("Confirmar") ||
                                   b->text() == QLatin1String("Cancelar")))
                comandos << b;
        EXPECT_EQ(uitest::confereJanela(f, comandos).join(QLatin1Char('\n')), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(PeloTecladoEPeloMouse, OpcoesDosCuidados, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "teclado" : "mouse"; });

}  // namespace
