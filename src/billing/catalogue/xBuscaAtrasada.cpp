/*
 * Counts timer ticks since the last change and runs a callback once the count passes 10. The timer
 * belongs to `dono` but calls back into this object, which must therefore live as long as the
 * timer runs.
 */
#include "billing/catalogue/xBuscaAtrasada.h"

#include <QTimer>

#include "platform/ui/ExceptionGuard.h"

TBuscaAtrasada::TBuscaAtrasada(QObject* dono, int intervaloMs, std::function<bool()> caixaVazia,
                               std::function<void()> busca)
    : timer_(new QTimer(dono)), caixaVazia_(std::move(caixaVazia)), busca_(std::move(busca))
{
    timer_->setInterval(intervaloMs);
    QObject::connect(timer_, &QTimer::timeout, dono, [this] { ui::guarded([this] { Tick(); }); });
}

void TBuscaAtrasada::Mudou()
{
    contador_ = 0;
    pendente_ = true;
}

void TBuscaAtrasada::Enter()
{
    contador_ = 10;
    pendente_ = true;
}

void TBuscaAtrasada::Tick()
{
    ++contador_;
    if (contador_ > 10 && pendente_ && !caixaVazia_()) {
        // Cleared before the call, so a request made inside `busca_` stays pending.
        contador_ = 0;
        pendente_ = false;
        busca_();
    }
}

void TBuscaAtrasada::Limpa()
{
    contador_ = 0;
    pendente_ = false;
}

void TBuscaAtrasada::Liga(bool ligado)
{
    if (ligado)
        timer_->start();
    else
        timer_->stop();
}
