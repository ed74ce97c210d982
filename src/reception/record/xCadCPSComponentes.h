// The builders the attendance record's files share for its components: each named as the
// form names it, buttons with their caption as their hint.
#pragma once

#include <QBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/ui/FlowLayout.h"

namespace cadcps {

template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

inline QPushButton* botao(QWidget* pai, QLayout* l, const char* nome, const QString& texto)
{
    auto* b = nomeado(new QPushButton(texto, pai), nome);
    b->setToolTip(texto);
    l->addWidget(b);
    return b;
}

// `novo` placed right before or after `vizinho` in the row that holds it, a box row or a
// wrapping row.
inline void poeAoLado(QWidget* vizinho, QWidget* novo, bool depois)
{
    QLayout* l = vizinho->parentWidget() ? vizinho->parentWidget()->layout() : nullptr;
    if (!l)
        return;
    QList<QLayout*> linhas = l->findChildren<QLayout*>();
    linhas.prepend(l);
    for (QLayout* linha : linhas) {
        const int i = linha->indexOf(vizinho);
        if (i < 0)
            continue;
        if (auto* caixa = qobject_cast<QBoxLayout*>(linha))
            caixa->insertWidget(depois ? i + 1 : i, novo);
        else if (auto* fluxo = dynamic_cast<ui::FlowLayout*>(linha))
            fluxo->insertWidget(depois ? i + 1 : i, novo);
        return;
    }
}

// A control the account side built into the record's pages, by its name; null when the
// record has no account side.
template <class W>
W* daConta(const QWidget& cadastro, const char* nome)
{
    return cadastro.findChild<W*>(QString::fromLatin1(nome));
}

// The property of a button the record enables by a dataset's state: false when the page
// that built it left it disabled for good.
inline constexpr const char* kPodeHabilitar = "podeHabilitar";

}  // namespace cadcps
