#include "inpatient/nursing/prints/xFiltroLancEvolucaoServ.h"

#include <QCheckBox>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/xCadEnfermagem.h"
#include "platform/db/DataSet.h"

TFiltroLancEvolucaoServ::TFiltroLancEvolucaoServ(TCad_Enfermagem& carta) : TFiltroLancEvolucao(&carta), carta_(carta)
{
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

void TFiltroLancEvolucaoServ::AntesDaSaida(TFicha_EvolucaoRetrato& ficha, bool& direto)
{
    paginaAntes_ = carta_.PageControl1->currentWidget();
    if (const QString titulo = TituloEvolucaoDaCarta(carta_, true); !titulo.isEmpty())
        ficha.w_Titulo = titulo;
    QString web;
    BuscaParametro(QStringLiteral("EVOWEB"), web);
    db::DataSet& ev = *ficha.Evolucao;
    if (web.trimmed() == QLatin1String("S")) {
        for (ev.first(); !ev.eof(); ev.next())
            GravaCopiaEvolucaoWeb(*ev.database(), ev.transaction(), ev.field(QStringLiteral("EVOLUCAO")).asInteger(),
                                  ConverteTextoWeb(ev.field(QStringLiteral("CONTEUDO")).asString()));
        ev.first();
    }
    if (carta_.CheckBox1 && carta_.CheckBox1->isChecked())
        direto = true;
}

void TFiltroLancEvolucaoServ::AposSaida(TFicha_EvolucaoRetrato& ficha)
{
    db::DataSet& ev = *ficha.Evolucao;
    const int logado = Dados ? Dados->UsuarioLogado() : 0;
    for (int evolucao : Selecionadas())
        MarcaEvolucaoImpressa(*ev.database(), ev.transaction(), evolucao, logado);
    if (paginaAntes_ && carta_.PageControl1->indexOf(paginaAntes_) >= 0)
        carta_.PageControl1->setCurrentWidget(paginaAntes_);
    carta_.PageControl1Change();
}
