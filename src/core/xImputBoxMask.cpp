/*
 * Asks for a key in a small modal dialog that shows asterisks while the user types, and returns
 * the text to the caller.
 */
#include "core/xImputBoxMask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Modal.h"

TImputBoxMask::TImputBoxMask(QWidget* parent) : QDialog(parent)
{
    setObjectName("ImputBoxMask");
    setWindowTitle(QStringLiteral("Entre com a Chave"));
    Label1 = new QLabel(QStringLiteral("Digite a Chave"), this);
    EditChave = new QLineEdit(this);
    EditChave->setObjectName("EditChave");
    EditChave->setEchoMode(QLineEdit::Password);
    EditChave->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // "*"
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    // As the default button it also answers Enter, so the key can be confirmed from the keyboard.
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(EditChave);
    layout->addWidget(BtnOk, 0, Qt::AlignRight);
}

QString TImputBoxMask::PedeChave()
{
    // Each call builds a new box, so no key typed earlier is still there.
    TImputBoxMask box;
    ui::Modal::exec(box);
    // The key is taken as typed whatever way the box was closed.
    return box.EditChave->text();
}
