/*
 * Gathers what the evolution prints share: sending a report to its destination, marking notes as
 * printed, storing plain copies of web text and choosing a title from the chart's page. Reports
 * are kept in function-level statics tied to the current data module, so successive calls reuse
 * one object and must set its selection anew. LigaImpressaoEvolucao assigns the functions that
 * other screens call through hooks, and has to run before those hooks are used.
 */
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"

#include <QPointer>
#include <QTabWidget>
#include <memory>

#include "core/xParametros.h"
#include "core/xRotinasPDF.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "inpatient/nursing/prints/xExportaEvolucaoAssinatura.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoOutInf.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoR2.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/report/CompositeReport.h"
#include "platform/ui/Modal.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// Returned by reference so that a caller can install its own output; while it is empty,
// EnviaEvolucaoImpressa prints or previews.
std::function<void(FichaEvolucaoImpressa&, bool)>& SaidaEvolucaoImpressa()
{
    static std::function<void(FichaEvolucaoImpressa&, bool)> f;
    return f;
}

void EnviaEvolucaoImpressa(FichaEvolucaoImpressa& ficha, bool direto)
{
    // An installed output replaces both choices below and receives `direto` to decide for itself.
    if (auto& saida = SaidaEvolucaoImpressa())
        saida(ficha, direto);
    else if (direto)
        ficha.print();
    else
        ficha.preview();
}

// Marks one note and tells whether a row really changed. Another author's note, one with HASH
// filled or one already marked gives false, as does a key or user of 0 or less.
bool MarcaEvolucaoImpressa(db::Database& banco, db::Transaction* transacao, int evolucao, int usuario)
{
    if (evolucao <= 0 || usuario <= 0)
        return false;
    db::Statement s(banco, transacao);
    // The null tests matter: a note never marked has a null IMPRESSO, and <> 'S' alone would not
    // match it.
    s.setSql(QStringLiteral("UPDATE EVOLUCAOENF SET IMPRESSO = 'S' WHERE EVOLUCAO = :EVOLUCAO AND USER1 = :USUARIO "
                            "AND (HASH IS NULL OR TRIM(HASH) = '') AND (IMPRESSO IS NULL OR IMPRESSO <> 'S')"));
    s.param(QStringLiteral("EVOLUCAO")).setValue(evolucao);
    s.param(QStringLiteral("USUARIO")).setValue(usuario);
    s.execute();
    // Read before the statement is closed and the work committed.
    const bool marcou = s.rowsAffected() > 0;
    // What follows commits the given transaction, or the default one when it is null, so other
    // pending work in that transaction is committed too.
    s.close();
    (transacao ? *transacao : banco.defaultTransaction()).commitWork();
    return marcou;
}

// Stores the text as UTF-8 bytes in CONTEUDO2, leaving CONTEUDO as it is, and commits at once. A
// note with HASH filled is not touched.
void GravaCopiaEvolucaoWeb(db::Database& banco, db::Transaction* transacao, int evolucao, const QString& texto)
{
    db::Statement s(banco, transacao);
    s.setSql(QStringLiteral("UPDATE EVOLUCAOENF SET CONTEUDO2 = :CONTEUDO2 WHERE EVOLUCAO = :EVOLUCAO "
                            "AND (HASH IS NULL OR TRIM(HASH) = '')"));
    s.param(QStringLiteral("CONTEUDO2")).setValue(texto.toUtf8());
    s.param(QStringLiteral("EVOLUCAO")).setValue(evolucao);
    s.execute();
    s.close();
    (transacao ? *transacao : banco.defaultTransaction()).commitWork();
}

void GravaCopiasEvolucaoWeb(db::DataSet& ev)
{
    QString web;
    BuscaParametro(QStringLiteral("EVOWEB"), web);
    // Does nothing unless the parameter is "S" and the dataset is already open, so callers open it
    // first.
    if (web.trimmed() != QLatin1String("S") || !ev.active())
        return;
    for (ev.first(); !ev.eof(); ev.next())
        GravaCopiaEvolucaoWeb(*ev.database(), ev.transaction(), ev.field(QStringLiteral("EVOLUCAO")).asInteger(),
                              ConverteTextoWeb(ev.field(QStringLiteral("CONTEUDO")).asString()));
    // Back to the first note, because the callers print from this same dataset.
    ev.first();
}

// Titles depend on the tab in front, and `retrato` picks between two wordings for some of them:
// the notes tab gives "Anotações de Enfermagem" when true and "Observação de Enfermagem" when
// false. An empty result means that no title is known for the page.
QString TituloEvolucaoDaCarta(const TCad_Enfermagem& c, bool retrato)
{
    QWidget* topo = c.PageControl1()->currentWidget();
    if (!topo)
        return {};
    if (topo == c.TabEnfermagem()) {
        // The nursing page has tabs of its own; an inner tab not named here falls through to the
        // general nursing title.
        QWidget* interna = c.TabEnfermagem2()->currentWidget();
        if (interna && interna == c.TabEvolucaoRN())
            return retrato ? QStringLiteral("Evolução de R.N.") : QStringLiteral("Evolução R.N.");
        if (interna && interna == c.TabAnotacaoEnf())
            return retrato ? QStringLiteral("Anotações de Enfermagem") : QStringLiteral("Observação de Enfermagem");
        return QStringLiteral("Evolução de Enfermagem");
    }
    const std::pair<QWidget*, const char*> titulos[] = {
        {c.TabMedica(), "Evolução Médica"},
        {c.TabNutricao(), "Evolução de Nutrição"},
        {c.TabFisio(), "Evolução de Fisioterapia"},
        {c.TabSSocial(), "Evolução do Serviço Social"},
        {c.TabPsicologia(), "Evolução do Serviço de Psicologia"},
        {c.TabFonoaudiologia(), "Evolução do Serviço de Fonoaudiologia"},
        {c.TabFarmacia(), "Evolução do Serviço de Farmácia"},
        {c.TabOdontologia(), "Evolução do Serviço de Odontologia"},
    };
    // A tab pointer may be null, and such an entry is passed over.
    for (const auto& [aba, titulo] : titulos)
        if (aba && aba == topo)
            return QString::fromUtf8(titulo);
    return {};
}

