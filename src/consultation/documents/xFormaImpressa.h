// The desk's print forms are made on first use and kept for the life of the data module
// they print from: one of each kind, gone with it (so no form outlives its datasets).
#pragma once

#include <QObject>
#include <memory>
#include <typeinfo>

#include "data/xDados.h"

template <class T>
T& FormaImpressa(TDados& dados)
{
    struct Guarda : QObject {
        using QObject::QObject;
        std::unique_ptr<T> forma;
    };
    const QString nome = QStringLiteral("FormaImpressa:") + QString::fromLatin1(typeid(T).name());
    auto* g = static_cast<Guarda*>(dados.findChild<QObject*>(nome, Qt::FindDirectChildrenOnly));
    if (!g) {
        g = new Guarda(&dados);
        g->setObjectName(nome);
        g->forma = std::make_unique<T>(dados);
    }
    return *g->forma;
}
