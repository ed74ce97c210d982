/*
 * Asks for the conduct and the discharge destination of the current attendance in a modal-style
 * dialog bound to the CPS1 dataset. The radio groups are bound to the record, so a click may
 * already change it before the user confirms. For that reason FormShow keeps both values each time
 * the dialog appears; confirming posts the record, and cancelling puts the kept values back. One
 * instance is shared by the whole process, and it works on whichever CPS1 row is current when it
 * is shown.
 */
#include "consultation/xConclusaoAtendimento.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {
// A QPointer turns null by itself when the dialog is deleted, for example together with its parent
// widget. Instancia then makes a new one instead of using a dangling pointer.
QPointer<TConclusaoAtendimento> instancia;
}  // namespace WS_UNIDADE
}  // namespace

TConclusaoAtendimento::TConclusaoAtendimento(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("ConclusaoAtendimento"));
    setWindowTitle(QStringLiteral("Conclusão do Atendimento Profissional"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Confirmação"), this);
    layout->addWidget(Label1);
    CONDUTA = new ui::DBRadioGroup(QStringLiteral(" Conduta "), this);
    CONDUTA->setObjectName(QStringLiteral("CONDUTA"));
    // The first list holds the captions and the second the values for the field, matched by
    // position: "Alta" goes with "4". Both lists must keep the same length and order.
    CONDUTA->setItems({QStringLiteral("Plano Diagnóstico"), QStringLiteral("Observação"), QStringLiteral("Sala Vermelha"),
                       QStringLiteral("Alta")},
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    CONDUTA->bind(dados_.xCPS1, QStringLiteral("CONDUTA"));
    DESTINOALTA = new ui::DBRadioGroup(QStringLiteral(" Destino da Alta "), this);
    DESTINOALTA->setObjectName(QStringLiteral("DESTINOALTA"));
    DESTINOALTA->setItems({QStringLiteral("Domicílio"), QStringLiteral("Transferência"), QStringLiteral("Óbito"),
                           QStringLiteral("Internamento"), QStringLiteral("Evasão")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")});
    DESTINOALTA->bind(dados_.xCPS1, QStringLiteral("DESTINOALTA"));
    layout->addWidget(CONDUTA);
    layout->addWidget(DESTINOALTA);
    auto* botoes = new QHBoxLayout;
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    Confirmar->setObjectName(QStringLiteral("Confirmar"));
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    NaoConfirmar->setObjectName(QStringLiteral("NaoConfirmar"));
    botoes->addWidget(Confirmar);
    botoes->addWidget(NaoConfirmar);
    layout->addLayout(botoes);
    // Missing picture files are no error: the button just keeps its text.
    const QDir figuras(PastaFiguras());
    if (QFile::exists(figuras.filePath(QStringLiteral("gravar.bmp"))))
        Confirmar->setIcon(QIcon(figuras.filePath(QStringLiteral("gravar.bmp"))));
    if (QFile::exists(figuras.filePath(QStringLiteral("cancelar.bmp"))))
        NaoConfirmar->setIcon(QIcon(figuras.filePath(QStringLiteral("cancelar.bmp"))));
    ui::connect(Confirmar, &QPushButton::clicked, this, &TConclusaoAtendimento::ConfirmarClick);
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, &TConclusaoAtendimento::NaoConfirmarClick);
}

// Both arguments matter only on the call that creates the dialog. While it exists, a later call
// with another parent or data module gets the same object unchanged.
TConclusaoAtendimento& TConclusaoAtendimento::Instancia(TDados& dados, QWidget* dono)
{
    auto& i = WS_UNIDADE::instancia;
    if (!i)
        i = new TConclusaoAtendimento(dados, dono);
    return *i;
}

// Deleting a null pointer does nothing, so this may be called when the dialog was never made or is
// already gone.
void TConclusaoAtendimento::Destroi()
{
    delete WS_UNIDADE::instancia.data();
}

void TConclusaoAtendimento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt does not support exceptions leaving an event handler, so the dataset access runs inside
    // the guard.
    ui::guarded([this] { FormShow(); });
}

// Runs on each show because the dialog is reused. Values kept from an earlier show could belong to
// another attendance, and cancelling would write them into this one.
void TConclusaoAtendimento::FormShow()
{
    db::DataSet& cps1 = *dados_.CPS1;
    condutaAntes_ = cps1.field(QStringLiteral("CONDUTA")).value();
    destinoAntes_ = cps1.field(QStringLiteral("DESTINOALTA")).value();
}

void TConclusaoAtendimento::ConfirmarClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Either field blank stops the confirmation before anything is posted, and the dialog stays
    // open.
    if (cps1.field(QStringLiteral("CONDUTA")).asString().trimmed().isEmpty() ||
        cps1.field(QStringLiteral("DESTINOALTA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Favor preencher ambos os campos"));
        return;
    }
    // A record already in edit or insert is posted as it stands, together with its other pending
    // changes; one that is being browsed is put in edit first.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.post();
    // Comes after the post, so if posting throws, the dialog is not closed as accepted.
    accept();
}

void TConclusaoAtendimento::NaoConfirmarClick()
{
    // Unsaved changes to the current CPS2 row are dropped whole, unlike those of CPS1 below.
    db::DataSet& itens = *dados_.CPS2;
    if (itens.state() == db::State::Edit || itens.state() == db::State::Insert)
        itens.cancel();
    // Giving up the dialog gives up what was clicked in it: the next save of the record
    // must not store a conduct the professional did not confirm.
    db::DataSet& cps1 = *dados_.CPS1;
    // Only the two fields are put back, since cancelling the whole record would also lose what was
    // typed elsewhere in the attendance. In browse state there is nothing pending to undo.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert) {
        cps1.field(QStringLiteral("CONDUTA")).setValue(condutaAntes_);
        cps1.field(QStringLiteral("DESTINOALTA")).setValue(destinoAntes_);
    }
    reject();
}
