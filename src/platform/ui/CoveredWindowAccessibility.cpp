#include "platform/ui/CoveredWindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace ui {

namespace {
namespace WS_UNIDADE {

// Set on a window of the area: whether it was covered when last announced.
const char* const kCoberta = "ws_janela_coberta";
// Set on an area once its activations are followed.
const char* const kSeguida = "ws_area_seguida";

// A window of the area as the toolkit's own interface tells it (a frame named by its title,
// its one child the form it holds), told off screen while another window covers it.
class JanelaDaArea : public QAccessibleWidget {
public:
    explicit JanelaDaArea(QMdiSubWindow* janela) : QAccessibleWidget(janela, QAccessible::Window) {}

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name) {
            QString titulo = janela()->windowTitle();
            return titulo.replace(QLatin1String("[*]"), QString());
        }
        return QAccessibleWidget::text(tipo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        const QMdiSubWindow& j = *janela();
        if (!j.isMaximized())
            estado.focusable = true;
        if (j.isAncestorOf(QApplication::focusWidget()))
            estado.focused = true;
        if (coveredInItsArea(j))
            estado.offscreen = true;
        return estado;
    }

    int childCount() const override { return janela()->widget() ? 1 : 0; }

    QAccessibleInterface* child(int indice) const override
    {
        QWidget* form = janela()->widget();
        return indice == 0 && form ? QAccessible::queryAccessibleInterface(form) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        QWidget* form = janela()->widget();
        return filho && form && filho->object() == form ? 0 : -1;
    }

private:
    QMdiSubWindow* janela() const { return static_cast<QMdiSubWindow*>(widget()); }
};

// Announces, for every window of the area, a change of covered since the last time.
void anunciaMudancas(QMdiArea& area)
{
    for (QMdiSubWindow* j : area.subWindowList()) {
        const bool coberta = j->isVisible() && coveredInItsArea(*j);
        if (j->property(kCoberta).toBool() == coberta)
            continue;
        j->setProperty(kCoberta, coberta);
        QAccessibleEvent evento(j, coberta ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&evento);
    }
}

void segue(QMdiArea* area)
{
    if (!area || area->property(kSeguida).toBool())
        return;
    area->setProperty(kSeguida, true);
    QPointer<QMdiArea> guarda(area);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [guarda] {
        if (guarda && QAccessible::isActive())
            anunciaMudancas(*guarda);
    });
}

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    if (classe != QLatin1String("QMdiSubWindow"))
        return nullptr;
    auto* janela = qobject_cast<QMdiSubWindow*>(objeto);
    if (!janela)
        return nullptr;
    segue(janela->mdiArea());
    janela->setProperty(kCoberta, janela->isVisible() && coveredInItsArea(*janela));
    return new JanelaDaArea(janela);
}

}  // namespace WS_UNIDADE
}  // namespace

bool coveredInItsArea(const QMdiSubWindow& janela)
{
    const QMdiArea* area = janela.mdiArea();
    if (!area)
        return false;
    const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
    const QRect lugar = janela.geometry();
    for (qsizetype i = pilha.indexOf(const_cast<QMdiSubWindow*>(&janela)) + 1; i > 0 && i < pilha.size(); ++i)
        if (pilha[i]->isVisible() && pilha[i]->geometry().contains(lugar))
            return true;
    return false;
}

void installCoveredWindowAccessibility()
{
    static bool instalada = false;
    if (instalada)
        return;
    instalada = true;
    QAccessible::installFactory(WS_UNIDADE::fabrica);
}

}  // namespace ui
