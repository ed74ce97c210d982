// The named controls the catalogue's pages are made of: a push button, a page of a tab
// control, any widget given its component name.
#pragma once

#include <QPushButton>
#include <QTabWidget>

namespace servicos {

template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

inline QPushButton* botao(const QString& legenda, const char* nome, QWidget* parent)
{
    return nomeado(new QPushButton(legenda, parent), nome);
}

inline QWidget* pagina(QTabWidget* abas, const QString& legenda, const char* nome)
{
    auto* p = nomeado(new QWidget, nome);
    abas->addTab(p, legenda);
    return p;
}

}  // namespace servicos
