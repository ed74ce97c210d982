/*
 * Checks the life and the activation of the single signing window. The fixture swaps the page view
 * factory for one that records addresses, so nothing is loaded from the network, and restores it
 * afterwards. Each test asks for the window through instancia and looks at its owner, its address
 * line or the recorded addresses.
 */
#include "tools/xBrowseAssinatura.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Appends to a list it does not own, so the list must outlive the view.
class NavegadorGravador : public NavegadorAssinatura {
public:
    NavegadorGravador(QWidget* pai, QList<QUrl>* abertos) : NavegadorAssinatura(pai), abertos_(abertos) {}
    void navega(const QUrl& endereco) override { abertos_->append(endereco); }

private:
    QList<QUrl>* abertos_;
};

class BrowseAssinatura : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = TBrowseAssinatura::FabricaNavegador();
        TBrowseAssinatura::FabricaNavegador() = [this](QWidget* pai) { return new NavegadorGravador(pai, &abertos); };
    }
    void TearDown() override
    {
        // The window survives a test that gave it no owner, so it is deleted here, before the
        // fixture's list goes away. Deleting null does nothing.
        delete TBrowseAssinatura::existente();
        TBrowseAssinatura::FabricaNavegador() = anterior_;
    }

    QList<QUrl> abertos;

private:
    TBrowseAssinatura::Fabrica anterior_;
};

}  // namespace

TEST_F(BrowseAssinatura, oneWindowOwnedByTheFirstDeskThatSigns)
{
    QWidget consultorio, prontuario;
    TBrowseAssinatura* janela = TBrowseAssinatura::instancia(&consultorio);
    EXPECT_EQ(janela->parent(), &consultorio);
    // A second desk gets the existing window, and its own parent argument changes nothing.
    EXPECT_EQ(TBrowseAssinatura::instancia(&prontuario), janela);
    EXPECT_EQ(TBrowseAssinatura::existente(), janela);
    EXPECT_EQ(janela->windowTitle(), "Assinatura de Documentos");
    EXPECT_EQ(janela->w_endereco->objectName(), "w_endereco");
    EXPECT_EQ(janela->WebBrowser1->objectName(), "WebBrowser1");
}

TEST_F(BrowseAssinatura, theWindowGoesWithItsOwnerAndAnotherIsMadeLater)
{
    {
        QWidget consultorio;
        TBrowseAssinatura::instancia(&consultorio);
    }
    // The parent destroyed the window as its child, and existente must report null then, not a
    // dangling pointer.
    EXPECT_EQ(TBrowseAssinatura::existente(), nullptr);
    QWidget prontuario;
    EXPECT_EQ(TBrowseAssinatura::instancia(&prontuario)->parent(), &prontuario);
}

TEST_F(BrowseAssinatura, activationShowsTheAddressWithoutItsEscapes)
{
    // With no owner, nothing but TearDown deletes this window.
    TBrowseAssinatura* janela = TBrowseAssinatura::instancia(nullptr);
    janela->link = QStringLiteral("https:\\/\\/assina.exemplo.com.br\\/assinar?reg=000000001234");
    janela->show();
    EXPECT_EQ(janela->w_endereco->text(), "https://assina.exemplo.com.br/assinar?reg=000000001234");
    // Exactly one entry: showing the window opens the unescaped address once.
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://assina.exemplo.com.br/assinar?reg=000000001234"))});
    janela->hide();
}
