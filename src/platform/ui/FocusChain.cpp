/*
 * Walks Qt's focus chain from a control to the next one Tab could reach, and moves the focus
 * there.
 */
#include "platform/ui/FocusChain.h"

#include <QWidget>

namespace ui {

QWidget* nextInput(const QWidget* from)
{
    if (!from)
        return nullptr;
    const QWidget* janela = from->window();
    // Qt's chain is circular, so coming back to `from` ends the search.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != janela || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

bool focusNextInput(const QWidget* from)
{
    QWidget* proximo = nextInput(from);
    if (proximo)
        proximo->setFocus(Qt::TabFocusReason);
    return proximo;
}

}  // namespace ui
