/*
 * Passes key presses alone to the handler and swallows those it takes; other events, and keys
 * whose handler gives no true answer, go on.
 */
#include "core/xFiltroDeTeclas.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/ui/ExceptionGuard.h"

FiltroDeTeclas::FiltroDeTeclas(QObject* dono, std::function<bool(QKeyEvent*)> trata)
    : QObject(dono), trata_(std::move(trata))
{
}

bool FiltroDeTeclas::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    bool tratada = false;
    ui::guarded([&] { tratada = trata_(static_cast<QKeyEvent*>(evento)); });
    return tratada;
}
