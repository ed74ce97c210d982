// The totals under the pages, the treatment periods' keys and the emphasis of the inpatient
// item grids, the exam print menu and the attendance's free-text row.
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QPushButton>
#include <QScopeGuard>

#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Currency.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

void TCad_CPS::DBEdit2DblClick()
{
    Dados->CalculaTotalCPS();
    Dados->conexoes().TransFatura->commitWork();
}

void TCad_CPS::DBEdit5DblClick()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& materiais = *d.CPS3;
    // The stored total is written as it is: the header's edit and save rules wait, and come
    // back on every path.
    auto antesDeEditar = std::move(cps.beforeEdit);
    auto antesDeGravar = std::move(cps.beforePost);
    cps.beforeEdit = nullptr;
    cps.beforePost = nullptr;
    const auto restaura = qScopeGuard([&] {
        cps.beforeEdit = std::move(antesDeEditar);
        cps.beforePost = std::move(antesDeGravar);
        materiais.enableControls();
    });
    if (!materiais.active())
        materiais.open();
    materiais.disableControls();
    util::Currency total;
    for (materiais.first(); !materiais.eof(); materiais.next())
        total += materiais.field(QStringLiteral("TOTAL")).asCurrency();
    materiais.first();
    if (cps.state() == db::State::Browse)
        cps.edit();
    cps.field(QStringLiteral("TOTALMATMED")).setAsCurrency(total);
    cps.post();
    d.conexoes().TransFatura->commitWork();
}

namespace {

// The treatment period's plan located in the shared plan list: is it a private plan?
bool tratamentoParticular()
{
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    if (!conv.locate(QStringLiteral("CONVENIO"), Dados->Inter2->field(QStringLiteral("CONVENIO")).value()))
        return false;
    return conv.field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S");
}

}  // namespace

void TCad_CPS::NovoTratamento()
{
    const auto& mostra = Ganchos_CadCPS().MostraInsInter2;
    if (!mostra)
        return;
    db::DataSet& periodos = *Dados->Inter2;
    if (!periodos.active())
        periodos.open();
    periodos.append();
    mostra(*this, tratamentoParticular());
}

void TCad_CPS::EditaTratamento()
{
    editaPeriodo(QStringLiteral("Existe negação de acesso ao item do Tratamento\npois a data \"Faturado em\" "
                                "esta preenchida\nACESSO: Não Mudar data \"Faturado em\" de um tratamento"));
}

void TCad_CPS::editaPeriodo(const QString& recusa)
{
    const auto& mostra = Ganchos_CadCPS().MostraInsInter2;
    db::DataSet& periodos = *Dados->Inter2;
    if (!mostra || !periodos.active() || periodos.isEmpty())
        return;
    if (!periodos.field(QStringLiteral("A_DATADIA")).isNull() &&
        ProgramaLiberado(QStringLiteral("Não Mudar data \"Faturado em\" de um tratamento"))) {
        ui::Dialogs::error(recusa);
        throw db::Abort();
    }
    if (periodos.field(QStringLiteral("A_ENVIO")).isNull())
        periodos.edit();
    mostra(*this, tratamentoParticular());
}

void TCad_CPS::destacaGradesInternamento(bool destaque)
{
    // The grids are the inpatient account's, found in its page by their names.
    if (!priv->PaginasInter)
        return;
    const QColor cor = destaque ? QColor(Qt::blue) : QColor(0x00, 0x40, 0x80);
    for (const char* nome : {"DBGrid32", "DBGridInter3"})
        if (auto* grade = priv->PaginasInter->findChild<QTableView*>(QLatin1String(nome)))
            for (QHeaderView* fixas : {grade->horizontalHeader(), grade->verticalHeader()}) {
                QPalette p = fixas->palette();
                p.setColor(QPalette::Button, cor);
                fixas->setPalette(p);
            }
    if (auto* periodos = priv->PaginasInter->findChild<QWidget*>(QStringLiteral("DBGridInter2")))
        periodos->setFixedHeight(destaque ? 42 : 90);
}

void TCad_CPS::DBGrid32Enter()
{
    destacaGradesInternamento(true);
}

void TCad_CPS::DBGrid32Exit()
{
    destacaGradesInternamento(false);
}

void TCad_CPS::w_FichaExameClick()
{
    // Over the button, at the top of the bottom panel, wherever the window stands.
    priv->TipoProcedimento->popup(QPoint(priv->w_FichaExame->mapToGlobal(QPoint(0, 0)).x(), priv->PanelBottom->mapToGlobal(QPoint(0, 0)).y()));
}

void TCad_CPS::CPSOBSAfterInsert()
{
    priv->CPSOBS->field(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
}

void TCad_CPS::CPSOBSAfterPost()
{
    Dados->conexoes().TransFatura->commitWork();
}
