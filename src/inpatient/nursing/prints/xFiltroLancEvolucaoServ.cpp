/*
 * Narrows the base selection to the kind of note listed on the chart and wraps the output in steps
 * on the chart itself. The base Executa calls the overrides in order: the current page is
 * remembered before the query, title and stored copies are prepared before the output, and marking
 * and the return to the page follow it.
 */
#include "inpatient/nursing/prints/xFiltroLancEvolucaoServ.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The chart's window shown maximised inside the main window's area.
void maximizaCarta(TCad_Enfermagem& carta)
{
    // A chart without an MDI window is left as it is.
    if (QMdiSubWindow* janela = carta.janela())
        janela->showMaximized();
}

}  // namespace WS_UNIDADE
}  // namespace

TFiltroLancEvolucaoServ::TFiltroLancEvolucaoServ(TCad_Enfermagem& carta) : TFiltroLancEvolucao(&carta), carta_(carta)
{
    // Replaces the name set by the base constructor, so this dialog and the base one can both hang
    // on a chart and be found apart.
    setObjectName(QStringLiteral("FiltroLancEvolucaoServ"));
}

TFiltroLancEvolucaoServ::~TFiltroLancEvolucaoServ() = default;

TFiltroLancEvolucaoServ& TFiltroLancEvolucaoServ::Da(TCad_Enfermagem& carta)
{
    if (auto* f = carta.findChild<TFiltroLancEvolucaoServ*>(QStringLiteral("FiltroLancEvolucaoServ"),
                                                            Qt::FindDirectChildrenOnly))
        return *f;
    return *new TFiltroLancEvolucaoServ(carta);
}

QStringList TFiltroLancEvolucaoServ::CondicoesSelecao() const
{
    // Brings in :TIPO, which ValoresSelecao must fill before the dataset opens.
    return {QStringLiteral("AND E.TIPO = :TIPO")};
}

void TFiltroLancEvolucaoServ::ValoresSelecao(db::DataSet& ev) const
{
    // The kind of the chart's current list.
    ev.param(QStringLiteral("TIPO")).setValue(carta_.TipoFiltro());
}

QString TFiltroLancEvolucaoServ::OrdemSelecao() const
{
    return QStringLiteral("ORDER BY E.DATAHORA");
}

void TFiltroLancEvolucaoServ::AntesDaSelecao()
{
    // The page the chart comes back to once the report returns.
    paginaAntes_ = carta_.PageControl1()->currentWidget();
    WS_UNIDADE::maximizaCarta(carta_);
}

void TFiltroLancEvolucaoServ::AntesDaSaida(TFicha_EvolucaoRetrato& ficha, bool& direto)
{
    if (const QString titulo = TituloEvolucaoDaCarta(carta_, true); !titulo.isEmpty())
        ficha.w_Titulo = titulo;
    // Walks the open dataset and rewinds it, so the print still begins on the first note.
    GravaCopiasEvolucaoWeb(*ficha.Evolucao);
    // The box can only turn a preview into a print; left unchecked, it keeps the caller's choice.
    if (carta_.CheckBox1() && carta_.CheckBox1()->isChecked())
        direto = true;
}

void TFiltroLancEvolucaoServ::AposSaida(TFicha_EvolucaoRetrato& ficha)
{
    db::DataSet& ev = *ficha.Evolucao;
    // Without a data module the user is 0, and MarcaEvolucaoImpressa then returns without an
    // update.
    const int logado = Dados ? Dados->UsuarioLogado() : 0;
    // Goes by the stored keys, not by the dataset, whose position after printing is unknown here.
    for (int evolucao : Selecionadas())
        MarcaEvolucaoImpressa(*ev.database(), ev.transaction(), evolucao, logado);
    // The chart back maximised, on the page it was on.
    WS_UNIDADE::maximizaCarta(carta_);
    // indexOf gives -1 for a page no longer in the tabs, which is then not selected.
    if (paginaAntes_ && carta_.PageControl1()->indexOf(paginaAntes_) >= 0)
        carta_.PageControl1()->setCurrentWidget(paginaAntes_);
    // Called directly so that it runs even when the current page did not change.
    carta_.PageControl1Change();
}
