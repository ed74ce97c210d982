// The desks of the main window's area as the accessibility layer tells them: a desk kept
// behind the one in front is off screen for a screen reader (so neither it nor any of its
// controls is read as shown), the desk in front is told as before (a frame named by its
// title, holding its form), and bringing another desk to the front swaps which is told off
// screen. (The announcements of the swap go out only to a live accessibility bridge, which
// the tests' off-screen platform has not: the window benchmark's live listener hears them.)
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/CoveredWindowAccessibility.h"

namespace {

class CoveredWindowAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::installCoveredWindowAccessibility();
        area = std::make_unique<QMdiArea>();
        area->resize(800, 600);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    }

    void TearDown() override { area.reset(); }

    // A desk as the program opens one: its form in a window of the area, maximised.
    QMdiSubWindow* abreMesa(const QString& titulo)
    {
        auto* form = new QWidget;
        form->setWindowTitle(titulo);
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(new QLabel(QStringLiteral("Paciente:"), form));
        layout->addWidget(new QPushButton(QStringLiteral("Confirmar"), form));
        QMdiSubWindow* janela = area->addSubWindow(form);
        janela->showMaximized();
        area->setActiveSubWindow(janela);
        QApplication::processEvents();
        return janela;
    }

    static QAccessibleInterface* acessivel(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    static bool foraDaTela(QWidget* w) { return acessivel(w)->state().offscreen; }

    std::unique_ptr<QMdiArea> area;
};

TEST_F(CoveredWindowAccessibility, aDeskKeptBehindTheOneInFrontIsOffScreenAndTheFrontOneIsTheFramedForm)
{
    QMdiSubWindow* prontuario = abreMesa(QStringLiteral("Prontuário Médico"));
    QMdiSubWindow* prescricao = abreMesa(QStringLiteral("Prescrição"));

    EXPECT_TRUE(foraDaTela(prontuario));
    EXPECT_FALSE(foraDaTela(prescricao));
    EXPECT_FALSE(acessivel(prescricao)->state().invisible);

    QAccessibleInterface* frente = acessivel(prescricao);
    EXPECT_EQ(frente->role(), QAccessible::Window);
    EXPECT_EQ(frente->text(QAccessible::Name), QStringLiteral("Prescrição"));
    ASSERT_EQ(frente->childCount(), 1);
    EXPECT_EQ(frente->child(0)->object(), prescricao->widget());
    EXPECT_EQ(frente->indexOfChild(frente->child(0)), 0);
    // The area lists both desks, each through the same interface.
    QAccessibleInterface* daArea = acessivel(area.get());
    bool achou = false;
    for (int i = 0; i < daArea->childCount(); ++i)
        achou = achou || daArea->child(i) == frente;
    EXPECT_TRUE(achou);
}

TEST_F(CoveredWindowAccessibility, bringingADeskToTheFrontPutsTheOtherOneOffScreen)
{
    QMdiSubWindow* prontuario = abreMesa(QStringLiteral("Prontuário Médico"));
    QMdiSubWindow* prescricao = abreMesa(QStringLiteral("Prescrição"));
    ASSERT_TRUE(foraDaTela(prontuario));

    area->setActiveSubWindow(prontuario);
    QApplication::processEvents();

    EXPECT_FALSE(foraDaTela(prontuario));
    EXPECT_TRUE(foraDaTela(prescricao));
    // Its controls are read again: the form the user came back to.
    EXPECT_EQ(acessivel(prontuario)->child(0)->object(), prontuario->widget());
}

TEST_F(CoveredWindowAccessibility, aWindowStillInSightInPartOrUnderAHiddenOneIsShown)
{
    QMdiSubWindow* prontuario = abreMesa(QStringLiteral("Prontuário Médico"));
    QMdiSubWindow* prescricao = abreMesa(QStringLiteral("Prescrição"));
    prontuario->showNormal();
    prescricao->showNormal();
    prontuario->setGeometry(0, 0, 400, 300);
    prescricao->setGeometry(200, 150, 400, 300);
    area->setActiveSubWindow(prescricao);
    QApplication::processEvents();
    EXPECT_FALSE(foraDaTela(prontuario));
    EXPECT_FALSE(foraDaTela(prescricao));

    // A desk closed by its user is only hidden: it covers nothing any more.
    prescricao->setGeometry(0, 0, 800, 600);
    EXPECT_TRUE(foraDaTela(prontuario));
    prescricao->hide();
    EXPECT_FALSE(foraDaTela(prontuario));
}

}  // namespace
