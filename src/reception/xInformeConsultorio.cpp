/*
 * Asks for a consulting room in a dialog that is kept after it closes, so the chosen number can
 * still be read from it. The constructor builds the widgets and opens the room query; each showing
 * then refills the list from that dataset with nothing selected. OK copies the selected room's
 * SALA into NumeroSala and accepts the dialog.
 */
#include "reception/xInformeConsultorio.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Returned as a reference to the pointer, so Instancia can set it and the destructor can clear it.
TInformeConsultorio*& instanciaConsultorio()
{
    static TInformeConsultorio* janela = nullptr;
    return janela;
}

}  // namespace WS_UNIDADE
}  // namespace

TInformeConsultorio& TInformeConsultorio::Instancia(QWidget* dono)
{
    TInformeConsultorio*& janela = WS_UNIDADE::instanciaConsultorio();
    // The owner counts only on the call that creates the dialog; later callers get the same one
    // under its first owner.
    if (!janela)
        janela = new TInformeConsultorio(dono);
    return *janela;
}

TInformeConsultorio::TInformeConsultorio(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("InformeConsultorio"));
    setWindowTitle(QStringLiteral("Informe o Consultório o Qual está atendendo."));
    const auto& c = Dados->conexoes();
    Consultorio = new db::DataSet(c.Fatura, c.TransFatura, this);
    Consultorio->setObjectName(QStringLiteral("Consultorio"));
    Consultorio->sql().setLines({QStringLiteral("SELECT NOME, SALA FROM SALA"), QStringLiteral("WHERE TIPO = 'C'"),
                                 QStringLiteral("ORDER BY NOME")});
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Consultório")));
    ListaConsultorio = new QComboBox;
    ListaConsultorio->setObjectName(QStringLiteral("ListaConsultorio"));
    ListaConsultorio->setMaxVisibleItems(12);
    l->addWidget(ListaConsultorio);
    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setObjectName(QStringLiteral("Button1"));
    l->addWidget(Button1);
    // Qt does not support exceptions leaving a slot, so the handler runs inside ui::guarded.
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    FormCreate();
}

TInformeConsultorio::~TInformeConsultorio()
{
    // An owner window deletes this dialog along with itself. Clearing the pointer makes the next
    // Instancia build a new dialog, with NumeroSala back at 0, instead of returning a destroyed
    // one.
    if (WS_UNIDADE::instanciaConsultorio() == this)
        WS_UNIDADE::instanciaConsultorio() = nullptr;
}

void TInformeConsultorio::FormCreate()
{
    // Closing first makes the open run the query again even when the dataset was already open.
    Consultorio->close();
    Consultorio->open();
}

void TInformeConsultorio::preencheLista()
{
    ListaConsultorio->clear();
    // SALA travels as the item's data, so Button1Click needs only the selected item and not the
    // dataset's position.
    for (Consultorio->first(); !Consultorio->eof(); Consultorio->next())
        ListaConsultorio->addItem(Consultorio->field(QStringLiteral("NOME")).asString(),
                                  Consultorio->field(QStringLiteral("SALA")).asInteger());
    // A combo box selects its first item when it is filled; without this reset, OK would accept a
    // room nobody picked.
    ListaConsultorio->setCurrentIndex(-1);
}

void TInformeConsultorio::FormActivate()
{
    if (!Consultorio->active())
        Consultorio->open();
    Consultorio->last();
    preencheLista();
}

void TInformeConsultorio::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    ui::guarded([this] { FormActivate(); });
}

void TInformeConsultorio::Button1Click()
{
    // Without a room the dialog stays open and the earlier room stands.
    if (ListaConsultorio->currentIndex() < 0) {
        ui::Dialogs::warning(QStringLiteral("Informe o consultório."));
        return;
    }
    NumeroSala = ListaConsultorio->currentData().toInt();
    accept();
}
