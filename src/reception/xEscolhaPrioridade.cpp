/*
 * Lets the user pick a patient's priority group, written to PRIORIDADE of the shared CPS1 row.
 * Showing the dialog puts that row in edit mode if it was only being browsed, and each click
 * decides whether the extra panel is visible. The OK button merely accepts: posting and committing
 * are left to the caller.
 */
#include "reception/xEscolhaPrioridade.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// The QPointer goes null if a parent widget destroys the dialog, and Instancia then creates
// another.
QPointer<TEscolhaPrioridade>& instanciaPrioridade()
{
    static QPointer<TEscolhaPrioridade> d;
    return d;
}

}  // namespace

TEscolhaPrioridade& TEscolhaPrioridade::Instancia(QWidget* dono)
{
    if (!instanciaPrioridade())
        instanciaPrioridade() = new TEscolhaPrioridade(dono);
    return *instanciaPrioridade();
}

void TEscolhaPrioridade::Destroi()
{
    delete instanciaPrioridade().data();
}

TEscolhaPrioridade::TEscolhaPrioridade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EscolhaPrioridade"));
    setWindowTitle(QStringLiteral("Determinação de Prioridade"));
    auto* l = new QVBoxLayout(this);
    DBRadioGroup1 = new ui::DBRadioGroup(QStringLiteral("Escolha o Grupo de Prioridade do Paciente"), this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    // Captions and values pair up by position, but values are not positions: they jump from "11"
    // to "14", so "SAMU/Ambulância" is item 12 with value "14".
    DBRadioGroup1->setItems({"Idoso >= 80 anos", "Idoso >= 60 anos", "Criança <= 12 anos", "Deficiente mental", "Acamado",
                             "Dificuldade de locomoção", "Gestante", "Oncológico", "Outros : (especificar)",
                             "Perda de Liquido", "Hemorragia", "Sangramento Intenso", "SAMU/Ambulância", "TEA"},
                            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "14", "15"});
    DBRadioGroup1->bind(Dados->xCPS1, QStringLiteral("PRIORIDADE"));
    l->addWidget(DBRadioGroup1);
    Panel1 = new QGroupBox(QStringLiteral("Outros"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p = new QVBoxLayout(Panel1);
    DBMemo1 = new ui::DBMemo(Panel1);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->bind(Dados->xCPS1, QStringLiteral("PRIORIDADE"));
    p->addWidget(DBMemo1);
    Panel1->hide();
    l->addWidget(Panel1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    l->addWidget(BitBtn1);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    // clicked is emitted for user clicks, not when a button is checked by code, so a value loaded
    // from the row does not trigger this handler.
    for (int i = 0; i < DBRadioGroup1->items().size(); ++i)
        ui::connect(DBRadioGroup1->button(i), &QRadioButton::clicked, this, [this] { DBRadioGroup1Change(); });
}

void TEscolhaPrioridade::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    ui::guard([this] { FormShow(); })();
}

void TEscolhaPrioridade::FormShow()
{
    db::DataSet& cps = *Dados->CPS1;
    // A row already being edited or inserted is left as it is.
    if (cps.state() == db::State::Browse)
        cps.edit();
    // Brings the panel in line with the stored value, which no click has announced.
    DBRadioGroup1Change();
}

void TEscolhaPrioridade::DBRadioGroup1Change()
{
    const int i = DBRadioGroup1->itemIndex();
    // Tests the stored value rather than the position, so the items can be reordered. With nothing
    // selected the index is -1 and the panel stays hidden.
    Panel1->setVisible(i >= 0 && DBRadioGroup1->values().value(i) == QLatin1String("8"));
}
