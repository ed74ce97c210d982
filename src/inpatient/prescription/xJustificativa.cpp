/*
 * Lays out a label, a free-text memo and two closing buttons, and gives the caller the typed text
 * through Texto() once the dialog has closed.
 */
#include "inpatient/prescription/xJustificativa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJustificativa::TJustificativa(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Justificativa"));
    setWindowTitle(QStringLiteral("Descrição da Justificativa para Suspensão do Item"));
    auto* l = new QVBoxLayout(this);
    PanelItem = new QLabel(this);
    PanelItem->setObjectName(QStringLiteral("PanelItem"));
    l->addWidget(PanelItem);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    l->addWidget(Memo1, 1);
    auto* botoes = new QHBoxLayout;
    BotaoOk = new QPushButton(QStringLiteral("Ok"), this);
    BotaoOk->setObjectName(QStringLiteral("BotaoOk"));
    BotaoCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BotaoCancela->setObjectName(QStringLiteral("BotaoCancela"));
    botoes->addStretch(1);
    botoes->addWidget(BotaoOk);
    botoes->addWidget(BotaoCancela);
    l->addLayout(botoes);
    connect(BotaoOk, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog is reused, so the memo is emptied before reject(); otherwise the cancelled text
    // would still be there for Texto() and the next showing.
    connect(BotaoCancela, &QPushButton::clicked, this, [this] {
        Memo1->clear();
        reject();
    });
}

// Line breaks become CR LF: "a\nb" in the memo returns as "a\r\nb", and an empty memo gives an
// empty string.
QString TJustificativa::Texto() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}
