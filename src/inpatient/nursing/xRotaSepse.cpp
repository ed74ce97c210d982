/*
 * Builds a small dialog with one large bold label and one button; clicking the button closes it
 * with Accepted.
 */
#include "inpatient/nursing/xRotaSepse.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRotaSepse::TRotaSepse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RotaSepse"));
    setWindowTitle(QStringLiteral("Indicação de rota septe"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Rota sepse"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont fonte = Label1->font();
    fonte.setPointSize(18);
    fonte.setBold(true);
    Label1->setFont(fonte);
    layout->addWidget(Label1);
    Ciente = new QPushButton(QStringLiteral("Ciente"), this);
    Ciente->setObjectName(QStringLiteral("Ciente"));
    // As the default button it also answers Enter, so the notice can be acknowledged from the
    // keyboard.
    Ciente->setDefault(true);
    layout->addWidget(Ciente, 0, Qt::AlignCenter);
    connect(Ciente, &QPushButton::clicked, this, &QDialog::accept);
}
