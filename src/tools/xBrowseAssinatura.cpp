/*
 * Shows the signing page in a reusable dialog with a read-only address line above the browser. The
 * caller sets link on the shared instance before showing it; showEvent then centres the dialog and
 * lets FormActivate load the address.
 */
#include "tools/xBrowseAssinatura.h"

#include "tools/xRespostaAssinatura.h"
#include "platform/net/Url.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
namespace WS_UNIDADE {

QPointer<TBrowseAssinatura>& unica()
{
    static QPointer<TBrowseAssinatura> janela;
    return janela;
}

}  // namespace WS_UNIDADE
}  // namespace

TBrowseAssinatura::TBrowseAssinatura(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("BrowseAssinatura"));
    setWindowTitle(QStringLiteral("Assinatura de Documentos"));
    resize(1024, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    w_endereco = new QLineEdit(this);
    w_endereco->setObjectName(QStringLiteral("w_endereco"));
    w_endereco->setReadOnly(true);
    layout->addWidget(w_endereco);
    WebBrowser1 = FabricaNavegador()(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1, 1);
}

void TBrowseAssinatura::FormActivate()
{
    const QString endereco = RemoveBarrasInvertidas(link);
    w_endereco->setText(endereco);
    // Strict parsing makes a malformed address invalid instead of letting QUrl repair it.
    WebBrowser1->navega(QUrl(endereco, QUrl::StrictMode));
}

void TBrowseAssinatura::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window; going on would reload the page in the middle of a signing.
    if (event->spontaneous())
        return;
    // On a free area of 1920x1040 at the origin, a 1024x720 window moves to 959-511, 519-359,
    // which is (448, 160).
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    FormActivate();
}

TBrowseAssinatura* TBrowseAssinatura::instancia(QWidget* dono)
{
    auto& janela = WS_UNIDADE::unica();
    // The pointer is null again once the owner's destruction has taken the window with it.
    if (!janela)
        janela = new TBrowseAssinatura(dono);
    return janela;
}

TBrowseAssinatura* TBrowseAssinatura::existente()
{
    return WS_UNIDADE::unica();
}

TBrowseAssinatura::Fabrica& TBrowseAssinatura::FabricaNavegador()
{
    // The service's page only over https.
    static Fabrica fabrica = [](QWidget* pai) {
        return CriaNavegadorWebEngine(pai, [](const QUrl& u) { return net::isSecureWebAddress(u); });
    };
    return fabrica;
}
