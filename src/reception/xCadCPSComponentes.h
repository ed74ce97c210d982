// The builders the attendance record's files share for its components: each named as the
// form names it, buttons with their caption as their hint.
#pragma once

#include <QLayout>
#include <QPushButton>
#include <QString>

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

}  // namespace cadcps
