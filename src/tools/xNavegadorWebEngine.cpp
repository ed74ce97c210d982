// The program's pages in Qt WebEngine. Each window says which addresses its view opens
// (the signing page only https, the help http or https): nothing else reaches it.
#include "tools/xNavegadorWeb.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
namespace WS_UNIDADE {

class NavegadorWebEngine : public NavegadorWeb {
public:
    NavegadorWebEngine(QWidget* pai, std::function<bool(const QUrl&)> aceita)
        : NavegadorWeb(pai), aceita_(std::move(aceita)), vista_(new QWebEngineView(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(vista_);
    }

    void navega(const QUrl& endereco) override
    {
        if (aceita_ && aceita_(endereco))
            vista_->setUrl(endereco);
    }

private:
    std::function<bool(const QUrl&)> aceita_;
    QWebEngineView* vista_;
};

}  // namespace WS_UNIDADE
}  // namespace

NavegadorWeb* CriaNavegadorWebEngine(QWidget* pai, std::function<bool(const QUrl&)> aceita)
{
    return new WS_UNIDADE::NavegadorWebEngine(pai, std::move(aceita));
}
