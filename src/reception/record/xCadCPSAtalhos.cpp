// Single fields and shortcuts of the record: the plan picker on F1, the bed list of the
// internment page, the responsible-person boxes of "Resp./Obs", the discharge date and the
// shortcut to the observation.
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRichEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

bool TCad_CPS::w_PlanoKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1)
        return false;
    db::DataSet& cps = *Dados->CPS1;
    if (!editando(cps))
        return true;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Plano"));
    if (Consulta->ShowPlano() == 1)
        cps.field(QStringLiteral("PLANO")).setValue(Consulta->CodigoPlano());
    return true;
}

void TCad_CPS::w_LeitoEnter()
{
    // The beds follow the ward the attendance names (the list's master is the ward list).
    if (!priv->Alas->active())
        priv->Alas->open();
    db::DataSet& cps = *Dados->CPS1;
    if (cps.active() && !cps.isEmpty())
        priv->Alas->locate(QStringLiteral("A_ALA"), cps.field(QStringLiteral("A_ALA")).value());
    priv->Leitos->close();
    priv->Leitos->sql().setLine(1, QStringLiteral("WHERE A_GRUPO = :A_ALA AND ((A_ATIVO = 'S') OR (A_ATIVO IS NULL) OR (A_ATIVO = ''))"));
    priv->Leitos->open();
    priv->Leitos->last();
}

// A group moved to another page shows there at once, laid out with the page, instead of
// after the events queued by its move (until then it stood crushed at its old place).
void TCad_CPS::AcompanhanteShow()
{
    for (QWidget* w : {static_cast<QWidget*>(priv->GroupBox3), static_cast<QWidget*>(priv->GroupBox2), static_cast<QWidget*>(priv->DBRichEdit3)})
        if (w->parentWidget() != priv->Acompanhante) {
            priv->Acompanhante->layout()->addWidget(w);
            w->show();
        }
}

void TCad_CPS::AcompanhanteHide()
{
    for (QWidget* w : {static_cast<QWidget*>(priv->GroupBox3), static_cast<QWidget*>(priv->GroupBox2)})
        if (w->parentWidget() != priv->PanelAcompanhante) {
            priv->PanelAcompanhante->layout()->addWidget(w);
            w->show();
        }
    if (priv->DBRichEdit3->parentWidget() != priv->TabSheet6) {
        priv->TabSheet6->layout()->addWidget(priv->DBRichEdit3);
        priv->DBRichEdit3->show();
    }
}

void TCad_CPS::SpeedButton35Click()
{
    // Outside an edit the data layer refuses the write with its own message.
    Dados->CPS1->field(QStringLiteral("A_DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TCad_CPS::sbAtalhoObservacaoClick()
{
    PageControl1->setCurrentWidget(priv->Tela2);
    priv->PageControl3->setCurrentWidget(priv->TabSheet9);
}
