// The record's shortcuts to the exams of its attendance: "Drena Exames" of the account's
// shortcut panel ("Conta-F7") and of the inpatient account ("Conta-F10"), which take the
// exams ordered for the attendance into its account, and "Lista de Exames Solicitados" of
// the top bar.
#include <QLayout>
#include <QPushButton>

#include "data/xDados.h"
#include "inpatient/prescription/xDrenarExames.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

void TCad_CPS::ligaExamesAtalhos()
{
    // "Conta-F7": the account side's shortcut; it follows the items' state there.
    if (auto* b = cadcps::daConta<QPushButton>(*this, "SpeedButton57"))
        ui::connect(b, &QPushButton::clicked, this, [this] { SpeedButton57Click(); });
    // "Conta-F10": beside the period commands, when the account side built them; it follows
    // the period's items like they do.
    if (auto* topo = cadcps::daConta<QWidget>(*this, "PanelTopoInter")) {
        priv->SpeedButton1 = cadcps::nomeado(new QPushButton(QStringLiteral("Drena Exames"), topo), "SpeedButton1");
        priv->SpeedButton1->setToolTip(priv->SpeedButton1->text());
        if (topo->layout())
            topo->layout()->addWidget(priv->SpeedButton1);
        ui::connect(priv->SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    }
    priv->w_Exames->setEnabled(bool(Ganchos_CadCPS().ListaExamesSolicitados));
    ui::connect(priv->w_Exames, &QPushButton::clicked, this, [this] { w_ExamesClick(); });
}

void TCad_CPS::SpeedButton57Click()
{
    // Made once for the record; it reads the attendance the record stands on at each showing.
    if (!priv->DrenarExames)
        priv->DrenarExames = new TDrenarExames(*Dados, this);
    ui::Modal::exec(*priv->DrenarExames);
}

void TCad_CPS::SpeedButton1Click()
{
    SpeedButton57Click();
}

void TCad_CPS::w_ExamesClick()
{
    const auto& lista = Ganchos_CadCPS().ListaExamesSolicitados;
    db::DataSet& cps1 = *Dados->CPS1;
    if (!lista || !cps1.active() || cps1.isEmpty())
        return;
    lista(*this, cps1.field(QStringLiteral("CODIGOCPS")).asInteger());
}
