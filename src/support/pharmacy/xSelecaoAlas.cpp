/*
 * A group box that lets the user narrow something by ward. The constructor builds the widgets and
 * fills the list once from the database, so wards changed later do not show up in an existing box.
 * The check states of the items are the only record of the choice, and AlasMarcadas reads them
 * afresh at each call.
 */
#include "support/pharmacy/xSelecaoAlas.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/Statement.h"

TSelecaoAlas::TSelecaoAlas(QWidget* parent) : QGroupBox(QStringLiteral(" Selecione a Ala  "), parent)
{
    auto* alas = new QVBoxLayout(this);
    CheckTodas = new QCheckBox(QStringLiteral("Todos"), this);
    CheckTodas->setChecked(true);
    ListaAlas = new QListWidget(this);
    // Set by hand because the toggled signal is connected only further down, after the box was
    // ticked.
    ListaAlas->setEnabled(false);
    alas->addWidget(CheckTodas);
    alas->addWidget(ListaAlas);
    CarregaAlas();
    connect(CheckTodas, &QCheckBox::toggled, this, [this](bool todas) { ListaAlas->setEnabled(!todas); });
    connect(ListaAlas, &QListWidget::itemDoubleClicked, this, &TSelecaoAlas::InverteAlas);
}

void TSelecaoAlas::CarregaAlas()
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS WHERE ATIVO IS NULL OR ATIVO <> 'N' ORDER BY A_NOME"));
    q.execute();
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(1).toString().trimmed(), ListaAlas);
        // The ward's number travels with the item, since the text shows only the name;
        // AlasMarcadas returns this number.
        item->setData(Qt::UserRole, q.value(0).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

std::vector<int> TSelecaoAlas::AlasMarcadas() const
{
    std::vector<int> alas;
    if (CheckTodas->isChecked())
        return alas;
    for (int i = 0; i < ListaAlas->count(); ++i)
        if (ListaAlas->item(i)->checkState() == Qt::Checked)
            alas.push_back(ListaAlas->item(i)->data(Qt::UserRole).toInt());
    return alas;
}

void TSelecaoAlas::InverteAlas()
{
    for (int i = 0; i < ListaAlas->count(); ++i) {
        QListWidgetItem* item = ListaAlas->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}
