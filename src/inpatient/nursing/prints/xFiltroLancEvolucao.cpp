/*
 * Turns the dialog's choices into a query on the shared portrait report, then sends the report to
 * preview or printer. Executa keeps the fixed order of steps, and subclasses change the join,
 * conditions, parameters and the work around the output through virtual methods. The keys of the
 * selected notes are kept so that a later step can act on them without the dataset.
 */
#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

TFiltroLancEvolucao::TFiltroLancEvolucao(QWidget* parent)
    : SelecaoLancamentosEnf(QStringLiteral("00:00"), QStringLiteral("23:59"), parent)
{
    setObjectName(QStringLiteral("FiltroLancEvolucao"));
    // "Hoje" chosen: both dates are today already.
    const QSignalBlocker b(Intervalo);
    Intervalo->setCurrentIndex(0);
}

TFiltroLancEvolucao::~TFiltroLancEvolucao() = default;

TFiltroLancEvolucao& TFiltroLancEvolucao::Da(QWidget& dono)
{
    // The class is compared exactly, because findChildren also returns objects of derived classes,
    // whose selection differs.
    for (auto* f : dono.findChildren<TFiltroLancEvolucao*>(QStringLiteral("FiltroLancEvolucao"), Qt::FindDirectChildrenOnly))
        if (f->metaObject() == &TFiltroLancEvolucao::staticMetaObject)
            return *f;
    // The new dialog is a child of `dono`, which deletes it and lets the next call find it.
    return *new TFiltroLancEvolucao(&dono);
}

QString TFiltroLancEvolucao::JuncaoSelecao() const
{
    // Notes without a user record are left out.
    return QStringLiteral("INNER JOIN USUARIOS U ON (U.CODIGO = E.USER1)");
}

QString TFiltroLancEvolucao::OrdemSelecao() const
{
    return QStringLiteral("ORDER BY E.DATAHORA, E.TIPO");
}

void TFiltroLancEvolucao::AntesDaSaida(TFicha_EvolucaoRetrato&, bool&) {}

void TFiltroLancEvolucao::Executa(bool previa)
{
    const PeriodoSinaisVitais p = PeriodoDosSinaisVitais(De->date(), HoraInicial->text(), Ate->date(), HoraFinal->text());
    const bool porUsuario = CheckUsuario->isChecked();
    if (porUsuario && Usuarios->currentIndex() < 0) {
        ui::Dialogs::information(QStringLiteral("Favor Seleciona um usuário"));
        return;
    }
    AntesDaSelecao();
    TFicha_EvolucaoRetrato& ficha = FichaEvolucaoRetratoCompartilhada();
    db::DataSet& ev = *ficha.Evolucao;
    // Closed before its SQL is replaced, as the report is shared and may still hold an earlier
    // selection.
    ev.close();
    QStringList linhas{FichaEvolucaoImpressa::SelecaoEvolucaoImpressa()};
    if (const QString j = JuncaoSelecao(); !j.isEmpty())
        linhas << j;
    // The null test is needed: in SQL a null CONTEUDO compared with <> is unknown, and the note
    // would drop out.
    linhas << QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS AND (E.CONTEUDO IS NULL OR E.CONTEUDO <> 'SINAIS VITAIS')")
           << QStringLiteral("AND E.DATAHORA >= :INICIO AND E.DATAHORA <= :FIM");
    if (porUsuario)
        linhas << QStringLiteral("AND E.USER1 = :USUARIO");
    linhas << CondicoesSelecao() << OrdemSelecao();
    // The text goes in before the values, since the parameters are those named in it. :USUARIO
    // exists only when its condition was added, hence the same test twice.
    ev.sql().setLines(linhas);
    ev.param(QStringLiteral("CODIGOCPS")).setValue(pcodigocps.trimmed().toInt());
    ev.param(QStringLiteral("INICIO")).setValue(p.inicio);
    ev.param(QStringLiteral("FIM")).setValue(p.fim);
    if (porUsuario)
        ev.param(QStringLiteral("USUARIO")).setValue(Usuarios->currentData().toInt());
    ValoresSelecao(ev);
    ev.open();
    // Collected in print order before any output, for AposSaida.
    selecionadas_.clear();
    for (ev.first(); !ev.eof(); ev.next())
        selecionadas_ << ev.field(QStringLiteral("EVOLUCAO")).asInteger();
    // The loop left the dataset at its end; the print has to start on the first note.
    ev.first();
    // Passed by reference to the next step, which may change the destination.
    bool direto = !previa;
    AntesDaSaida(ficha, direto);
    EnviaEvolucaoImpressa(ficha, direto);
    AposSaida(ficha);
}
