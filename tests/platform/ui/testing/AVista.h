// Whether a control is wholly in sight in its window: inside every frame around it (a
// scrolled page shows only what its viewport shows) and inside the window itself.
#pragma once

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

// The controls of the list that are not wholly in sight, by name.
inline QStringList foraDeVista(const QList<const QWidget*>& controles)
{
    QStringList r;
    for (const QWidget* w : controles)
        if (!w || !aVista(*w))
            r << (w ? w->objectName() : QStringLiteral("(nenhum)"));
    return r;
}

}  // namespace uitest
