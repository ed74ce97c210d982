/*
 * Builds a row of three buttons for a dialog and hands them back to the caller. Two report through
 * one callback, with false or true, and the third rejects the dialog.
 */
#include "billing/catalogue/xBotoesDestino.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/ui/ExceptionGuard.h"

BotoesDestino CriaBotoesDestino(QDialog* dono, QFormLayout* f, std::function<void(bool impressora)> imprime)
{
    auto* botoes = new QHBoxLayout;
    const BotoesDestino b{new QPushButton(QStringLiteral("&Tela"), dono),
                          new QPushButton(QStringLiteral("&Impressora"), dono),
                          new QPushButton(QStringLiteral("&Fechar"), dono)};
    for (QPushButton* botao : {b.tela, b.impressora, b.fechar})
        botoes->addWidget(botao);
    f->addRow(botoes);
    // Both lambdas keep a copy of `imprime`, so whatever it refers to must outlive the buttons.
    ui::connect(b.tela, &QPushButton::clicked, dono, [imprime] { imprime(false); });
    ui::connect(b.impressora, &QPushButton::clicked, dono, [imprime] { imprime(true); });
    QObject::connect(b.fechar, &QPushButton::clicked, dono, &QDialog::reject);
    return b;
}
