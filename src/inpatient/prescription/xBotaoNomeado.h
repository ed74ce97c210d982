// A push button named for the tests and the pictures folder, added to a row or column.
#pragma once

#include <QBoxLayout>
#include <QPushButton>

inline QPushButton* BotaoNomeadoNotaMed(QWidget* pai, QBoxLayout* linha, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}
