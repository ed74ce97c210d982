// Whether a control is wholly in sight in its window: inside every frame around it (a
// scrolled page shows only what its viewport shows) and inside the window itself.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace uitest {

inline bool aVista(const QWidget& w)
{
    if (!w.isVisible())
        return false;
    const QWidget* janela = w.window();
    const QRect r(w.mapTo(janela, QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
        const QRect quadro(p->mapTo(janela, QPoint(0, 0)), p->size());
        if (!quadro.contains(r))
            return false;
        if (p == janela)
            break;
    }
    return true;
}

// The controls of the list that are not wholly in sight, by name (a button without one by
// its caption).
inline QStringList foraDeVista(const QList<const QWidget*>& controles)
{
    QStringList r;
    for (const QWidget* w : controles) {
        if (w && aVista(*w))
            continue;
        QString nome = w ? w->objectName() : QStringLiteral("(nenhum)");
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && nome.isEmpty())
            nome = b->text();
        r << nome;
    }
    return r;
}

}  // namespace uitest
