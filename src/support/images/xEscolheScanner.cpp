/*
 * Lists the scanner sources in the order given, so the row number of the list is the index into
 * the caller's list; Ok or a double click accepts, Cancelar rejects.
 */
#include "support/images/xEscolheScanner.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TEscolheScanner::TEscolheScanner(const QList<devices::ScannerSource>& fontes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EscolheScanner"));
    setWindowTitle(QStringLiteral("Selecione o Scanner"));
    Lista = new QListWidget(this);
    // A source with description "Mesa" and name "X1" shows as "Mesa (X1)"; a blank description
    // leaves the name alone.
    for (const devices::ScannerSource& f : fontes)
        Lista->addItem(f.description.trimmed().isEmpty() ? f.name : f.description + QStringLiteral(" (") + f.name + QLatin1Char(')'));
    // Preselected, so Ok works without a click on the list.
    Lista->setCurrentRow(0);
    Ok = new QPushButton(QStringLiteral("&Ok"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Ok);
    botoes->addWidget(Cancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Lista);
    l->addLayout(botoes);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lista, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TEscolheScanner::escolhida() const
{
    return Lista->currentRow();
}
