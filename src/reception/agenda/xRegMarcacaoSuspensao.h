// What the appointment book switches off around one write of its own (a rule of the shared
// appointment dataset, a field's check, a required flag) comes back on every path, a
// failing post or a refusal included.
#pragma once

#include <functional>
#include <utility>

namespace regmarcacao {

// A handler detached while the guard lives, then attached again as it was.
template <class Handler>
class Desligado {
public:
    explicit Desligado(Handler& h) : h_(h), antes_(h) { h_ = nullptr; }
    ~Desligado() { h_ = std::move(antes_); }
    Desligado(const Desligado&) = delete;
    Desligado& operator=(const Desligado&) = delete;

private:
    Handler& h_;
    Handler antes_;
};

// Runs its step when the scope ends, however it ends.
class AoSair {
public:
    explicit AoSair(std::function<void()> passo) : passo_(std::move(passo)) {}
    ~AoSair()
    {
        if (passo_)
            passo_();
    }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> passo_;
};

}  // namespace regmarcacao
