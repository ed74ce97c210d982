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
#include "fixtures/Rows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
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

// The panel's buttons, every one in the window's sight (not below the fold of the scrolled
// page nor under the bottom bar), from the first caption to the last; the page still
// arranged (no box crushed, no two controls over each other) and the window's commands in
// sight.
void confereOpcoes(TCad_NotaMed& f, const QGroupBox& painel, const char* primeiro, const char* ultimo)
{
    const QList<QAbstractButton*> botoes = painel.findChildren<QAbstractButton*>();
    ASSERT_FALSE(botoes.isEmpty());
    EXPECT_EQ(botoes.first()->text(), QString::fromUtf8(primeiro));
    EXPECT_EQ(botoes.last()->text(), QString::fromUtf8(ultimo));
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

// The grid's column of that field.
int colunaDe(const ui::DBGrid& grade, const char* campo)
{
    const auto& colunas = grade.columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        if (colunas[size_t(i)]->fieldName == QLatin1String(campo))
            return i;
    return -1;
}

// Each test reached by the keyboard (true) or by the mouse.
class OpcoesDosCuidados : public NotaMedTamanho, public ::testing::WithParamInterface<bool> {
protected:
    // The window opened anew at the desk area's size.
    TCad_NotaMed& abreNaArea(int cps)
    {
        TCad_NotaMed& f = abre(cps);
        f.resize(kLarguraArea, uitest::kAlturaDaAreaDasMesas);
        f.show();
        QApplication::setActiveWindow(&f);
        assentaLayouts();
        return f;
    }
};

// Each care group with quick buttons, reached by the keyboard or by a click where it shows
// as its page opens, shows its buttons in sight.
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
        TCad_NotaMed& f = teclado && form ? *form : abreNaArea(cps);
        ui::DBGrid* grade = (f.*g.grade)();
        SCOPED_TRACE(grade->objectName().toStdString());
        ASSERT_TRUE(teclado ? chegaPeloTeclado(f, grade) : chegaPeloMouse(f, grade));
        const QList<QGroupBox*> opcoes = opcoesMostradas(f);
        ASSERT_EQ(opcoes.size(), 1);
        confereOpcoes(f, *opcoes.first(), g.primeiro, g.ultimo);
    }
}

// The interval column of a drug's line and of an exam's, reached by the arrows from the
// line's first cell or by a click on its cell, shows the interval buttons in sight.
TEST_P(OpcoesDosCuidados, theIntervalColumnShowsItsButtonsInSight)
{
    const bool teclado = GetParam();
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 7}, {"MEDICAMENT", "DIPIRONA"}, {"ORDEM", "01"}});
    support::insertRow(db(), "NOTAMED3", {{"SEQUENCIA", 1}, {"A_NOTAMED", n}, {"CODIGOCPS", cps}, {"CODIGOAMB", "40301010"}});
    const struct {
        ui::DBGrid* (TCad_NotaMed::*grade)() const;
        QGroupBox* (TCad_NotaMed::*painel)() const;
        const char* primeiro;
        const char* ultimo;
    } grades[] = {
        {&TCad_NotaMed::DBGrid2, &TCad_NotaMed::GroupBox9, "Diário", "A.C.M."},
        {&TCad_NotaMed::GridExames, &TCad_NotaMed::GroupBox10, "Diário", "Sistemático"},
    };
    for (const auto& g : grades) {
        TCad_NotaMed& f = abreNaArea(cps);
        ui::DBGrid* grade = (f.*g.grade)();
        SCOPED_TRACE(grade->objectName().toStdString());
        const int posologia = colunaDe(*grade, "POSOLOGIA");
        if (teclado) {
            ASSERT_TRUE(chegaPeloTeclado(f, grade));
            for (int i = 0; i < 20 && grade->currentIndex().column() != posologia; ++i) {
                QTest::keyClick(grade, Qt::Key_Right);
                assentaLayouts();
            }
        } else {
            mostraPagina(f, grade);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(0, posologia)).center());
            assentaLayouts();
        }
        ASSERT_EQ(grade->currentIndex().column(), posologia);
        QGroupBox* painel = (f.*g.painel)();
        ASSERT_TRUE(painel->isVisible());
        confereOpcoes(f, *painel, g.primeiro, g.ultimo);
    }
}

INSTANTIATE_TEST_SUITE_P(PeloTecladoEPeloMouse, OpcoesDosCuidados, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "teclado" : "mouse"; });

}  // namespace
