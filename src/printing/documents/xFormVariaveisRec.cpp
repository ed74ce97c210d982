/*
 * Asks the user for the values of a model's variables in a two-column grid. The caller runs
 * prepara first, then shows the dialog and, once it is accepted, reads valores. Names and values
 * are tied only by row order.
 */
#include "printing/documents/xFormVariaveisRec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormVariaveisRec::TFormVariaveisRec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVariaveisRec"));
    setWindowTitle(QStringLiteral("Variaveis do Impresso"));
    Panel1 = new QLabel(this);
    Panel1->setAlignment(Qt::AlignCenter);
    Grade = new QTableWidget(0, 2, this);
    Grade->setHorizontalHeaderLabels({QStringLiteral("Variavel"), QStringLiteral("Valor")});
    Grade->horizontalHeader()->setStretchLastSection(true);
    Grade->verticalHeader()->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"), this);
    // An auto-default button clicks itself when Enter is pressed on it, so a focused Cancela would
    // reject; with this off, Enter reaches keyPressEvent and confirms.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Panel1);
    l->addWidget(Grade);
    l->addLayout(botoes);
    resize(480, 320);
}

void TFormVariaveisRec::prepara(const QString& titulo, const QStringList& nomes)
{
    Panel1->setText(titulo);
    Grade->clearContents();
    // Rows left from an earlier model are dropped or reused, so the dialog can be prepared again.
    Grade->setRowCount(int(nomes.size()));
    for (int i = 0; i < nomes.size(); ++i) {
        auto* nome = new QTableWidgetItem(nomes[i]);
        // Only the value column may be edited.
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        Grade->setItem(i, 0, nome);
        Grade->setItem(i, 1, new QTableWidgetItem(QString()));
    }
    // Starts on the first value, ready for typing; an empty list has no cell to select.
    if (!nomes.isEmpty())
        Grade->setCurrentCell(0, 1);
}

// Returns one entry per row in the order given to prepara, with an empty string for a value left
// blank, so positions never shift.
QStringList TFormVariaveisRec::valores() const
{
    QStringList v;
    for (int i = 0; i < Grade->rowCount(); ++i) {
        const QTableWidgetItem* item = Grade->item(i, 1);
        v << (item ? item->text() : QString());
    }
    return v;
}

void TFormVariaveisRec::keyPressEvent(QKeyEvent* event)
{
    // Enter confirms from anywhere in the dialog, also while a value is typed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A value still being typed is taken as it stands.
        if (QWidget* editor = Grade->focusWidget(); editor && editor != Grade)
            Grade->setFocus();
        // Comes after the focus change because valores reads the grid's items and not the open
        // editor.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
