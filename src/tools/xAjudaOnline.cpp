/*
 * Finds or builds the help window and sends its browser to the address asked for. Mostra asks
 * Instancia for a living window, creates one inside the MDI area when the assigned function
 * returns an area and a top-level one otherwise, then shows it and navigates. LigaAjudaOnline must
 * run once for help requests to reach Mostra.
 */
#include "tools/xAjudaOnline.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "core/xAjudaOnline.h"
#include "platform/net/Url.h"
#include "platform/ui/KeptSubWindow.h"

namespace {
namespace WS_UNIDADE {

// The window when no main window's area holds it.
QPointer<TAjudaOnline>& propria()
{
    // A QPointer goes null by itself when the window is deleted, so the next request builds a new
    // one.
    static QPointer<TAjudaOnline> janela;
    return janela;
}

}  // namespace WS_UNIDADE
}  // namespace

TAjudaOnline::TAjudaOnline(QWidget* dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("AjudaOnline"));
    setWindowTitle(QStringLiteral("Ajuda On-line"));
    resize(1024, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = FabricaNavegador()(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1);
}

TAjudaOnline::~TAjudaOnline()
{
    ui::KeptSubWindow<TAjudaOnline>::of().forget(this);
}

TAjudaOnline* TAjudaOnline::Instancia()
{
    if (TAjudaOnline* naArea = ui::KeptSubWindow<TAjudaOnline>::of().form)
        return naArea;
    return WS_UNIDADE::propria();
}

TAjudaOnline& TAjudaOnline::Mostra(const QUrl& endereco)
{
    auto& kept = ui::KeptSubWindow<TAjudaOnline>::of();
    TAjudaOnline* janela = Instancia();
    if (!janela) {
        // Two tests in one: calling an unassigned std::function would throw, and an assigned one
        // may still return no area.
        QMdiArea* area = AreaAjudaOnline() ? AreaAjudaOnline()() : nullptr;
        if (area) {
            kept.ensure(*area, [] { return new TAjudaOnline; });
            janela = kept.form;
        } else {
            janela = new TAjudaOnline;
            WS_UNIDADE::propria() = janela;
        }
    }
    // Inside the area the subwindow has to be maximized, not the form it wraps.
    if (kept.form == janela && kept.window)
        kept.showMaximized();
    else
        janela->showMaximized();
    janela->WebBrowser1->navega(endereco);
    return *janela;
}

TAjudaOnline::Fabrica& TAjudaOnline::FabricaNavegador()
{
    static Fabrica fabrica = [](QWidget* pai) {
        return CriaNavegadorWebEngine(pai, [](const QUrl& u) { return net::isWebAddress(u); });
    };
    return fabrica;
}

std::function<QMdiArea*()>& AreaAjudaOnline()
{
    static std::function<QMdiArea*()> area;
    return area;
}

void LigaAjudaOnline()
{
    AbridorAjudaOnline() = [](const QUrl& endereco) { TAjudaOnline::Mostra(endereco); };
}
