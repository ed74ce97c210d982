// "Enfermagem" > "Escalas": one chart per scale over the stay, shown only when the scale
// has results, each with its legend; a double click on a chart opens the scale's form.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/scales/XAVALIABRONCO.h"
#include "inpatient/scales/XAVALIAFLEBITE.h"
#include "inpatient/scales/XAVALIAINFECCAO.h"
#include "inpatient/scales/XBRADEN.h"
#include "inpatient/scales/XMADOX.h"
#include "inpatient/scales/XNIX.h"
#include "inpatient/scales/xBARTHEL.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "inpatient/scales/xFUGULIN.h"
#include "inpatient/scales/xGLASGOW.h"
#include "inpatient/scales/xMORSE.h"
#include "inpatient/scales/xNews.h"
#include "inpatient/scales/xRAMSAY.h"
#include "inpatient/scales/xRASS.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SeriesChart.h"

namespace {
namespace WS_UNIDADE {

// The patient's age at the row's moment: a stored assessment keeps the score it had.
int idadeNaLinha(TDados& dados, db::DataSet& ds)
{
    // The birth date comes from the open CPS1 record. A closed or empty dataset, or a null NASC,
    // gives age 0, so scoring goes on without an age instead of stopping.
    db::DataSet* p = dados.CPS1;
    if (!p || !p->active() || p->isEmpty() || p->field(QStringLiteral("NASC")).isNull())
        return 0;
    const db::Field& quando = ds.field(QStringLiteral("DATA"));
    // A row without DATA is aged as of today. With a date, someone born in 1950 and assessed in
    // 2015 is aged for 2015, however late the chart is opened.
    const QDate referencia = quando.isNull() ? QDate::currentDate() : quando.asDateTime().date();
    return IdadeAnos(referencia, p->field(QStringLiteral("NASC")).asDateTime().date());
}

// Returns a test that the scoring functions call with a column name. It holds the dataset by
// reference and reads whichever row is current, so it must be used at once, inside the calculation
// of that row. A missing column, or any value but "S" after trimming, counts as not marked.
ItemTEV marcados(db::DataSet& ds)
{
    return [&ds](const char* coluna) {
        const db::Field* f = ds.findField(QString::fromLatin1(coluna));
        return f && f->asString().trimmed() == QLatin1String("S");
    };
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the panels and their queries but opens none of them: CODIGOCPS stays unbound until
// AtualizaGraficos binds it. CPS1 must already exist, since its connection is used without a
// check, and Escalas must already have a QVBoxLayout. A second call would append a second set of
// charts.
void TCad_Enfermagem::CriaGraficos()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    auto* layout = static_cast<QVBoxLayout*>(d_->Escalas->layout());
    d_->CheckBox20 = new QCheckBox(QStringLiteral("Exibir Legenda"), d_->Escalas);
    d_->CheckBox20->setObjectName(QStringLiteral("CheckBox20"));
    // Checked before any legend is connected, which agrees with the legends: none of them is
    // hidden on its own at the start.
    d_->CheckBox20->setChecked(true);
    layout->addWidget(d_->CheckBox20);
    auto* rolagem = new QScrollArea(d_->Escalas);
    rolagem->setWidgetResizable(true);
    auto* corpo = new QWidget(rolagem);
    auto* grade = new QGridLayout(corpo);
    rolagem->setWidget(corpo);
    layout->addWidget(rolagem, 1);

    // Each row drives one pass of the loop below. A row with a table name reads that table and
    // ignores tipo; the others share PROTOCOLOSMEDICOS and are told apart by tipo alone. The order
    // here is also the order on the page.
    const struct {
        const char* nome;
        const char* titulo;
        int tipo;             // PROTOCOLOSMEDICOS.TIPO, 0 for the thromboembolism tables
        const char* tabela;   // the thromboembolism table
        std::function<void()> abre;
    } escalas[] = {
        {"fMaddox", "MADDOX", 7, nullptr, [this] { AbreEscala<TMADOX>(d_->EscalaMaddox, true); }},
        {"fFlebite", "Flebite", 20, nullptr, [this] { AbreEscala<TAVALIAFLEBITE>(d_->EscalaFlebite, true); }},
        {"fRawsay", "RAMSAY", 2, nullptr, [this] { AbreEscala<TRAMSAY>(d_->EscalaRamsay, true); }},
        {"fGlasgow", "GLASGOW", 3, nullptr, [this] { AbreEscala<TGLASGOW>(d_->EscalaGlasgow, true); }},
        {"fRass", "RASS", 1, nullptr, [this] { AbreEscala<TRASS>(d_->EscalaRass, true); }},
        {"ffugolin", "FUGULIN", 10, nullptr, [this] { AbreEscala<TFUGULIN>(d_->EscalaFugulin, true); }},
        {"fnews", "NEWS", 12, nullptr, [this] { AbreEscala<TNews>(d_->EscalaNews, true); }},
        {"fBarthel", "BARTHEL", 11, nullptr, [this] { AbreEscala<TBARTHEL>(d_->EscalaBarthel, true); }},
        {"fMorse", "Queda (Morse)", 9, nullptr, [this] { AbreEscala<TMORSE>(d_->EscalaMorse, true); }},
        {"fBraden", "LPP (Braden)", 8, nullptr, [this] { AbreEscala<TBRADEN>(d_->EscalaBraden, true); }},
        {"fBronco", "Broncoaspiração", 22, nullptr, [this] { AbreEscala<TAVALIABRONCO>(d_->EscalaBronco, false); }},
        {"fNix", "NIX", 6, nullptr, [this] { AbreEscala<TNIX>(d_->EscalaNix, true); }},
        {"fInfeccao", "Infecção", 21, nullptr, [this] { AbreEscala<TAVALIAINFECCAO>(d_->EscalaInfeccao, true); }},
        {"ftevclinico", "TEV Clínico", 0, "TEV_CLINICO", [this] { AbreTEV(true, false); }},
        {"ftevcirurgico", "TEV Cirúrgico", 0, "TEV_CIRURGICO", [this] { AbreTEV(false, false); }},
    };
    // The counter places the panel and names the chart. FUGULIN has n = 5, so it lands in row 5 /
    // 2 = 2, column 5 % 2 = 1, and its chart is DBChart6.
    int n = 0;
    for (const auto& e : escalas) {
        GraficoEscala g;
        g.consulta = new db::DataSet(banco, transacao, this);
        g.consulta->setObjectName(QString::fromLatin1(e.nome));
        // BARTHEL (11) and NEWS (12) are plotted from a TOTAL worked out from the row, so they
        // need all its columns. The other scales plot the stored RESULTADO.
        const bool todas = e.tipo == 11 || e.tipo == 12;
        if (e.tabela) {
            // DATAHORA is renamed to DATA because idadeNaLinha and the plotting loop look for that
            // name whatever the source table.
            g.consulta->sql().setLines({QStringLiteral("SELECT DATAHORA AS DATA, T.* FROM ") + QString::fromLatin1(e.tabela) +
                                            QStringLiteral(" T"),
                                        "WHERE T.CODIGOCPS = :CODIGOCPS", "ORDER BY T.DATAHORA"});
            // These two columns are not taken from the table: the handler below fills them for
            // each row, and RESULTADO is the one plotted.
            g.consulta->addField(QStringLiteral("IDADE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
            g.consulta->addField(QStringLiteral("RESULTADO"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
            const bool clinico = QLatin1String(e.tabela) == QLatin1String("TEV_CLINICO");
            // clinico is captured by value because the handler runs when rows are read, long after
            // this pass of the loop has ended.
            g.consulta->onCalcFields = [this, clinico](db::DataSet& ds) {
                const int idade = d::idadeNaLinha(dados_, ds);
                ds.field(QStringLiteral("IDADE")).setValue(idade);
                ds.field(QStringLiteral("RESULTADO"))
                    .setValue((clinico ? PontuaTEVClinico(d::marcados(ds), idade) : PontuaTEVCirurgico(d::marcados(ds), idade))
                                  .resultado);
            };
        } else {
            g.consulta->sql().setLines(
                {todas ? QStringLiteral("SELECT * FROM PROTOCOLOSMEDICOS") : QStringLiteral("SELECT DATA, RESULTADO FROM PROTOCOLOSMEDICOS"),
                 QStringLiteral("WHERE (TIPO=:TIPO) AND (CODIGOCPS=:CODIGOCPS)"), "ORDER BY DATA"});
            // TIPO is fixed for the life of the query, so a refresh only has to bind CODIGOCPS.
            g.consulta->param(QStringLiteral("TIPO")).setValue(e.tipo);
            if (todas) {
                g.consulta->addField(QStringLiteral("TOTAL"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
                if (e.tipo == 12) {
                    g.consulta->addField(QStringLiteral("COR"), db::FieldType::String, 8, db::FieldKind::Calculated);
                    g.consulta->onCalcFields = [](db::DataSet& ds) { CalculaCamposNEWS(ds); };
                } else {
                    g.consulta->onCalcFields = [](db::DataSet& ds) {
                        int total = 0;
                        // The number is padded to two digits, so the loop reads OPCAO01, OPCAO02
                        // and so on up to OPCAO10 and adds them up.
                        for (int i = 1; i <= 10; ++i)
                            total += ds.field(QStringLiteral("OPCAO%1").arg(i, 2, 10, QLatin1Char('0'))).asInteger();
                        ds.field(QStringLiteral("TOTAL")).setValue(total);
                    };
                }
            }
        }
        g.campo = todas ? QStringLiteral("TOTAL") : QStringLiteral("RESULTADO");
        g.painel = new QFrame(corpo);
        g.painel->setObjectName(QStringLiteral("Painel_") + QString::fromLatin1(e.nome));
        auto* h = new QHBoxLayout(g.painel);
        g.grafico = new ui::SeriesChart(g.painel);
        g.grafico->setObjectName(QStringLiteral("DBChart%1").arg(n + 1));
        // Titles carry accents and are read as UTF-8, while the plain ASCII object names can go
        // through Latin-1.
        g.grafico->setTitle(QString::fromUtf8(e.titulo));
        g.grafico->setMinimumHeight(180);
        h->addWidget(g.grafico, 3);
        g.legenda = new QPlainTextEdit(g.painel);
        g.legenda->setObjectName(QStringLiteral("Legenda_") + QString::fromLatin1(e.nome));
        g.legenda->setReadOnly(true);
        g.legenda->setPlainText(QString::fromUtf8(e.titulo));
        h->addWidget(g.legenda, 1);
        // The panel stays out of sight until AtualizaGraficos finds rows for the attendance.
        g.painel->hide();
        grade->addWidget(g.painel, n / 2, n % 2);
        g.abre = e.abre;
        // GraficoDuploClique recognises a chart by its pointer, so the filter goes on the chart
        // itself and not on the panel or the legend.
        g.grafico->installEventFilter(this);
        connect(d_->CheckBox20, &QCheckBox::toggled, g.legenda, &QWidget::setVisible);
        d_->Graficos.append(g);
        ++n;
    }
}

// Runs every query again for the current attendance and redraws. It can be called any number of
// times, because each chart is cleared before its new points are added.
void TCad_Enfermagem::AtualizaGraficos()
{
    const int codigocps = CodigoCPS();
    for (GraficoEscala& g : d_->Graficos) {
        // Closed before the new value is bound, so that the open below runs the query for this
        // attendance rather than keeping the rows of the one before.
        g.consulta->close();
        g.consulta->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        g.consulta->open();
        QList<QPointF> pontos;
        // The x value is the moment in milliseconds since the epoch, so two assessments a day
        // apart stand 86,400,000 units apart and uneven gaps show as such. The queries sort by
        // date, which keeps the line running left to right.
        for (g.consulta->first(); !g.consulta->eof(); g.consulta->next())
            pontos.append(QPointF(double(g.consulta->field(QStringLiteral("DATA")).asDateTime().toMSecsSinceEpoch()),
                                  g.consulta->field(g.campo).asFloat()));
        g.grafico->clear();
        if (!pontos.isEmpty())
            g.grafico->addSeries(g.grafico->title(), ui::SeriesChart::Kind::Line, pontos);
        // One assessment is enough to show the panel. With none it is hidden again, which matters
        // when the chart moves from a patient with results to one without.
        g.painel->setVisible(!pontos.isEmpty());
    }
}

// Returns true once the target is one of the charts, even if that scale has nothing to open, and
// false for any other object, so the caller can tell whether the click was dealt with here.
bool TCad_Enfermagem::GraficoDuploClique(QObject* alvo)
{
    for (const GraficoEscala& g : d_->Graficos)
        if (alvo == g.grafico) {
            if (g.abre)
                g.abre();
            return true;
        }
    return false;
}
