// The nursing chart worked from the keyboard alone, as on a ward's workstation without a
// mouse: its tabs and sub-tabs reached from the bottom bar, and the assessment stored from
// the section being written.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "CartaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"

namespace {

using cartatest::CartaTest;

class CartaTeclado : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // The chart shown and active, as the desk area holds it at 1366x768.
    TCad_Enfermagem& mostraCarta()
    {
        TCad_Enfermagem& c = criaCarta();
        c.resize(1300, 600);
        c.show();
        QApplication::setActiveWindow(&c);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
        return c;
    }
    static QWidget* foco() { return QApplication::focusWidget(); }
    static std::string descreve(const QWidget* w)
    {
        return w ? (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()).toStdString()
                 : std::string("nada");
    }
    static QString abaAtual(QTabWidget* abas) { return abas->tabText(abas->currentIndex()); }
    // Presses the key on the focused control until the tabs show `legenda`; false when
    // they went round without showing it.
    static bool teclaAte(QTabWidget* abas, const QString& legenda, Qt::Key tecla)
    {
        for (int i = 0; i < abas->count() && abaAtual(abas) != legenda; ++i)
            QTest::keyClick(foco(), tecla, Qt::ControlModifier);
        return abaAtual(abas) == legenda;
    }
};

// From the bottom bar Ctrl+PgDn and Ctrl+PgUp go through the chart's tabs and Ctrl+Tab
// through the sub-tabs of the page shown, passing over the hidden ones; the page shown
// takes the focus, so that Ctrl+Tab then goes through its own sub-tabs.
TEST_F(CartaTeclado, abasESubAbasPeloTeclado)
{
    TCad_Enfermagem& c = mostraCarta();
    QTabWidget* abas = c.PageControl1();
    const int oculta = abas->indexOf(c.TabSv());
    abas->setTabVisible(oculta, false);
    // The chart opens with its tabs focused; the bottom bar is the next stop.
    ASSERT_EQ(foco(), abas->tabBar()) << descreve(foco());
    QTest::keyClick(foco(), Qt::Key_Tab);
    ASSERT_EQ(foco(), c.Incluir()) << "o Tab não chegou à barra de baixo: " << descreve(foco());

    // From the bar, Ctrl+Tab goes through the sub-tabs of the page shown.
    const int inicial = abas->currentIndex();
    QTabWidget* medicas = c.PageControl2();
    ASSERT_EQ(abas->currentWidget(), c.TabMedica());
    const int medica = medicas->currentIndex();
    QTest::keyClick(foco(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), inicial);
    EXPECT_NE(medicas->currentIndex(), medica) << "o Ctrl+Tab da barra não chegou às sub-abas";
    QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(medicas->currentIndex(), medica) << "o Ctrl+Shift+Tab não voltou";

    const QString controle = abas->tabText(abas->indexOf(c.Controle()));
    ASSERT_TRUE(teclaAte(abas, controle, Qt::Key_PageDown)) << "o Ctrl+PgDn não chega a 'Controle'";
    EXPECT_TRUE(c.Controle()->isAncestorOf(foco())) << "o foco ficou fora da página mostrada";
    QTest::keyClick(foco(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_NE(abas->currentIndex(), oculta) << "o Ctrl+PgDn mostrou a aba escondida";

    ASSERT_TRUE(teclaAte(abas, QStringLiteral("Enfermagem"), Qt::Key_PageUp)) << "o Ctrl+PgUp não volta a 'Enfermagem'";
    QTabWidget* subAbas = c.TabEnfermagem2();
    EXPECT_EQ(foco(), subAbas->tabBar()) << "as sub-abas não ficaram com o foco";
    ASSERT_TRUE(teclaAte(subAbas, QStringLiteral("Avaliação/Evolução"), Qt::Key_Tab))
        << "o Ctrl+Tab não chega a 'Avaliação/Evolução'";
    EXPECT_EQ(abas->currentWidget(), c.TabEnfermagem());
    EXPECT_EQ(subAbas->currentWidget(), c.Avaliacoes());
    // A sub-tab the installation hides is passed over, never stopped at.
    for (int i = 0; i < subAbas->count(); ++i)
        if (subAbas->tabText(i) == QStringLiteral("Diagnóstico"))
            subAbas->setTabVisible(i, false);
    QTest::keyClick(foco(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(abaAtual(subAbas), QStringLiteral("Evolução")) << "o Ctrl+Tab parou antes da aba escondida";
}

// An assessment being written is stored by the bar's Ctrl+G from the section where the
// nurse is, without going back to its list; another attachment reads it at once.
TEST_F(CartaTeclado, avaliacaoGravadaComCtrlG)
{
    TCad_Enfermagem& c = mostraCarta();
    c.PageControl1()->setCurrentWidget(c.TabEnfermagem());
    c.TabEnfermagem2()->setCurrentWidget(c.Avaliacoes());
    c.PageControl1Change();
    QTest::mouseClick(c.DBGrid3()->viewport(), Qt::LeftButton);
    QTest::keyClick(c.DBGrid3(), Qt::Key_Insert);
    ASSERT_EQ(c.AvaliacaoEnf->state(), db::State::Insert);
    // Nothing typed yet: Ctrl+G stores no empty assessment.
    QTest::keyClick(c.DBGrid3(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM AVALIACAOENF WHERE CODIGOCPS = :C"), 0);

    auto* lucido = qobject_cast<QCheckBox*>(c.ControlesAvaliacao().value(QStringLiteral("LUCIDO")));
    ASSERT_NE(lucido, nullptr);
    for (int i = 0; i < 100 && foco() != lucido && c.Avaliacoes()->isAncestorOf(foco()); ++i)
        QTest::keyClick(foco(), Qt::Key_Tab);
    ASSERT_EQ(foco(), lucido) << "o Tab não chega a 'Lucido': " << descreve(foco());
    QTest::keyClick(lucido, Qt::Key_Space);
    ASSERT_TRUE(lucido->isChecked());
    QTest::keyClick(lucido, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(c.AvaliacaoEnf->state(), db::State::Browse) << "o Ctrl+G não gravou a avaliação";
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM AVALIACAOENF WHERE CODIGOCPS = :C AND LUCIDO = 'S'",
                         {{"C", codigocps}})
                  .toInt(),
              1);
    EXPECT_EQ(foco(), lucido) << "o foco saiu da seção depois de gravar";
}

}  // namespace
