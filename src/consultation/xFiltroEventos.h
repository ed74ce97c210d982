// An event filter that hands the events of the objects it watches to a function of the
// desk; the function's true stops the event there. Exceptions go to the central handler.
#pragma once

#include <QObject>
#include <functional>

#include "platform/ui/ExceptionGuard.h"

class FiltroEventos : public QObject {
public:
    FiltroEventos(std::function<bool(QObject* alvo, QEvent* e)> trata, QObject* pai)
        : QObject(pai), trata_(std::move(trata))
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        bool tratou = false;
        ui::guarded([&] { tratou = trata_(alvo, e); });
        return tratou || QObject::eventFilter(alvo, e);
    }

private:
    std::function<bool(QObject* alvo, QEvent* e)> trata_;
};
