// The print forms a window makes at their first use and keeps until it is freed: one of
// each kind per window, held by a child object of the window.
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

class FormasDoDono : public QObject {
public:
    // The holder of `dono`, made at the first call.
    static FormasDoDono& De(QObject& dono)
    {
        for (QObject* filho : dono.children())
            if (auto* f = dynamic_cast<FormasDoDono*>(filho))
                return *f;
        return *new FormasDoDono(&dono);
    }

    // The window's form of kind F, made with `argumentos` at the first call.
    template <class F, class... A>
    F& forma(A&&... argumentos)
    {
        std::shared_ptr<void>& f = formas_[std::type_index(typeid(F))];
        if (!f)
            f = std::make_shared<F>(std::forward<A>(argumentos)...);
        return *static_cast<F*>(f.get());
    }

private:
    explicit FormasDoDono(QObject* dono) : QObject(dono) {}
    std::map<std::type_index, std::shared_ptr<void>> formas_;
};
