// A search that waits for a pause in typing: each change or key press restarts the count,
// Enter makes the next tick run it, and the search runs when the count passes 10 ticks
// while a search is pending and the box is not empty.
#pragma once

#include <functional>

class QTimer;
class QObject;

class TBuscaAtrasada {
public:
    TBuscaAtrasada(QObject* dono, int intervaloMs, std::function<bool()> caixaVazia, std::function<void()> busca);

    void Mudou();      // a change of the text, a key press, a click on the options
    void Enter();      // searches at the next tick
    void Tick();       // the timer's step; tests drive it directly
    void Limpa();      // no search pending
    void Liga(bool ligado);
    bool Pendente() const { return pendente_; }
    QTimer* Timer() const { return timer_; }

private:
    QTimer* timer_;
    std::function<bool()> caixaVazia_;
    std::function<void()> busca_;
    int contador_ = 0;
    bool pendente_ = false;
};
