// "Filtrar Atendimento": the record restricted to the attendances the filter dialog of the
// account statements selects; the navigation buttons then walk its list.
#include <QLabel>
#include <QPushButton>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

void TCad_CPS::SpeedButton14Click()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    if (!g.FiltroCPS)
        return;
    db::DataSet& cps = *Dados->CPS1;
    // 1. The select as it stands, with its values, to come back to when the filter fails.
    const QStringList selecao = cps.sql().lines();
    QVariantMap valores;
    db::Params& params = cps.params();
    for (int i = 0; i < params.count(); ++i)
        valores.insert(params.at(i).name(), params.at(i).value());
    try {
        bool listagem = false;
        const QVariant convenio = cps.active() && !cps.isEmpty() ? cps.field(QStringLiteral("CONVENIO")).value() : QVariant();
        if (g.FiltroCPS(*this, convenio, listagem)) {
            priv->lbFiltro->setText(QStringLiteral("Filtro Ativado"));
            pnListaCPS->setVisible(listagem);
            if (agenda::Parametro(QStringLiteral("ImportarProcCPS")) == QLatin1String("S"))
                if (auto* importacao = findChild<QWidget*>(QStringLiteral("Panel18")))
                    importacao->show();
        } else {
            priv->lbFiltro->clear();
            pnListaCPS->hide();
        }
        priv->Button4->click();
    } catch (const std::exception&) {
        priv->lbFiltro->clear();
        cps.close();
        cps.sql().setLines(selecao);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (db::Param* p = cps.params().find(it.key()))
                p->setValue(it.value());
        cps.open();
        ui::Dialogs::error(
            QStringLiteral("Erro ao tentar executar o filtro. Existem algum dados inconsistente. Ação cancelada."));
    }
}
