// The record's own handlers on controls of the account pages, which it finds by their names
// in what the account side built: the title colours and the header saved before the period
// and material grids are used, "Dados do Procedimento" of the item menus and the transfer
// of inpatient fees between periods; and the buttons that follow the states of the
// inpatient fees and of the nutrition record.
#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

const QColor kTituloComFoco(Qt::blue);
const QColor kTituloSemFoco(0, 64, 128);

// The focus events of one grid, after the grid's own handling.
class Foco : public QObject {
public:
    Foco(QWidget* grade, std::function<void()> entra, std::function<void()> sai)
        : QObject(grade), entra_(std::move(entra)), sai_(std::move(sai))
    {
        grade->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn && entra_)
            ui::guarded(entra_);
        else if (evento->type() == QEvent::FocusOut && sai_)
            ui::guarded(sai_);
        return false;
    }

private:
    std::function<void()> entra_, sai_;
};

void titulo(const QWidget& cadastro, const char* grade, const QColor& cor)
{
    if (auto* g = cadcps::daConta<ui::DBGrid>(cadastro, grade))
        g->setTitleColor(cor);
}

int servicoDe(db::DataSet* itens)
{
    return itens && itens->active() && !itens->isEmpty() ? itens->field(QStringLiteral("CODIGOSERV")).asInteger() : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::ligaPaginasConta()
{
    namespace u = WS_UNIDADE;
    const GanchosCadCPS& g = Ganchos_CadCPS();
    if (auto* grade = cadcps::daConta<ui::DBGrid>(*this, "DBGridInter2"))
        new u::Foco(grade, [this] { DBGridInter2Enter(); }, [this] { DBGridInter2Exit(); });
    if (auto* grade = cadcps::daConta<ui::DBGrid>(*this, "GridMatMed"))
        new u::Foco(grade, [this] { GridMatMedEnter(); }, nullptr);
    for (const char* nome : {"GridProcedimento", "DBGrid2"})
        if (auto* grade = cadcps::daConta<ui::DBGrid>(*this, nome))
            new u::Foco(grade, nullptr, [this] { GridProcedimentoExit(); });

    priv->IrparaCadastrodeProcedimento1 =
        cadcps::nomeado(Menu1->addAction(QStringLiteral("Dados do Procedimento")), "IrparaCadastrodeProcedimento1");
    priv->irparaCadastrodeProcedimentos1 =
        cadcps::nomeado(Menu3->addAction(QStringLiteral("Dados do Procedimento")), "irparaCadastrodeProcedimentos1");
    for (QAction* a : {priv->IrparaCadastrodeProcedimento1, priv->irparaCadastrodeProcedimentos1})
        a->setEnabled(bool(g.MostraInfoProcedimento));
    ui::connect(priv->IrparaCadastrodeProcedimento1, &QAction::triggered, this, [this] { IrparaCadastrodeProcedimento1Click(); });
    ui::connect(priv->irparaCadastrodeProcedimentos1, &QAction::triggered, this,
                [this] { irparaCadastrodeProcedimentos1Click(); });

    // Beside the other commands of the period's fees, when the account side built them.
    auto* vizinho = cadcps::daConta<QPushButton>(*this, "SpeedButton36");
    QWidget* painel = vizinho ? vizinho->parentWidget() : Tela3;
    priv->SpeedButton45 = cadcps::nomeado(new QPushButton(QStringLiteral("Transfeir Procedimentos/Taxas Entre Tratamentos"), painel), "SpeedButton45");
    priv->SpeedButton45->setToolTip(QStringLiteral("Transfeir Procedimentos/Taxas Entre Tratamentos"));
    if (painel->layout())
        painel->layout()->addWidget(priv->SpeedButton45);
    priv->SpeedButton45->setEnabled(bool(g.TransfTratProc));
    ui::connect(priv->SpeedButton45, &QPushButton::clicked, this, [this] { SpeedButton45Click(); });

    // The buttons of the inpatient fees and of the nutrition follow their datasets' states.
    xInter31->onStateChange = [this](db::DataSource&) { xInter31StateChange(); };
    xInter32->onStateChange = [this](db::DataSource&) { xInter32StateChange(); };
    priv->xCPSNUT->onStateChange = [this](db::DataSource&) { xCPSNUTStateChange(); };
    // A command the account side left disabled (its form is missing) stays disabled.
    for (const char* nome : {"SpeedButton1", "IncluirTrat", "SpeedButton8", "BitBtn7", "AlteraNut", "GravaNut", "CancelaNut"})
        if (auto* b = cadcps::daConta<QWidget>(*this, nome))
            b->setProperty(cadcps::kPodeHabilitar, b->isEnabled());
}

void TCad_CPS::DBGridInter2Enter()
{
    WS_UNIDADE::titulo(*this, "DBGridInter2", WS_UNIDADE::kTituloComFoco);
    // The header is saved before its periods are touched.
    if (editando(*Dados->CPS1))
        Confirmar->click();
}

void TCad_CPS::DBGridInter2Exit()
{
    WS_UNIDADE::titulo(*this, "DBGridInter2", WS_UNIDADE::kTituloSemFoco);
}

void TCad_CPS::GridMatMedEnter()
{
    // Before the grid's own entry, which saves the header (the account side's): a refused
    // save must not be asked twice.
    Dados->CPS3->enableControls();
}

void TCad_CPS::GridProcedimentoExit()
{
    WS_UNIDADE::titulo(*this, "GridProcedimento", WS_UNIDADE::kTituloSemFoco);
    WS_UNIDADE::titulo(*this, "DBGrid2", WS_UNIDADE::kTituloSemFoco);
}

void TCad_CPS::IrparaCadastrodeProcedimento1Click()
{
    if (const auto& mostra = Ganchos_CadCPS().MostraInfoProcedimento)
        mostra(*this, WS_UNIDADE::servicoDe(Dados->CPS2));
}

void TCad_CPS::irparaCadastrodeProcedimentos1Click()
{
    if (const auto& mostra = Ganchos_CadCPS().MostraInfoProcedimento)
        mostra(*this, WS_UNIDADE::servicoDe(Dados->Inter3));
}

void TCad_CPS::SpeedButton45Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (const auto& transfere = Ganchos_CadCPS().TransfTratProc; transfere && cps.active() && !cps.isEmpty())
        transfere(*this, cps.field(QStringLiteral("CODIGOCPS")).asInteger());
}
