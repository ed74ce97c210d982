/*
 * Edits where a patient was referred to and on what date, through one reused dialog that works in
 * two modes. On each show FormActivate looks at the state of the shared CPS1 header: if it is only
 * being browsed, the dialog opens and edits a row of its own; otherwise the controls are bound
 * straight to the header. The flag proprio_ records that choice, and both buttons depend on it.
 */
#include "reception/xEncaminhamento.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// A QPointer turns null when the dialog is destroyed, even by its Qt parent, so Instancia then
// builds a new one instead of returning a dangling reference.
QPointer<TFormEncaminhamento>& instanciaEncaminhamento()
{
    static QPointer<TFormEncaminhamento> d;
    return d;
}

}  // namespace

TFormEncaminhamento& TFormEncaminhamento::Instancia(QWidget* dono)
{
    if (!instanciaEncaminhamento())
        instanciaEncaminhamento() = new TFormEncaminhamento(dono);
    return *instanciaEncaminhamento();
}

void TFormEncaminhamento::Destroi()
{
    // Deleting null is harmless, and the QPointer clears itself, so this may be called with no
    // dialog or more than once.
    delete instanciaEncaminhamento().data();
}

TFormEncaminhamento::TFormEncaminhamento(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEncaminhamento"));
    setWindowTitle(QStringLiteral("Destino do Usuário"));
    CPS1 = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    CPS1->setObjectName(QStringLiteral("CPS1"));
    CPS1->sql().setLines({"SELECT CODIGOCPS, TIPOSAIDA, ENCAMINHADOEM", "FROM CPS1", "WHERE CODIGOCPS = :CODIGOCPS"});
    // Refreshing reuses the select, which already returns a single attendance by its key.
    CPS1->refreshSql().setLines(CPS1->sql().lines());
    // Only the two referral columns are written, so saving here leaves the rest of the attendance
    // row alone.
    CPS1->modifySql().setText(QStringLiteral(
        "UPDATE CPS1 SET TIPOSAIDA = :TIPOSAIDA, ENCAMINHADOEM = :ENCAMINHADOEM WHERE CODIGOCPS = :OLD_CODIGOCPS"));
    xCPS1 = new db::DataSource(CPS1, this);

    auto* l = new QFormLayout(this);
    w_TipoSaida = new ui::DBLookupComboBox(this);
    w_TipoSaida->setObjectName(QStringLiteral("w_TipoSaida"));
    w_TipoSaida->setList(Dados->xClinicas, QStringLiteral("INDICE"), QStringLiteral("NOME"));
    DBEdit19 = new ui::DBEdit(this);
    DBEdit19->setObjectName(QStringLiteral("DBEdit19"));
    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setToolTip(QStringLiteral("Data do encaminhamento"));
    DBEdit1->setEditMask(QStringLiteral("!99/99/0099;1;_"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(w_TipoSaida, 1);
    linha->addWidget(DBEdit19);
    l->addRow(QStringLiteral("Encaminhado p/"), linha);
    l->addRow(QStringLiteral("Data do Enc."), DBEdit1);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Gravar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn4 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn4);
    l->addRow(botoes);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TFormEncaminhamento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    ui::guard([this] { FormActivate(); })();
}

void TFormEncaminhamento::FormActivate()
{
    db::DataSet& cabecalho = *Dados->CPS1;
    // Reopened on each show so that the lookup list offers the current rows.
    Dados->Clinicas->close();
    Dados->Clinicas->open();
    CPS1->close();
    // Decided anew on each show, because the same dialog may be opened once over a browsed header
    // and next over one being edited.
    proprio_ = cabecalho.state() == db::State::Browse;
    db::DataSource* fonte = Dados->xCPS1;
    if (proprio_) {
        CPS1->param(QStringLiteral("CODIGOCPS")).setValue(cabecalho.field(QStringLiteral("CODIGOCPS")).value());
        CPS1->open();
        CPS1->edit();
        fonte = xCPS1;
    }
    // The lookup and the edit beside it share TIPOSAIDA: one picks by NOME, the other shows the
    // stored INDICE.
    w_TipoSaida->bind(fonte, QStringLiteral("TIPOSAIDA"));
    DBEdit19->bind(fonte, QStringLiteral("TIPOSAIDA"));
    DBEdit1->bind(fonte, QStringLiteral("ENCAMINHADOEM"));
}

void TFormEncaminhamento::BitBtn1Click()
{
    if (proprio_) {
        // Order matters: the controls' contents go into the row, post writes it, and the commit
        // makes it permanent before the header is re-read. The transaction is the shared
        // TransFatura, so other work pending on it is committed as well.
        ui::DataControl::updateRecords(*CPS1);
        CPS1->post();
        CPS1->transaction()->commitWork();
        CPS1->close();
        // The header stays open on the same attendance and shows the stored values.
        Dados->CPS1->refresh();
    } else {
        // Here the values only reach the header's row; posting is left to whoever is editing it.
        ui::DataControl::updateRecords(*Dados->CPS1);
    }
    accept();
}

void TFormEncaminhamento::BitBtn4Click()
{
    // Cancels only the dialog's own row. In the other mode a cancel would throw away the whole
    // edit in progress on the shared header.
    if (proprio_ && CPS1->active() && CPS1->state() != db::State::Browse)
        CPS1->cancel();
    reject();
}
