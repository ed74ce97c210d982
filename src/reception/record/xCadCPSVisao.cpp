// The record's view switches and small print handlers: the cost and authorization
// columns of the account grids, the follow-up schedule, the digital-signature flag, the
// day's patient list of the professional, the billing type of a treatment period, the
// evolution sheet and the state plan's referral guide.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// Shows or hides the columns bound to a field, matching its name without regard to case. A null
// grid or an unmatched name changes nothing, and the loop goes on after a match, so duplicates
// follow too.
void colunaVisivel(ui::DBGrid* grade, const char* campo, bool visivel)
{
    if (!grade)
        return;
    const auto& colunas = grade->columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        if (colunas[i]->fieldName.compare(QString::fromLatin1(campo), Qt::CaseInsensitive) == 0) {
            // The column's own flag and the view's hidden state are opposites and are set
            // together; changing one alone would leave them disagreeing.
            colunas[i]->visible = visivel;
            grade->setColumnHidden(i, !visivel);
        }
}

}  // namespace WS_UNIDADE
}  // namespace

// Dereferences the menus, CheckBox3, PageControl3 and the referral guide's action unchecked, so
// all of them must exist before this runs. The hooks are tested here once: one assigned later
// leaves its entry disabled.
void TCad_CPS::criaVisao()
{
    // In the menu of the period's materials grid.
    priv->ExibirCustodoMatMed1 =
        cadcps::nomeado(MenuMatMedInt->addAction(QStringLiteral("Exibir Custo do Mat/Med")), "ExibirCustodoMatMed1");
    priv->ExibirCustodoMatMed1->setCheckable(true);
    ui::connect(priv->ExibirCustodoMatMed1, &QAction::triggered, this, [this] { ExibirCustodoMatMed1Click(); });
    // Found by name and left unconnected when absent, unlike the entries created here.
    if (auto* autorizacao = findChild<QAction*>(QStringLiteral("ExibirAutorizao1")))
        ui::connect(autorizacao, &QAction::triggered, this, [this] { ExibirAutorizao1Click(); });
    // The partner and cost columns of the items' grids, hidden until their entries tick.
    priv->Parceiro1 = cadcps::nomeado(Menu1->addAction(QStringLiteral("Parceiro")), "Parceiro1");
    priv->ExibirCampoCusto1 = cadcps::nomeado(PopMatMedAmb->addAction(QStringLiteral("Exibir Campo Custo")), "ExibirCampoCusto1");
    for (QAction* a : {priv->Parceiro1, priv->ExibirCampoCusto1})
        a->setCheckable(true);
    ui::connect(priv->Parceiro1, &QAction::triggered, this, [this] { Parceiro1Click(); });
    ui::connect(priv->ExibirCampoCusto1, &QAction::triggered, this, [this] { ExibirCampoCusto1Click(); });
    priv->ExameSelecionado1 = cadcps::nomeado(Menu1->addAction(QStringLiteral("E&xame Selecionado")), "ExameSelecionado1");
    priv->ExameSelecionado1->setEnabled(bool(Ganchos_CadCPS().ExameSelecionado));
    ui::connect(priv->ExameSelecionado1, &QAction::triggered, this, [this] { ExameSelecionado1Click(); });
    priv->AlteraoTipodeFatura1 = cadcps::nomeado(Menu3->addAction(QStringLiteral("Altera o Tipo de Fatura")), "AlteraoTipodeFatura1");
    ui::connect(priv->AlteraoTipodeFatura1, &QAction::triggered, this, [this] { AlteraoTipodeFatura1Click(); });
    priv->AlteraoTipodeFatura1->setEnabled(bool(Ganchos_CadCPS().MudaTipodeConta));
    priv->JGuiadeEncaminhamentoPlanserv->setEnabled(bool(Ganchos_CadCPS().JGuiadeEncaminhamentoPlanservClick));

    ui::connect(priv->CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    // Compares the page itself, not its index, so reordering the tabs does not break the refresh.
    ui::connect(priv->PageControl3, &QTabWidget::currentChanged, this, [this](int i) {
        if (priv->PageControl3->widget(i) == priv->TabSheet11)
            TabSheet11Show();
    });
}

void TCad_CPS::ExibirCustodoMatMed1Click()
{
    // The entry ticks itself when chosen: the column follows the tick.
    WS_UNIDADE::colunaVisivel(cadcps::daConta<ui::DBGrid>(*this, "DBGrid32"), "CUSTO", priv->ExibirCustodoMatMed1->isChecked());
}

void TCad_CPS::Parceiro1Click()
{
    WS_UNIDADE::colunaVisivel(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "CREMEBSOL", priv->Parceiro1->isChecked());
}

void TCad_CPS::ExibirCampoCusto1Click()
{
    WS_UNIDADE::colunaVisivel(cadcps::daConta<ui::DBGrid>(*this, "GridMatMed"), "CUSTO", priv->ExibirCampoCusto1->isChecked());
}

void TCad_CPS::ExameSelecionado1Click()
{
    TDados& d = *Dados;
    // The hook is tested again because calling an empty std::function throws; without a current
    // item there is no INDICE to pass.
    if (!Ganchos_CadCPS().ExameSelecionado || !d.CPS2->active() || d.CPS2->isEmpty())
        return;
    Ganchos_CadCPS().ExameSelecionado(*this, d.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(),
                                      d.CPS2->field(QStringLiteral("INDICE")).asInteger(), CheckBox1->isChecked());
}

// The sense is reversed here: a ticked entry hides the column. An entry that is missing, not
// checkable or unticked makes the inner test false, so the column is shown.
void TCad_CPS::ExibirAutorizao1Click()
{
    auto* entrada = findChild<QAction*>(QStringLiteral("ExibirAutorizao1"));
    WS_UNIDADE::colunaVisivel(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "Autorizacao",
                              !(entrada && entrada->isCheckable() && entrada->isChecked()));
}

void TCad_CPS::TabSheet11Show()
{
    // Closing first makes the open run the query again, so the schedule is reread each time the
    // tab is selected.
    priv->EscalaMedica->close();
    priv->EscalaMedica->open();
}

void TCad_CPS::CheckBox25Click()
{
    priv->Assinatura = priv->CheckBox25->isChecked();
}

// Rebuilds today's list, narrowed to the current attendance's MEDRESP while the box is ticked. The
// query is closed before its text changes and reopened last.
void TCad_CPS::CheckBox3Click()
{
    db::DataSet& cps = *Dados->CPS1;
    priv->ListaPaciente->close();
    if (priv->CheckBox3->isChecked()) {
        // Replaces the whole line at index 2, so the query text must keep its WHERE clause alone
        // on that line. The parameter is set afterwards because only this variant names it.
        priv->ListaPaciente->sql().setLine(2, QStringLiteral("WHERE (C1.MEDRESP = :MEDRESP) AND (C1.A_DATAFAT = CURRENT_DATE)"));
        // With no current attendance the parameter is null, and an SQL comparison with null
        // matches no row, so the list comes up empty.
        priv->ListaPaciente->param(QStringLiteral("MEDRESP"))
            .setValue(cps.active() && !cps.isEmpty() ? cps.field(QStringLiteral("MEDRESP")).value() : QVariant());
    } else {
        priv->ListaPaciente->sql().setLine(2, QStringLiteral("WHERE (C1.A_DATAFAT = CURRENT_DATE)"));
    }
    priv->ListaPaciente->open();
}

void TCad_CPS::AlteraoTipodeFatura1Click()
{
    db::DataSet* periodos = Dados->Inter2;
    // Needs a current period, since its INTER2NO is what the hook receives.
    if (!Ganchos_CadCPS().MudaTipodeConta || !periodos || !periodos->active() || periodos->isEmpty())
        return;
    Ganchos_CadCPS().MudaTipodeConta(*this, periodos->field(QStringLiteral("INTER2NO")).asInteger());
}

void TCad_CPS::I1Click()
{
    // Set before the print call so that it is in place when that runs; this handler does not
    // restore the earlier value.
    priv->TipoEvolucao = QStringLiteral("M");
    ImprimeEvolucaoOuEmergencia();
}

void TCad_CPS::JGuiadeEncaminhamentoPlanservClick()
{
    if (Ganchos_CadCPS().JGuiadeEncaminhamentoPlanservClick)
        Ganchos_CadCPS().JGuiadeEncaminhamentoPlanservClick(*this);
}
