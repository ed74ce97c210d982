/*
 * Lets the user pick one CID among those in a patient's attendances, through a single modal dialog
 * reused for the whole run. Escolhe drives the sequence: it gets the dialog, reloads the query for
 * the patient, runs it modally and, after acceptance, reads the code from the row the grid stands
 * on. The grid and the final read share the dataset CID, so moving in the grid is what makes the
 * choice.
 */
#include "reception/xListaCIDPac.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {

// A QPointer turns null by itself when the dialog is deleted, also when its Qt parent deletes it,
// so Instancia then builds a new one instead of using a dangling address.
QPointer<TListaCIDPac>& instanciaListaCID()
{
    static QPointer<TListaCIDPac> d;
    return d;
}

}  // namespace

TListaCIDPac& TListaCIDPac::Instancia(QWidget* dono)
{
    if (!instanciaListaCID())
        instanciaListaCID() = new TListaCIDPac(*Dados, dono);
    return *instanciaListaCID();
}

// Harmless when the dialog was never created, since deleting a null pointer does nothing; the
// QPointer clears itself, so no assignment is needed.
void TListaCIDPac::Destroi()
{
    delete instanciaListaCID().data();
}

std::optional<QString> TListaCIDPac::Escolhe(int codigopac)
{
    TListaCIDPac& janela = Instancia();
    // The list must be loaded before the dialog runs, because the instance still holds the rows of
    // the patient it served last.
    janela.FormShow(codigopac);
    if (ui::Modal::exec(janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.CodigoEscolhido();
}

TListaCIDPac::TListaCIDPac(TDados& dados, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListaCIDPac"));
    setWindowTitle(QStringLiteral("Busca CID do Paciente"));
    // The distinct covers all four columns, date included, so a CID used on two different dates
    // gives two rows. The order is by position: column 3 is a_datafat, and moving the columns of
    // the select would change the sorting. The inner join drops attendances whose a_cid is not
    // found in the cid table.
    CID = DataSetFatura(dados, this, "CID",
                        {"select distinct CID.CID10, CID.DESCR, cps1.a_datafat, CID.tratamento from cps1",
                         "inner join cid on (cps1.codigopac = :codigopac and cid.cid10 = cps1.a_cid)",
                         "order by 3 desc"});
    DataSource1 = FonteNomeada(CID, this, "DataSource1");

    auto* raiz = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Relação de CIDs Usados para esse Paciente"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Panel1);
    DBGrid3 = new ui::DBGrid(DataSource1, this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setEditingEnabled(false);
    DBGrid3->setGridReadOnly(true);
    DBGrid3->setRowSelect(true);
    DBGrid3->allowAppend = false;
    DBGrid3->addColumn(QStringLiteral("CID10"), QStringLiteral("CID10"), 50);
    DBGrid3->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição"), 260);
    DBGrid3->addColumn(QStringLiteral("A_DATAFAT"), QStringLiteral("Data"), 70);
    DBGrid3->addColumn(QStringLiteral("TRATAMENTO"), QStringLiteral("Observação"), 260);
    DBGrid3->onDblClick = [this](ui::DBGrid&) { DBGrid3DblClick(); };
    raiz->addWidget(DBGrid3, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    // The form previews the keys of its controls: Enter moves on instead of closing.
    for (QWidget* w : {static_cast<QWidget*>(DBGrid3), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        w->installEventFilter(this);
    resize(680, 320);
}

bool TListaCIDPac::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Returning true consumes the key, so neither the focused button nor the dialog's
            // default button reacts to Enter.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TListaCIDPac::FormShow(int codigopac)
{
    // Closed first so that the new parameter value takes part in a fresh execution.
    CID->close();
    CID->param(QStringLiteral("codigopac")).setValue(codigopac);
    CID->open();
}

void TListaCIDPac::DBGrid3DblClick()
{
    // Goes through the Ok button, so a double click ends the dialog by the same accept as a press
    // on Ok.
    BitBtn1->click();
}

std::optional<QString> TListaCIDPac::CodigoEscolhido() const
{
    if (!CID->active() || CID->isEmpty())
        return std::nullopt;
    return CID->field(QStringLiteral("CID10")).asString();
}
