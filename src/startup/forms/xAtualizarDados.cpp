/*
 * A dialog in which the logged-in user looks over the contact data in the row of Dados->Vendedor
 * and, by saving, prolongs the access. It opens with one of two pictures, chosen from that row;
 * clicking it uncovers the edit boxes and the two buttons. The boxes are bound to the shared row,
 * so typed text travels through the dataset: GravarClick flushes it, checks it, moves the expiry
 * and posts, while CancelarClick takes a pending edit back.
 */
#include "startup/forms/xAtualizarDados.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"

TAtualizarDados::TAtualizarDados(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AtualizarDados"));
    setWindowTitle(QStringLiteral("Atualização de Dados"));

    auto figura = [this](const char* nome, const QString& texto) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this] { ImagemClick(); });
        return b;
    };
    Image1 = figura("Image1", QStringLiteral("Atualize seus dados"));
    Image2 = figura("Image2", QStringLiteral("Atualize seus dados de profissional"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* campos = new QFormLayout(Panel1);
    // The column name serves both as the field the box edits and as its object name, so it must
    // match a column of the user row. Dados has to exist before this dialog is built.
    auto campo = [&](const char* coluna, const QString& rotulo) {
        auto* e = new ui::DBEdit(Dados->xVendedor, QString::fromLatin1(coluna), Panel1);
        e->setObjectName(QString::fromLatin1(coluna));
        campos->addRow(rotulo, e);
        return e;
    };
    CIDADE = campo("CIDADE", QStringLiteral("Cidade"));
    BAIRRO = campo("BAIRRO", QStringLiteral("Bairro"));
    ENDERECO = campo("ENDERECO", QStringLiteral("Endereço"));
    TELEFONE1 = campo("TELEFONE1", QStringLiteral("Telefone"));
    CELULAR = campo("CELULAR", QStringLiteral("Celular"));
    CEP = campo("CEP", QStringLiteral("C.E.P."));
    UF = campo("UF", QStringLiteral("U.F."));
    EMAIL = campo("EMAIL", QStringLiteral("email"));
    Panel1->hide();

    PanelBottom = new QFrame(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    BitBtnGravar = new QPushButton(QStringLiteral("&Gravar"), PanelBottom);
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), PanelBottom);
    auto* botoes = new QHBoxLayout(PanelBottom);
    botoes->addStretch();
    botoes->addWidget(BitBtnGravar);
    botoes->addWidget(BitBtnCancelar);
    PanelBottom->hide();

    auto* figuras = new QHBoxLayout;
    figuras->addWidget(Image1);
    figuras->addWidget(Image2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figuras);
    layout->addWidget(Panel1);
    layout->addWidget(PanelBottom);

    connect(BitBtnGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
}

void TAtualizarDados::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAtualizarDados::FormActivate()
{
    // A MEDICO of blanks only counts as empty, so such a user gets Image1.
    const bool profissional = !Dados->Vendedor->field(QStringLiteral("MEDICO")).asString().trimmed().isEmpty();
    Image2->setVisible(profissional);
    Image1->setVisible(!profissional);
}

void TAtualizarDados::ImagemClick()
{
    Panel1->show();
    PanelBottom->show();
}

void TAtualizarDados::GravarClick()
{
    db::DataSet& usuario = *Dados->Vendedor;
    // What is still in a box under the cursor counts as typed.
    ui::DataControl::updateRecords(usuario);
    // Read from the row, not from the box, so this must follow updateRecords. On refusal nothing
    // is posted and the dialog stays open.
    if (usuario.field(QStringLiteral("CELULAR")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Telefone Obrigatório"));
        return;
    }
    // The row may still be in Browse when nothing was typed; the expiry change and the post below
    // need it in edit.
    if (usuario.state() == db::State::Browse)
        usuario.edit();
    // Counted from the stored expiry, not from today: with 10 days left a save gives 190, and 20
    // days after the expiry it gives 160. A null EXPIRA stays null.
    db::Field& expira = usuario.field(QStringLiteral("EXPIRA"));
    if (!expira.isNull())
        expira.setValue(expira.asDateTime().addDays(DiasValidade));
    usuario.post();
    accept();
}

// Also covers a save refused by GravarClick, whose updateRecords ran before the check.
void TAtualizarDados::CancelarClick()
{
    // What was typed into the boxes is dropped with the dialog: it must not ride along
    // with the next post of the shared user row.
    if (Dados->Vendedor->state() == db::State::Edit)
        Dados->Vendedor->cancel();
    reject();
}
