// The named buttons and menu entries the account side adds to the record's panels and
// menus: named as the account side names them, so that the record and the tests find them.
#pragma once

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

namespace controlesconta {

// A button with its caption as hint, at the end of the panel's layout.
inline QPushButton* botao(QWidget* painel, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, painel);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(texto);
    painel->layout()->addWidget(b);
    return b;
}

inline QAction* entrada(QMenu* menu, const char* nome, const QString& texto, bool marca = false)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    a->setCheckable(marca);
    return a;
}

}  // namespace controlesconta
