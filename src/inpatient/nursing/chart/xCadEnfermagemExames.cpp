// "Exames" and "Resultado Exames" of the physician tab: the attendance's numeric results
// with their ranges and chart, and every exam and report requested for the patient, its
// results tabulated by date and the report pages.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "data/xLaudosQuadro.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "inpatient/nursing/xExamesEnfermagem.h"
#include "inpatient/prescription/xResultadosLab.h"
#include "inpatient/prescription/xTabelaResultados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SeriesChart.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaCondicaoExames = 1;
// Zero-based position of the blank line kept in the LAUDOSLAB SQL, between the A_TIPO condition
// and the ORDER BY. AbreLaudos writes the name search there. Adding or joining SQL lines above it
// would make the search overwrite another clause.
constexpr int LinhaPesquisaLaudos = 9;
const QColor kListra(0xBF, 0xE4, 0xF2);

}  // namespace WS_UNIDADE
}  // namespace

// Builds the results dataset and the page around it without opening anything; AbreExames does the
// loading later. The dataset uses the database and transaction of CPS1, and the widgets are stored
// in d_ so that the other exam methods can reach them.
void TCad_Enfermagem::CriaExames()
{
    namespace d = WS_UNIDADE;
    Exames = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    Exames->setObjectName(QStringLiteral("Exames"));
    Exames->sql().setLines({"SELECT * FROM RESULTADOEXAMES(:CODIGOCPS)", "WHERE (1=1)", "ORDER BY EXAME, DATA, HORA"});
    Exames->addField(QStringLiteral("DATA"), db::FieldType::Date).displayFormat = QStringLiteral("dd/mm/yyyy");
    Exames->addField(QStringLiteral("HORA"), db::FieldType::Time).displayFormat = QStringLiteral("hh:nn");
    for (const char* c : {"MINIMO", "MAXIMO"})
        Exames->addField(QString::fromLatin1(c), db::FieldType::Float).displayFormat = QStringLiteral("#,##0.00");
    // VALOR1 and ATENCAO do not come from the query; onCalcFields fills them for each record.
    // VALOR is read as text, and VALOR1 holds its number for the grid and the chart.
    Exames->addField(QStringLiteral("VALOR1"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    Exames->addField(QStringLiteral("ATENCAO"), db::FieldType::String, 1, db::FieldKind::Calculated);
    Exames->onCalcFields = [](db::DataSet& e) {
        const std::optional<double> v = ValorExameNumerico(e.field(QStringLiteral("VALOR")).asString());
        // A result that is not a number sets no VALOR1. MontaGraficoExames tests the field for
        // null and passes such a row on without a value, instead of plotting it as zero.
        if (v)
            e.field(QStringLiteral("VALOR1")).setValue(*v);
        e.field(QStringLiteral("ATENCAO"))
            .setValue(AtencaoExame(v, e.field(QStringLiteral("MINIMO")).value(), e.field(QStringLiteral("MAXIMO")).value()));
    };
    // "Fora do intervalo de referência": only the results outside their range.
    Exames->onFilterRecord = [](db::DataSet& e) {
        // The same two functions as in onCalcFields, applied to the raw fields rather than to
        // ATENCAO. A change to how the flag is worked out has to be made in both places, or the
        // red cells and the filtered list will disagree.
        return AtencaoExame(ValorExameNumerico(e.field(QStringLiteral("VALOR")).asString()),
                            e.field(QStringLiteral("MINIMO")).value(),
                            e.field(QStringLiteral("MAXIMO")).value()) == QLatin1String("V");
    };
    xExames = new db::DataSource(Exames, this);

    // When the tab is missing the form itself becomes the parent, so the pointers in d_ are still
    // valid for the other methods; the widgets are then simply not placed in a layout.
    QWidget* pagina = d_->TabExames ? d_->TabExames : this;
    d_->GraficoExames = new ui::SeriesChart(pagina);
    d_->GraficoExames->setObjectName(QStringLiteral("GraficoExames"));
    d_->GraficoExames->setMinimumHeight(220);
    auto* opcoes = new QHBoxLayout;
    auto* resultados = new QGroupBox(QStringLiteral(" Resultados dos Exames"), pagina);
    auto* lr = new QHBoxLayout(resultados);
    d_->RadioTodos = new QRadioButton(QStringLiteral("Todos"), resultados);
    d_->RadioTodos->setObjectName(QStringLiteral("RadioTodos"));
    d_->RadioTodos->setChecked(true);
    d_->RadioForaIntervalo = new QRadioButton(QStringLiteral("Fora do intervalo de referência"), resultados);
    d_->RadioForaIntervalo->setObjectName(QStringLiteral("RadioForaIntervalo"));
    lr->addWidget(d_->RadioTodos);
    lr->addWidget(d_->RadioForaIntervalo);
    opcoes->addWidget(resultados);
    d_->TipodeGrafico1 = new QComboBox(pagina);
    d_->TipodeGrafico1->setObjectName(QStringLiteral("TipodeGrafico1"));
    // MontaGraficoExames picks the drawing style by comparing these texts, not their positions.
    // The order may change freely, but a renamed entry falls through to a line with diamond
    // markers unless the comparisons are renamed too.
    d_->TipodeGrafico1->addItems({QStringLiteral("Pontos"), QStringLiteral("Linha Fina"), QStringLiteral("Linha"),
                              QStringLiteral("Barras")});
    opcoes->addWidget(d_->TipodeGrafico1);
    d_->BotaoDesmarcartudo = new QPushButton(QStringLiteral("Desmarcar Todos"), pagina);
    d_->BotaoDesmarcartudo->setObjectName(QStringLiteral("BotaoDesmarcartudo"));
    d_->BotaoMarcartudo = new QPushButton(QStringLiteral("Marcar Todos"), pagina);
    d_->BotaoMarcartudo->setObjectName(QStringLiteral("BotaoMarcartudo"));
    opcoes->addWidget(d_->BotaoDesmarcartudo);
    opcoes->addWidget(d_->BotaoMarcartudo);
    opcoes->addStretch(1);
    d_->ScrollExames = new QScrollArea(pagina);
    d_->ScrollExames->setObjectName(QStringLiteral("ScrollExames"));
    // This inner widget has no layout: AbreExames positions the check boxes by coordinates and
    // then resizes it, which is what gives the scroll area something to scroll.
    d_->ScrollExames->setWidget(new QWidget);
    d_->ScrollExames->setMinimumHeight(64);
    d_->DBGridExames = new ui::DBGrid(xExames, pagina);
    d_->DBGridExames->setObjectName(QStringLiteral("DBGridExames"));
    d_->DBGridExames->setEditingEnabled(false);
    AdicionaColunasEnf(*d_->DBGridExames, {{"ATENCAO", "", 24},  {"NOME", "Nome", 220}, {"DATA", "Data", 80}, {"HORA", "Hora", 50},
                   {"EXAME", "Exame", 150}, {"VALOR1", "Valor", 70}, {"MINIMO", "Min", 70}, {"MAXIMO", "Máx", 70}});
    d_->DBGridExames->setCellStyle([this](int linha, int coluna, ui::CellStyle& estilo) {
        // Rows count from 0, so the second, fourth and following even rows are striped. The text
        // is forced to black because the stripe is a light colour whatever the desktop's theme.
        if (linha % 2 == 1) {
            estilo.background = WS_UNIDADE::kListra;
            estilo.foreground = Qt::black;
        }
        // Column 0 is the flag because ATENCAO comes first in the column list above; moving it
        // there means changing this index. The red is set after the stripe and so replaces it on
        // odd rows.
        if (coluna != 0)
            return;
        // The flag's cell of a result out of its range warns in red.
        Exames->readDisplayRow(linha, [&] {
            // The field is read inside readDisplayRow so that it belongs to the row being painted,
            // not to the record the dataset is standing on.
            if (Exames->field(QStringLiteral("ATENCAO")).asString() == QLatin1String("V"))
                estilo.background = Qt::red;
        });
    });
    if (d_->TabExames) {
        // The cast is unchecked: the tab must already carry a QVBoxLayout, since addLayout and the
        // stretch factors need a box layout. The chart gets twice the stretch of the grid.
        auto* l = static_cast<QVBoxLayout*>(d_->TabExames->layout());
        l->addWidget(d_->GraficoExames, 2);
        l->addLayout(opcoes);
        l->addWidget(d_->ScrollExames);
        l->addWidget(d_->DBGridExames, 1);
    }
    // Choosing one radio button turns the other off, so both emit toggled. Acting only on the one
    // switched on gives one reload per choice instead of two. The connections come after the
    // initial setChecked and addItems, which therefore start no query while the page is still
    // being built.
    ui::connect(d_->RadioTodos, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MontaGraficoExames();
    });
    ui::connect(d_->RadioForaIntervalo, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MontaGraficoExames();
    });
    ui::connect(d_->TipodeGrafico1, &QComboBox::currentIndexChanged, this, [this] { MontaGraficoExames(); });
    ui::connect(d_->BotaoMarcartudo, &QPushButton::clicked, this, [this] { MarcarTodosExames(); });
    ui::connect(d_->BotaoDesmarcartudo, &QPushButton::clicked, this, [this] { DesmarcarTodosExames(); });
}

