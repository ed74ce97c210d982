// The signing page in Qt WebEngine. Only https pages are opened: the service's address
// was checked before, and nothing else reaches this view.
#include "tools/xBrowseAssinatura.h"
#include "platform/net/Url.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace xNavegadorWebEngine_detalhe {

class NavegadorWebEngine : public NavegadorAssinatura {
public:
    explicit NavegadorWebEngine(QWidget* pai) : NavegadorAssinatura(pai), vista_(new QWebEngineView(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(vista_);
    }

    void navega(const QUrl& endereco) override
    {
        if (net::isSecureWebAddress(endereco))
            vista_->setUrl(endereco);
    }

private:
    QWebEngineView* vista_;
};

}  // namespace xNavegadorWebEngine_detalhe

NavegadorAssinatura* CriaNavegadorWebEngine(QWidget* pai)
{
    return new xNavegadorWebEngine_detalhe::NavegadorWebEngine(pai);
}
