// A form made once and kept between uses, bound to the data module it was made on (its
// datasets and lookups use that module's databases): it goes with the module, while the
// application still runs, and a later use makes it again.
#pragma once

#include <QPointer>
#include <memory>

#include "data/xDados.h"

template <class T>
T& FormaGuardada(std::unique_ptr<T>& forma, QPointer<QObject>& modulo)
{
    if (!forma || modulo.isNull() || modulo.data() != static_cast<QObject*>(Dados)) {
        forma.reset();
        forma = std::make_unique<T>();
        modulo = Dados;
        if (Dados)
            QObject::connect(Dados, &QObject::destroyed, [&forma] { forma.reset(); });
    }
    return *forma;
}

// A print form that reads the data module only while it prints: made once, kept for the run.
template <class T>
T& FormaUnica()
{
    static std::unique_ptr<T> forma;
    if (!forma)
        forma = std::make_unique<T>();
    return *forma;
}
