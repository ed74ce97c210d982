#include "startup/forms/xAlteraSenha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "core/xSenhaHash.h"
#include "startup/forms/xListaUsuarios.h"

TAlteraSenha::TAlteraSenha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AlteraSenha"));
    setWindowTitle(QStringLiteral("   Alterar Senha"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto masked = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit1 = masked("Edit1");
    Edit2 = masked("Edit2");
    Edit3 = masked("Edit3");
    BitBtnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    BitBtnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BitBtnAlterar->setDefault(true);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Digite a Senha Antiga"), Edit1);
    campos->addRow(QStringLiteral("Digite a Nova Senha"), Edit2);
    campos->addRow(QStringLiteral("Confirme a Nova Senha"), Edit3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnAlterar);
    botoes->addWidget(BitBtnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    connect(BitBtnAlterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    connect(BitBtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
}

void TAlteraSenha::Edit3Change()
{
    // Black once both boxes are of the same length: a hint, the texts are compared later.
    QPalette p = Edit3->palette();
    p.setColor(QPalette::Text, Edit2->text().size() == Edit3->text().size() ? Qt::black : Qt::red);
    Edit3->setPalette(p);
}

void TAlteraSenha::AlterarClick()
{
    if (Edit2->text().size() < TamanhoMinimo) {
        ui::Dialogs::information(QStringLiteral("Comprimento de Senha minimo = 4 caracteres"));
        return;
    }
    // The stored password is read for this one user: the shared user list never carries it.
    db::DataSet& usuario = *Dados->Vendedor;
    const int codigo = usuario.field(QStringLiteral("CODIGO")).asInteger();
    if (!senha::Confere(Edit1->text(), SenhaGuardada(usuario, codigo))) {
        ui::Dialogs::error(QStringLiteral("Senha antiga não confere."));
        return;
    }
    // A change to the same password would let a forced change pass without one.
    if (Edit2->text() == Edit1->text()) {
        ui::Dialogs::error(QStringLiteral("A nova senha deve ser diferente da senha atual."));
        return;
    }
    if (Edit2->text() != Edit3->text()) {
        ui::Dialogs::error(QStringLiteral("Senhas não coincidem."));
        return;
    }
    GravaSenha(usuario, codigo, Edit3->text(), false);
    accept();
}

void TAlteraSenha::done(int resultado)
{
    // Nothing of the typed passwords stays in the form, which is kept between uses.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
    QDialog::done(resultado);
}