// Loads the attendance's results afresh and rebuilds one check box per exam, all ticked. It opens
// the dataset unrestricted to collect the names, then hands over to MontaGraficoExames, which
// reopens it with the ticks and the range filter applied. Ticks the user had removed are lost
// here.
void TCad_Enfermagem::AbreExames()
{
    // Deleting a box also takes it out of the scroll area's widget, but the list would keep
    // dangling pointers, hence the clear that follows.
    qDeleteAll(d_->CaixasExames);
    d_->CaixasExames.clear();
    Exames->close();
    // The range filter goes off even if its radio button is selected, because an exam with only
    // normal results must still get a box. MontaGraficoExames sets the filter again from the
    // button.
    Exames->setFiltered(false);
    // An earlier chart may have left a condition on the ticked exams here; without this reset,
    // exams unticked before would get no box at all.
    Exames->sql().setLine(WS_UNIDADE::LinhaCondicaoExames, QStringLiteral("WHERE (1=1)"));
    Exames->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    Exames->open();
    QWidget* conteudo = d_->ScrollExames->widget();
    QString anterior;
    bool primeiro = true;
    for (Exames->first(); !Exames->eof(); Exames->next()) {
        const QString exame = Exames->field(QStringLiteral("EXAME")).asString();
        // One box per name works because the SQL orders by EXAME, so equal names are adjacent. The
        // primeiro flag lets a blank exam name in the first row get its box, as anterior also
        // starts out empty.
        if (!primeiro && exame == anterior)
            continue;
        primeiro = false;
        anterior = exame;
        const int i = int(d_->CaixasExames.size());
        auto* caixa = new QCheckBox(exame, conteudo);
        caixa->setObjectName(QStringLiteral("Exame") + QString::number(i + 1));
        QFont f = caixa->font();
        f.setPointSize(8);
        caixa->setFont(f);
        // Five boxes to a row, 70 pixels apart, with rows 20 pixels apart. The eighth box has i =
        // 7: column 2 and row 1, so it sits at x = 144, y = 24.
        caixa->setGeometry(4 + (i % 5) * 70, 4 + (i / 5) * 20, 68, 18);
        // Ticked before the signal is connected, so building the boxes does not reload the chart
        // once per exam.
        caixa->setChecked(true);
        // Qt does not show a child added to a parent that is already visible, so each box has to
        // be shown explicitly.
        caixa->show();
        // The flag is tested when the box changes, which lets the two mark-all methods change
        // every box without a reload for each.
        ui::connect(caixa, &QCheckBox::toggled, this, [this] {
            if (!marcandoExames)
                MontaGraficoExames();
        });
        d_->CaixasExames << caixa;
    }
    // The row count is rounded up: 7 boxes give (7 + 4) / 5 = 2 rows and a height of 48; the width
    // is fixed at 354.
    conteudo->resize(4 + 5 * 70, 8 + int((d_->CaixasExames.size() + 4) / 5) * 20);
    Exames->first();
    if (!Exames->isEmpty())
        MontaGraficoExames();
}

