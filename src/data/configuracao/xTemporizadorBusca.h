// The clock of the delayed search: the editors count its ticks after the last keystroke.
// The program's runs on a timer of the interface thread; tests put in one they advance.
#pragma once

#include <functional>
#include <memory>

class QObject;

class TemporizadorBusca {
public:
    virtual ~TemporizadorBusca() = default;
    virtual void inicia(int intervaloMs) = 0;   // (re)starts the ticks
    virtual void para() = 0;
    virtual bool ativo() const = 0;

    std::function<void()> aoDisparar;   // one tick
};

// A tick source on a QTimer owned by `dono`.
std::unique_ptr<TemporizadorBusca> CriaTemporizadorQt(QObject* dono);
