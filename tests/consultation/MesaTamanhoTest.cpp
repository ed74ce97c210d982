// The desk fits the main window's desk area on a 1366x768 screen: its rows of buttons
// wrap instead of widening it, every page included, no button or box loses part of its
// caption, and a page's commands are in sight without scrolling.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "MesaFixture.h"
#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/AreaDasMesas.h"
#include "platform/ui/testing/ConfereJanela.h"

namespace {

using mesatest::MesaTest;

using uitest::assentaLayouts;
using uitest::largosDemais;
constexpr int kLarguraArea = uitest::kLarguraDaAreaDasMesas;
constexpr int kAlturaArea = 560;

// The width of a caption's longest line, its shortcut marks left out.
int larguraDaLegenda(const QAbstractButton& b)
{
    int largura = 0;
    for (const QString& linha : QString(b.text()).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        largura = std::max(largura, b.fontMetrics().horizontalAdvance(linha));
    return largura;
}

// Each button and box of the page shown whole: its caption inside it, and it inside the desk.
void legendasInteiras(QWidget& mesa, QWidget& pagina)
{
    for (QAbstractButton* b : pagina.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&mesa) || b->text().isEmpty())
            continue;
        SCOPED_TRACE(b->objectName().toStdString() + " " + b->text().toStdString());
        EXPECT_GE(b->width(), larguraDaLegenda(*b));
        const QPoint fim = b->mapTo(&mesa, QPoint(b->width(), 0));
        EXPECT_LE(fim.x(), mesa.width());
    }
}

class MesaTamanho : public MesaTest {};

TEST_F(MesaTamanho, everyPageFitsTheDeskAreaOfA1366Screen)
{
    const int codigocps = atendimento();
    posiciona(codigocps);
    TCad_CPSMed& m = criaMesa();
    m.resize(kLarguraArea, kAlturaArea);
    m.show();
    assentaLayouts();

    const struct {
        QTabWidget* abas;
        QWidget* pagina;
    } paginas[] = {
        {m.PageControl5(), m.TabSheet13()},   // the agenda
        {m.PageControl5(), m.TabSheet12()},   // the record
        {m.PageControl1(), m.Tela3()},
        {m.PageControl1(), m.AbaExames()},
        {m.PageControl1(), m.AbaImpressos()},
        {m.PageControl1(), m.TelaConsumo()},
        {m.PageControl1(), m.TabEvoluc()},
    };
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina->objectName().toStdString());
        p.abas->setCurrentWidget(p.pagina);
        assentaLayouts();
        EXPECT_LE(m.minimumSizeHint().width(), kLarguraArea) << largosDemais(*p.pagina).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m.width(), kLarguraArea);
        legendasInteiras(m, *p.pagina);
    }
}

// A page shorter than the record's asks for its own room, not for the record's: its
// commands at its foot stay in sight at the desk area's height.
TEST_F(MesaTamanho, aPagesCommandsAreInSightAtTheDeskAreasHeight)
{
    const int codigocps = atendimento();
    posiciona(codigocps);
    TCad_CPSMed& m = criaMesa();
    m.resize(kLarguraArea, uitest::kAlturaDaAreaDasMesas);
    m.show();
    assentaLayouts();

    const struct {
        QTabWidget* abas;
        QWidget* pagina;
        QList<const QWidget*> comandos;
    } paginas[] = {
        {m.PageControl5(), m.TabSheet13(), {m.r_Gravar()}},
        {m.PageControl1(), m.AbaExames(), {m.IncluirExame()}},
        {m.PageControl1(), m.TabEvoluc(), {m.Incluir(), m.Alterar(), m.ExcluirEvolucao(), m.BitBtnGravar(), m.BitBtnCancelar()}},
    };
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina->objectName().toStdString());
        m.PageControl5()->setCurrentWidget(m.TabSheet12());
        p.abas->setCurrentWidget(p.pagina);
        assentaLayouts();
        QApplication::processEvents();
        EXPECT_EQ(uitest::foraDeVista(p.comandos).join(QLatin1Char(' ')), QString());
    }
}

}  // namespace