// Ticks every box under marcandoExames, so their toggled signals are ignored, and then reloads
// once. The flag must be lowered again before returning, or later clicks on a box would do
// nothing.
void TCad_Enfermagem::MarcarTodosExames()
{
    marcandoExames = true;
    for (QCheckBox* c : d_->CaixasExames)
        c->setChecked(true);
    marcandoExames = false;
    MontaGraficoExames();
}

// Clears the chart directly instead of calling MontaGraficoExames, because there no ticked box
// means every exam and the chart would fill up again. The dataset is not reopened, so the grid
// keeps the rows it was showing.
void TCad_Enfermagem::DesmarcarTodosExames()
{
    marcandoExames = true;
    for (QCheckBox* c : d_->CaixasExames)
        c->setChecked(false);
    marcandoExames = false;
    d_->GraficoExames->clear();
}

// Reopens Exames restricted to the ticked boxes and to the selected radio button, which also
// refreshes the grid, then turns the rows into one chart series per exam. The chart is cleared
// first, so every early return leaves it blank.
void TCad_Enfermagem::MontaGraficoExames()
{
    using Kind = ui::SeriesChart::Kind;
    using Marker = ui::SeriesChart::Marker;
    d_->GraficoExames->clear();
    Exames->close();
    // The ticked exams, each name a parameter; none ticked shows every exam.
    QStringList alternativas;
    QVariantMap nomes;
    for (QCheckBox* c : d_->CaixasExames)
        if (c->isChecked()) {
            // The map's size supplies the next number, so the parameter names never repeat. With
            // two boxes ticked the line becomes WHERE ((EXAME = :EXAME0) OR (EXAME = :EXAME1)).
            const QString p = QStringLiteral("EXAME") + QString::number(nomes.size());
            alternativas << QStringLiteral("(EXAME = :") + p + QLatin1Char(')');
            // The box's caption is the search value, so it must remain exactly the exam name from
            // the database; a shortened or decorated caption would match no row.
            nomes.insert(p, c->text());
        }
    Exames->sql().setLine(WS_UNIDADE::LinhaCondicaoExames,
                          alternativas.isEmpty() ? QStringLiteral("WHERE (1=1)")
                                                 : QStringLiteral("WHERE (") + alternativas.join(QStringLiteral(" OR ")) +
                                                       QLatin1Char(')'));
    Exames->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        Exames->param(it.key()).setValue(it.value());
    Exames->setFiltered(d_->RadioForaIntervalo->isChecked());
    Exames->open();

    // The first and last day come from all the attendance's results, regardless of ticks and
    // filter, so they do not change as exams are switched on and off. With no results MIN and MAX
    // still return one row, of nulls, and both dates stay invalid.
    db::Statement q(*Exames->database(), Exames->transaction());
    q.setSql(QStringLiteral("SELECT MIN(DATA), MAX(DATA) FROM RESULTADOEXAMES(:CODIGOCPS)"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    q.execute();
    QDate primeiro, ultimo;
    if (q.next()) {
        primeiro = q.value(0).toDate();
        ultimo = q.value(1).toDate();
        q.close();
    }
    QList<ResultadoGrafico> linhas;
    // Only rows that pass the filter are visited. A row without a number is kept with an empty
    // value, so its exam and date still reach the function that arranges the series.
    for (Exames->first(); !Exames->eof(); Exames->next()) {
        const db::Field& v = Exames->field(QStringLiteral("VALOR1"));
        linhas.append({Exames->field(QStringLiteral("EXAME")).asString(), Exames->field(QStringLiteral("DATA")).asDate(),
                       v.isNull() ? std::nullopt : std::optional<double>(v.asFloat())});
    }
    Exames->first();
    // The leading :: is required: inside the class the plain name finds this method, which hides
    // the free function of the same name.
    const DiasGraficoExames g = ::MontaGraficoExames(linhas, primeiro, ultimo);
    if (g.dias.isEmpty() || g.series.isEmpty())
        return;
    const QString tipo = d_->TipodeGrafico1->currentText();
    const Kind kind = tipo == QLatin1String("Barras")   ? Kind::Bars
                      : tipo == QLatin1String("Pontos") ? Kind::Points
                                                        : Kind::Line;
    // Together with the kind above, Linha and Linha Fina are both lines and differ only in the
    // diamond markers; Pontos has markers, Barras has none.
    const Marker marker = tipo == QLatin1String("Linha Fina") || tipo == QLatin1String("Barras") ? Marker::None
                                                                                                  : Marker::Diamond;
    d_->GraficoExames->setCategories(g.dias);
    for (const SerieGraficoExame& s : g.series)
        d_->GraficoExames->addCategorySeries(s.exame, kind, s.valores, marker, true);
}

// Creates the requested-exams dataset, its calculated columns and the three inner tabs. Nothing is
// queried here: AbreLaudos opens the dataset when the page is shown, the inner tab changes or the
// search text changes.
void TCad_Enfermagem::CriaLaudos()
{
    LAUDOSLAB = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    LAUDOSLAB->setObjectName(QStringLiteral("LAUDOSLAB"));
    // The condition is on the patient, reached through CPS1, so exams of earlier attendances are
    // listed too. The LEFT JOINs keep items that have no professional or no report yet; a null
    // NUMLAUDO is how the status calculation below knows there is no report.
    LAUDOSLAB->sql().setLines({
        "SELECT I.INDICE, L.NUMLAUDO, I.DATA, I.HORA, L.ASSINATURA1, M.A_NOME AS NOMEPROFISSIONAL,",
        "S.A_NOME AS NOMEPROCEDIMENTO, C.CODIGOPLA, S.LAB, S.A_TIPO, I.MATCOLETA, I.CREMEBSOL,",
        "COALESCE(I.GRUPOSUS, '00') || I.CODIGOAMB AS CODIGOAMB, COALESCE(I.DHE, 'N') AS DHE, I.ESPECIALIDADE,",
        "I.MATERIAL, I.MNM, I.CID, I.CODIGOCPS2, I.STATUS_LAB, I.DATA1, L.LAUDADO",
        "FROM CPS2 I INNER JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOCPS2)",
        "INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = I.INDICE)",
        "WHERE C.CODIGOPAC = :CODIGOPAC",
        "AND S.A_TIPO IN ('E', 'Q', 'U', 'R')",
        "",
        "ORDER BY I.DATA DESC, I.HORA DESC",
    });
    LAUDOSLAB->addField(QStringLiteral("DATA"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    LAUDOSLAB->addField(QStringLiteral("HORA"), db::FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    LAUDOSLAB->addField(QStringLiteral("DATA1"), db::FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yyyy hh:nn");
    LAUDOSLAB->addField(QStringLiteral("RESULTADO"), db::FieldType::String, 200, db::FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("NomeStatus"), db::FieldType::String, 20, db::FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("DEPENDENCIA"), db::FieldType::String, 15, db::FieldKind::Calculated);
    // This runs a separate query for every record with a LAB code, so the cost of showing the list
    // grows with its rows. Items without a code skip the query and get no RESULTADO.
    LAUDOSLAB->onCalcFields = [](db::DataSet& l) {
        const QString mnemonico = l.field(QStringLiteral("LAB")).asString().trimmed();
        if (!mnemonico.isEmpty()) {
            db::Statement q(*l.database(), l.transaction());
            q.setSql(QStringLiteral("SELECT VALOR FROM CPSLAUDOVAR WHERE CPS = :CPS AND MNM = :MNM ORDER BY INDICE"));
            q.param(QStringLiteral("CPS")).setValue(l.field(QStringLiteral("CODIGOCPS2")).value());
            q.param(QStringLiteral("MNM")).setValue(mnemonico);
            q.execute();
            QStringList valores;
            while (q.next())
                valores << q.value(0).toString().trimmed();
            // Several values of one code are shown together in INDICE order: 12 and 14 become "12,
            // 14". The cut at 200 matches the size the field was declared with and must change
            // along with it.
            l.field(QStringLiteral("RESULTADO")).setValue(valores.join(QStringLiteral(", ")).left(200));
        }
        l.field(QStringLiteral("DEPENDENCIA")).setValue(DependenciaLaudo(l.field(QStringLiteral("CODIGOPLA")).asInteger()));
        l.field(QStringLiteral("NomeStatus"))
            .setValue(NomeStatusExameEnf(l.field(QStringLiteral("A_TIPO")).asString().trimmed(),
                                         !l.field(QStringLiteral("NUMLAUDO")).isNull(),
                                         l.field(QStringLiteral("ASSINATURA1")).asString(),
                                         l.field(QStringLiteral("STATUS_LAB")).asString(),
                                         !l.field(QStringLiteral("LAUDADO")).asString().trimmed().isEmpty()));
    };
    xLAUDOSLAB = new db::DataSource(LAUDOSLAB, this);

    QWidget* pagina = d_->tsLaudo ? d_->tsLaudo : this;
    d_->PageControlLaudos = new QTabWidget(pagina);
    d_->PageControlLaudos->setObjectName(QStringLiteral("PageControlLaudos"));
    // Gives each tab page its own QVBoxLayout; the code below relies on that when it calls
    // layout() and casts the result.
    auto pagina2 = [this](const char* nome, const QString& legenda) {
        auto* p = new QWidget(d_->PageControlLaudos);
        p->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(p);
        d_->PageControlLaudos->addTab(p, legenda);
        return p;
    };
    d_->TabResultados = pagina2("TabResultados", QStringLiteral("Resultados"));
    d_->TabTabulados = pagina2("TabTabulados", QStringLiteral("Resultados Tabulados"));
    d_->TabDesktop = pagina2("TabDesktop", QStringLiteral("Desktop"));
    auto* pesquisa = new QHBoxLayout;
    d_->wPesqExame = new QLineEdit(d_->TabResultados);
    d_->wPesqExame->setObjectName(QStringLiteral("wPesqExame"));
    d_->SpeedButton12 = new QPushButton(QStringLiteral("Exibir laudo"), d_->TabResultados);
    d_->SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    pesquisa->addWidget(d_->SpeedButton12);
    pesquisa->addWidget(d_->wPesqExame, 1);
    static_cast<QVBoxLayout*>(d_->TabResultados->layout())->addLayout(pesquisa);
    d_->DBGridExamesSolicitados = new ui::DBGrid(xLAUDOSLAB, d_->TabResultados);
    d_->DBGridExamesSolicitados->setObjectName(QStringLiteral("DBGridExamesSolicitados"));
    d_->DBGridExamesSolicitados->setEditingEnabled(false);
    AdicionaColunasEnf(*d_->DBGridExamesSolicitados, {{"CODIGOCPS2", "Atendimento", 70}, {"DEPENDENCIA", "Local", 90}, {"A_TIPO", "Tipo", 35},
                   {"DATA1", "Coleta", 110},         {"DATA", "Data", 75},          {"HORA", "Hora", 45},
                   {"CODIGOAMB", "Código", 90},      {"LAB", "MnM", 50},            {"NOMEPROCEDIMENTO", "Procedimento", 220},
                   {"NomeStatus", "Status", 110},    {"RESULTADO", "Resultado", 200}, {"NOMEPROFISSIONAL", "Profissional", 180},
                   {"ASSINATURA1", "Assinado", 90}});
    d_->TabResultados->layout()->addWidget(d_->DBGridExamesSolicitados);
    d_->GridTabulados = new QTableWidget(d_->TabTabulados);
    d_->GridTabulados->setObjectName(QStringLiteral("GridTabulados"));
    d_->GridTabulados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d_->TabTabulados->layout()->addWidget(d_->GridTabulados);
    // No pointer to the board is kept: AbreLaudos finds it by type among the children of
    // TabDesktop, so it has to stay inside that page.
    d_->TabDesktop->layout()->addWidget(LaudosQuadro::Cria(d_->TabDesktop));
    if (d_->tsLaudo)
        d_->tsLaudo->layout()->addWidget(d_->PageControlLaudos);

    // Connected after the tabs exist, because adding the first one already changes the current
    // page and would call AbreLaudos before the search box was created.
    ui::connect(d_->PageControlLaudos, &QTabWidget::currentChanged, this, [this] { AbreLaudos(); });
    ui::connect(d_->wPesqExame, &QLineEdit::textChanged, this, [this] { AbreLaudos(); });
    ui::connect(d_->SpeedButton12, &QPushButton::clicked, this, [this] { ExibeLaudoExame(); });
}

// Reopens the patient's exam list with the current search text, then refreshes the visible inner
// tab if it has content of its own. Hidden tabs are not refreshed, since switching to one comes
// back through here.
void TCad_Enfermagem::AbreLaudos()
{
    LAUDOSLAB->close();
    const QString texto = d_->wPesqExame->text();
    // The condition and its NOME parameter have to come and go together, so the same test on the
    // text guards both. An empty search blanks the line again.
    LAUDOSLAB->sql().setLine(WS_UNIDADE::LinhaPesquisaLaudos,
                             texto.isEmpty() ? QString() : QStringLiteral("AND S.A_NOME LIKE :NOME"));
    // Without an open attendance the patient number is 0 and the query still runs with it, which
    // replaces the previous patient's list.
    const int paciente = dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                             ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : 0;
    LAUDOSLAB->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    // The text is matched anywhere in the procedure name: "hemo" searches for %hemo%. A % or _
    // typed by the user also acts as a wildcard.
    if (!texto.isEmpty())
        LAUDOSLAB->param(QStringLiteral("NOME")).setValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    LAUDOSLAB->open();
    if (d_->PageControlLaudos->currentWidget() == d_->TabTabulados)
        MontaResultadosTabulados();
    if (d_->PageControlLaudos->currentWidget() == d_->TabDesktop)
        if (auto* quadro = d_->TabDesktop->findChild<LaudosQuadro*>())
            quadro->LoadLaudo(QString::number(paciente));
}

// Fills the grid with one row per exam variable and one column per date. It borrows the connection
// of LAUDOSLAB but not its rows: the table covers the current attendance, while the list on the
// first tab covers the whole patient.
void TCad_Enfermagem::MontaResultadosTabulados()
{
    const TabelaResultados t = TabelaResultadosDoAtendimento(*LAUDOSLAB->database(), LAUDOSLAB->transaction(), CodigoCPS());
    // This clear also drops the header texts, which is why they are set again below. The extra
    // column holds the exam name, so three dates make four columns.
    d_->GridTabulados->clear();
    d_->GridTabulados->setColumnCount(int(t.datas.size()) + 1);
    d_->GridTabulados->setRowCount(int(t.linhas.size()));
    QStringList titulos{QStringLiteral("Exame")};
    for (const QDate& dia : t.datas)
        titulos << dia.toString(QStringLiteral("dd/MM/yyyy"));
    d_->GridTabulados->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < t.linhas.size(); ++i) {
        const LinhaTabelaResultados& l = t.linhas.at(i);
        d_->GridTabulados->setItem(i, 0, new QTableWidgetItem(l.exame + QStringLiteral(" - ") + l.variavel));
        // Dates are shifted one column to the right, past the name. A variable with no result on a
        // date gives an empty text and therefore a blank cell.
        for (int j = 0; j < t.datas.size(); ++j)
            d_->GridTabulados->setItem(i, j + 1, new QTableWidgetItem(l.valores.value(t.datas.at(j))));
    }
}

// Opens the report of the selected exam in the web address configured for reports. Image reports
// are tried first and handled elsewhere; what is left is opened by attendance number and
// collection date.
void TCad_Enfermagem::ExibeLaudoExame()
{
    const QString base = EnderecoBaseLaudos();
    db::DataSet& l = *LAUDOSLAB;
    // The order of these tests matters: AbreLaudoDeImagemDaLista is reached only with an address
    // and a current record, and when it returns true there is nothing more to open.
    if (base.isEmpty() || !l.active() || l.isEmpty() || AbreLaudoDeImagemDaLista(l, base))
        return;
    const qint64 chave = l.field(QStringLiteral("CODIGOCPS2")).asLargeInt();
    // DATA1 is the column headed Coleta. Its date goes into the address below, so an exam without
    // one stops here with a message.
    if (l.field(QStringLiteral("DATA1")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Exame ainda não Realizado"));
        return;
    }
    AbreEnderecoLaudo(EnderecoLaudo(base, QStringLiteral("L"), chave, l.field(QStringLiteral("DATA1")).asDate(), std::nullopt));
}
