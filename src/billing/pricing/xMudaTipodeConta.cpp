/*
 * Edits the FATURA column of a single INTER2 row through a small query of its own, apart from the
 * shared period list. Showing the dialog opens that row and puts it in edit, and the radio group
 * writes into it. The button posts the row, the post commits the transaction, and only then is the
 * shared list reopened on the period it stood on.
 */
#include "billing/pricing/xMudaTipodeConta.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TMudaTipodeConta::TMudaTipodeConta(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("MudaTipodeConta"));
    setWindowTitle(QStringLiteral("Mudar Tipo de Conta"));
    Inter2 = DataSetFatura(dados, this, "Inter2",
                           {"SELECT FATURA, INTER2NO FROM INTER2", "WHERE INTER2NO = :INTER2NO"});
    Inter2->param(QStringLiteral("INTER2NO")).setValue(0);
    // OLD_INTER2NO is the key as the row was read; only the billing type is written.
    Inter2->modifySql().setText(QStringLiteral("UPDATE INTER2 SET FATURA = :FATURA WHERE INTER2NO = :OLD_INTER2NO"));
    Inter2->afterPost = [this](db::DataSet& ds) { Inter2AfterPost(ds); };
    xInter2 = FonteNomeada(Inter2, this, "xInter2");

    auto* l = new QVBoxLayout(this);
    RadioGroup1 = new ui::DBRadioGroup(QStringLiteral(" Tipo de Fatura "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Clinico"), QStringLiteral("U.T.I."), QStringLiteral("Semi"),
                           QStringLiteral("UTI-Neuro"), QStringLiteral("Cirurgico")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")});
    RadioGroup1->bind(xInter2, QStringLiteral("FATURA"));
    l->addWidget(RadioGroup1);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    l->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

int TMudaTipodeConta::Mostra(int inter2no)
{
    // Closed first because the dialog is reused: the new period counts only when the query is
    // opened again.
    Inter2->close();
    Inter2->param(QStringLiteral("INTER2NO")).setValue(inter2no);
    Inter2->open();
    return ui::Modal::exec(*this);
}

void TMudaTipodeConta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at each showing, after Mostra has opened the period, so the row is in edit before the
    // user chooses.
    ui::guarded([this] { FormActivate(); });
}

void TMudaTipodeConta::FormActivate()
{
    if (!Inter2->active())
        Inter2->open();
    // A period that was not found leaves nothing to edit, and the button then posts nothing.
    if (!Inter2->isEmpty() && Inter2->state() == db::State::Browse)
        Inter2->edit();
}

void TMudaTipodeConta::Inter2AfterPost(db::DataSet&)
{
    // Runs inside post(), so the change is already committed when BitBtn1Click goes on.
    dados_.conexoes().TransFatura->commitWork();
}

void TMudaTipodeConta::BitBtn1Click()
{
    db::DataSet& periodos = *dados_.Inter2;
    // Kept before the list is closed, because reopening it loses its place; a null key skips the
    // search.
    const QVariant periodo = periodos.active() ? periodos.field(QStringLiteral("INTER2NO")).value() : QVariant();
    const auto volta = [&] {
        periodos.open();
        if (!periodo.isNull())
            periodos.locate(QStringLiteral("INTER2NO"), periodo);
    };
    periodos.close();
    try {
        if (Inter2->state() == db::State::Edit)
            Inter2->post();
    } catch (...) {
        // A refused post leaves the account's period list as it found it.
        volta();
        // Passing the failure on skips accept(), so the dialog is not closed as if the type had
        // been stored.
        throw;
    }
    // Reopened after the commit, so the list reads the type just stored.
    volta();
    accept();
}