namespace {
namespace WS_UNIDADE {

// A print kept between uses, made again with each data module whose connections its
// dataset uses, and gone with it. An opener that keeps a print of its own gives its `Dono`.
enum class DonoFicha { Compartilhada, ProntuarioAtendimento };
// Each pair of report class and `Dono` is a separate instantiation with its own static, which is
// what keeps two prints of the same class apart.
template <class Ficha, DonoFicha Dono = DonoFicha::Compartilhada>
Ficha& fichaDoModulo()
{
    struct Guardada {
        QPointer<TDados> dados;
        std::unique_ptr<Ficha> ficha;
    };
    static Guardada g;
    // The QPointer turns null when its module is destroyed, so a new module differs from it and
    // forces a new report. Calls under the same module get the same object back.
    if (!g.ficha || g.dados != Dados) {
        g.ficha = std::make_unique<Ficha>();
        g.dados = Dados;
        // Drops the report as its module goes, so no dataset outlives the connections it uses.
        if (Dados)
            QObject::connect(Dados, &QObject::destroyed, [] { g.ficha.reset(); });
    }
    return *g.ficha;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_EvolucaoRetrato& FichaEvolucaoRetratoCompartilhada()
{
    return WS_UNIDADE::fichaDoModulo<TFicha_EvolucaoRetrato>();
}

// Selects the notes of an attendance with no period or author and delivers them one of three ways:
// into a combined report if given, else to a PDF if a path is given, else to the preview. Only the
// PDF route can report failure; the others return true even when no note was found.
bool ImprimeEvolucoesDoAtendimento(int codigocps, report::CompositeReport* combinado, const QString& arquivoPdf)
{
    namespace d = WS_UNIDADE;
    // Has its own `Dono`, so this query does not replace the selection held by the shared portrait
    // report.
    TFicha_EvolucaoRetrato& f = d::fichaDoModulo<TFicha_EvolucaoRetrato, d::DonoFicha::ProntuarioAtendimento>();
    db::DataSet& ev = *f.Evolucao;
    ev.close();
    ev.sql().setLines({FichaEvolucaoImpressa::SelecaoEvolucaoImpressa(),
                       QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS AND (E.CONTEUDO IS NULL OR E.CONTEUDO <> 'SINAIS VITAIS')"),
                       QStringLiteral("ORDER BY E.DATAHORA, E.TIPO")});
    ev.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    ev.open();
    // Needs the dataset open and leaves it on the first note, hence its place between opening and
    // output.
    GravaCopiasEvolucaoWeb(ev);
    if (combinado) {
        // The composite gets a reference to the report, which stays alive in its static after this
        // call returns.
        combinado->add(f);
        return true;
    }
    if (!arquivoPdf.isEmpty())
        return ExportaPDF(f, arquivoPdf);
    EnviaEvolucaoImpressa(f, false);
    return true;
}

void LigaImpressaoEvolucao()
{
    // The attendance record's "Evoluções".
    Ganchos_ProntuarioAtendimento().EvolucoesRetrato = ImprimeEvolucoesDoAtendimento;
    // The consultation desk's physician note on the portrait model.
    Ganchos_ImpressoesAtendimento().FichaEvolucaoR2 = [](int evolucao, const QString& titulo, bool direto) {
        TFicha_EvolucaoR2& f = WS_UNIDADE::fichaDoModulo<TFicha_EvolucaoR2>();
        // Selection and title are set on each call, as the kept report still has those of the
        // previous note.
        f.SelecionaEvolucao(evolucao);
        f.w_Titulo = titulo;
        EnviaEvolucaoImpressa(f, direto);
    };
    // The cloud signing route signs the PDF the chart's print writes in its signing mode.
    ImpressaoAssinaturaEnf() = ExportaEvolucaoParaAssinatura;
    // The chart's "Ev. Médica - Uci": one physician note with the intensive-care registers.
    ImpressaoEvolucaoUCI() = [](TCad_Enfermagem&, int codigocps, int evolucao, bool admissao, bool direto) {
        TFicha_EvolucaoOutInf& f = WS_UNIDADE::fichaDoModulo<TFicha_EvolucaoOutInf>();
        // Selection and the admission flag come before the output, which may start printing at
        // once.
        f.SelecionaUltimaMedica(codigocps, evolucao);
        f.MostraAdmissao = admissao;
        EnviaEvolucaoImpressa(f, direto);
    };
    // The prescription's "Evoluçoes": every note of the prescription's attendance.
    Ganchos_NotaMed().ImprimeEvolucoes = [](TCad_NotaMed& nota) {
        // The dialog stays with the prescription window between uses, so the attendance is written
        // again before it is shown.
        TFiltroLancEvolucao& filtro = TFiltroLancEvolucao::Da(nota);
        filtro.setWindowTitle(QStringLiteral("Todos"));
        filtro.pcodigocps = QString::number(nota.AtendimentoDoCabecalho());
        ui::Modal::exec(filtro);
    };
}
