// The help window: every form's help request goes through the one opener and lands in
// the one window, maximized, on the topic asked for.
#include "tools/xAjudaOnline.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "core/xAjudaOnline.h"
#include "core/xPrograma.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {
namespace WS_UNIDADE {

// Records each address it is told to open instead of loading it, so the tests can check topics
// without a network.
class PaginaGravada : public NavegadorWeb {
public:
    PaginaGravada(QWidget* pai, QStringList* abertas) : NavegadorWeb(pai), abertas_(abertas) {}
    void navega(const QUrl& endereco) override { abertas_->append(endereco.toString()); }

private:
    // Borrowed from the fixture, which must outlive the page.
    QStringList* abertas_;
};

// Saves the process-wide help settings, replaces them for one test and puts them back, so that
// tests do not affect each other.
class JanelaAjuda : public ::testing::Test {
protected:
    void SetUp() override
    {
        indice_ = URLIndice;
        abridor_ = AbridorAjudaOnline();
        fabrica_ = TAjudaOnline::FabricaNavegador();
        area_ = AreaAjudaOnline();
        // The factory captures this fixture, so it must not stay installed after the test;
        // TearDown puts the previous one back.
        TAjudaOnline::FabricaNavegador() = [this](QWidget* pai) {
            ++criadas;
            return new PaginaGravada(pai, &abertas);
        };
        URLIndice = QStringLiteral("http://ajuda.hospital.br/index.asp?INDICE=");
        LigaAjudaOnline();
    }
    void TearDown() override
    {
        // Removes the window while the list its page writes to still exists, and lets the next
        // test start without an instance. Deleting null is harmless.
        delete TAjudaOnline::Instancia();
        URLIndice = indice_;
        AbridorAjudaOnline() = abridor_;
        TAjudaOnline::FabricaNavegador() = fabrica_;
        AreaAjudaOnline() = area_;
    }

    QStringList abertas;
    int criadas = 0;

private:
    QString indice_;
    std::function<void(const QUrl&)> abridor_;
    TAjudaOnline::Fabrica fabrica_;
    std::function<QMdiArea*()> area_;
};

TEST_F(JanelaAjuda, theFirstRequestMakesTheWindowTheNextOnesReuseItMaximizedOnTheirTopic)
{
    // Reuse can only be proved if no window is left from before.
    ASSERT_EQ(TAjudaOnline::Instancia(), nullptr);
    EXPECT_TRUE(AbreAjudaOnline(553));
    TAjudaOnline* janela = TAjudaOnline::Instancia();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), "Ajuda On-line");
    EXPECT_EQ(janela->WebBrowser1->objectName(), "WebBrowser1");
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->windowState() & Qt::WindowMaximized);

    // Closed by the user, it is kept and comes back on the next topic.
    janela->close();
    // Lets events queued by the close run before the next request.
    QApplication::processEvents();
    EXPECT_TRUE(AbreAjudaOnline(6));
    EXPECT_EQ(TAjudaOnline::Instancia(), janela);
    EXPECT_TRUE(janela->isVisible());
    // One browser for two requests: the second topic went to the existing page.
    EXPECT_EQ(criadas, 1);
    // The topic number is appended to URLIndice as it stands.
    EXPECT_EQ(abertas, (QStringList{"http://ajuda.hospital.br/index.asp?INDICE=553",
                                    "http://ajuda.hospital.br/index.asp?INDICE=6"}));
}

TEST_F(JanelaAjuda, insideTheMainWindowsAreaItIsOneMaximizedSubWindowKeptWhenClosed)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    // Returns a local by reference, so this hook is valid only until the test body ends; TearDown
    // then restores the earlier one.
    AreaAjudaOnline() = [&area] { return &area; };
    AbreAjudaOnline(553);
    TAjudaOnline* janela = TAjudaOnline::Instancia();
    ASSERT_NE(janela, nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().front();
    EXPECT_EQ(sub->widget(), janela);
    EXPECT_TRUE(sub->isMaximized());

    // Closes the frame, not the help widget inside it; both must survive for the next request.
    sub->close();
    QApplication::processEvents();
    AbreAjudaOnline(445);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(TAjudaOnline::Instancia(), janela);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(abertas.back(), "http://ajuda.hospital.br/index.asp?INDICE=445");
    delete sub;   // the area would delete it after the window's slot was cleared
    // Deleting the frame also deletes the widget it holds, and the instance pointer must then read
    // null rather than dangle.
    EXPECT_EQ(TAjudaOnline::Instancia(), nullptr);
}

TEST_F(JanelaAjuda, withoutAHelpSiteNoWindowIsMade)
{
    ui::testing::ScriptedDialogs dialogos;
    URLIndice.clear();
    // Must be registered before the request, which shows this message instead of opening a window.
    dialogos.expect(ui::Information, "A ajuda on-line não está configurada nesta instalação.");
    EXPECT_FALSE(AbreAjudaOnline(553));
    EXPECT_EQ(TAjudaOnline::Instancia(), nullptr);
    // The refusal comes before the browser factory is called.
    EXPECT_EQ(criadas, 0);
}

}  // namespace WS_UNIDADE
}  // namespace
