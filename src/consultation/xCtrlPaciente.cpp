/*
 * Builds a tabbed frame over a few datasets and keeps grids and charts in step with the attendance
 * number in CODCPS. The constructor creates the datasets, then the widgets bound to them; LoadCPS
 * then sets the attendance and fills the type boxes, and the chart and grid handlers read both.
 * Filtering and sorting the measurements work by rewriting numbered lines of one SQL text and
 * reopening it. The chart page shows either the type charts or the fluid balance, and whether
 * BalHidrico is open decides which.
 */
#include "consultation/xCtrlPaciente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SeriesChart.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

// The columns a title click may order by: the grid's column and the column it sorts.
struct ColunaOrdem {
    const char* campo;
    const char* coluna;
};
// NomeTipo is a lookup field with no column in the table, so its title sorts by TIPO, the stored
// text behind it. A grid column missing from this list cannot be sorted.
constexpr ColunaOrdem kOrdens[] = {
    {"DATAHORA", "DATAHORA"}, {"NomeTipo", "TIPO"}, {"TIPO", "TIPO"}, {"VALOR", "VALOR"}, {"OBSERVACAO", "OBSERVACAO"},
};

// Matches without regard to case and returns null for a field outside kOrdens, which the caller
// takes as "ignore the click". The returned text is one of the constants above, so it can be
// joined into the SQL as it is.
const char* colunaDaOrdem(const QString& campo)
{
    for (const ColunaOrdem& o : kOrdens)
        if (campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            return o.coluna;
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

TfrCtrlPaciente::TfrCtrlPaciente(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    setObjectName(QStringLiteral("frCtrlPaciente"));
    // The datasets come first because criaTela hands xCPSCONTROLEPAC and xCONTROLEPAC to the grids
    // it creates.
    criaDataSets();
    criaTela();
}

TfrCtrlPaciente::~TfrCtrlPaciente() = default;

void TfrCtrlPaciente::criaDataSets()
{
    // The position of each SQL line matters: 0 is the select, 1 an empty place for the type
    // filter, 2 the main order and 3 the second order key. ComboBox3Click and DbGrid2TitleClick
    // replace lines by these numbers, so adding or removing a line here means changing both.
    CPSCONTROLEPAC = DataSetFatura(dados_, this, "CPSCONTROLEPAC",
                                   {"select * from cpscontrolepac where (codigocps = :codigocps)", "",
                                    "order by tipo asc", ", datahora desc"});
    CPSCONTROLEPAC->setUpdateTable(QStringLiteral("CPSCONTROLEPAC"), QStringLiteral("INDICE"));
    // INDICE is the row's key and is tied to a generator; neither the grid nor the import gives it
    // a value.
    CPSCONTROLEPAC->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSCONTROLEPAC"));
    dados_.RegistraChave(*CPSCONTROLEPAC, QStringLiteral("INDICE"));
    CONTROLEPAC = DataSetFatura(dados_, this, "CONTROLEPAC", {"select * from controlepac", "order by descricao"});
    CONTROLEPAC->setUpdateTable(QStringLiteral("CONTROLEPAC"), QStringLiteral("DESCRICAO"));
    dados_.RegistraChave(*CONTROLEPAC, QStringLiteral("DESCRICAO"));
    {
        using enum db::FieldType;
        // Of the three required measurement fields, afterInsert fills only DATAHORA; TIPO and
        // VALOR must come from the user or the import. ARQUIVO holds the name of the imported
        // file, which the import looks up to refuse the same file twice for one attendance. It has
        // no grid column.
        dados::declaraCampos(*CPSCONTROLEPAC, {
            {"INDICE", Integer},
            {"CODIGOCPS", Integer},
            {"DATAHORA", DateTime, 0, dados::Obrigatorio},
            {"TIPO", String, 25, dados::Obrigatorio},
            {"VALOR", Float, 0, dados::Obrigatorio},
            {"OBSERVACAO", String, 200},
            {"ARQUIVO", String, 30},
            {"NomeTipo", String, 50, dados::DePesquisa},
        });
        dados::declaraCampos(*CONTROLEPAC, {
            {"DESCRICAO", String, 50, dados::Obrigatorio},
            {"RESUMO", String, 10},
        });
    }
    // TIPO stores the type's description itself, not a number, so DESCRICAO serves both as the key
    // to match and as the text to show.
    dados::ligaPesquisa(*CPSCONTROLEPAC, "NomeTipo", *CONTROLEPAC, "DESCRICAO", "TIPO", "DESCRICAO");
    db::Field& dh = CPSCONTROLEPAC->field(QStringLiteral("DATAHORA"));
    dh.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    dh.editMask = QStringLiteral("!99/99/0000 00:00;1;_");
    CPSCONTROLEPAC->field(QStringLiteral("NomeTipo")).displayLabel = QStringLiteral("Tipo");

    // A new row takes its attendance from the parameter the query was opened with, so it belongs
    // to the rows on screen. The import relies on this: it never sets CODIGOCPS itself, but it
    // does replace the current time with the monitor's.
    CPSCONTROLEPAC->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).setValue(ds.param(QStringLiteral("codigocps")).value());
        ds.field(QStringLiteral("DATAHORA")).setValue(QDateTime::currentDateTime());
    };
    // Changes to measurements and to types end in the same TDados handler, which receives the
    // dataset that changed. Imported rows are posted one by one and so pass through it too.
    for (db::DataSet* ds : {CPSCONTROLEPAC, CONTROLEPAC}) {
        ds->afterPost = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
        ds->afterDelete = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
    }
    xCPSCONTROLEPAC = FonteNomeada(CPSCONTROLEPAC, this, "xCPSCONTROLEPAC");
    xCONTROLEPAC = FonteNomeada(CONTROLEPAC, this, "xCONTROLEPAC");

    // Two datasets share this text so that each chart can hold its own type at the same time.
    // Ascending time puts the oldest bar first, whereas the grid opens with the latest measurement
    // of each type on top.
    const QStringList grafico = {"select datahora,valor from cpscontrolepac",
                                 "where codigocps = :codigocps and tipo = :tipo", "order by datahora"};
    Grafico = DataSetFatura(dados_, this, "Grafico", grafico);
    Grafico1 = DataSetFatura(dados_, this, "Grafico1", grafico);
    // The procedure gives its rows in date-time order and, within a moment, inputs, outputs
    // and balance in that order; a sort here would shuffle the three.
    BalHidrico = DataSetFatura(dados_, this, "BalHidrico", {"select * from balanco_hidrico(:codigocps,:flag)"});
}

void TfrCtrlPaciente::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    BitBtn1 = new QPushButton(QStringLiteral("Importar Monitorizações"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setToolTip(QStringLiteral("Filtra Tipo."));
    ComboBox3->setAccessibleName(QStringLiteral("Filtra Tipo"));
    topo->addWidget(BitBtn1);
    topo->addWidget(ComboBox3);
    topo->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    raiz->addWidget(PageControl1);
    // Each page gets a QVBoxLayout here, which the later calls to layout() and the cast on
    // TabGrafico depend on. The page is created without a parent because addTab takes it over.
    const auto pagina = [this](const char* nome, const QString& legenda) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(w);
        PageControl1->addTab(w, legenda);
        return w;
    };
    TabDados = pagina("TabDados", QStringLiteral("Dados"));
    TabGrafico = pagina("TabGrafico", QStringLiteral("Gráfico"));
    TabTipos = pagina("TabTipos", QStringLiteral("Tipos"));

    DbGrid2 = new ui::DBGrid(xCPSCONTROLEPAC, TabDados);
    DbGrid2->setObjectName(QStringLiteral("DbGrid2"));
    DbGrid2->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"));
    DbGrid2->addColumn(QStringLiteral("NomeTipo"), QStringLiteral("Tipo"));
    DbGrid2->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    DbGrid2->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    DbGrid2->setEditingEnabled(true);
    PintaLinhaGrid(*DbGrid2);
    TabDados->layout()->addWidget(DbGrid2);
    connect(DbGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, ui::guard([this](int secao) {
                const auto& colunas = DbGrid2->columns();
                // The clicked section number is used as an index into the grid's columns, so it is
                // checked against their count first.
                if (secao >= 0 && secao < int(colunas.size()))
                    DbGrid2TitleClick(colunas.at(secao)->fieldName);
            }));

    Panel1 = new QFrame(TabGrafico);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Mais um gráfico."), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = new QLabel(QStringLiteral("Tipo"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Matches the unticked CheckBox1; from here on CheckBox1Click keeps the label and the second
    // box in step with it.
    Label2->setEnabled(false);
    ComboBox2->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Balanço Hídrico"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, CheckBox1, Label2, ComboBox2, Button2})
        painel->addWidget(w);
    painel->addStretch();
    TabGrafico->layout()->addWidget(Panel1);
    auto* graficos = new QHBoxLayout;
    // The stretch of 1 gives the charts the height that Panel1 leaves free.
    static_cast<QVBoxLayout*>(TabGrafico->layout())->addLayout(graficos, 1);
    DBChart1 = new ui::SeriesChart(TabGrafico);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart2 = new ui::SeriesChart(TabGrafico);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    DBChart3 = new ui::SeriesChart(TabGrafico);
    DBChart3->setObjectName(QStringLiteral("DBChart3"));
    DBChart3->setTitle(QStringLiteral("Balanço Hidrico"));
    for (ui::SeriesChart* g : {DBChart1, DBChart2, DBChart3})
        graficos->addWidget(g);
    // The same state mostraGraficos would give with the balance closed and CheckBox1 unticked:
    // only the first chart is visible.
    DBChart2->setVisible(false);
    DBChart3->setVisible(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ultima12horas1 = PopupMenu1->addAction(QStringLiteral("Última 12 horas."));
    Ultima12horas1->setObjectName(QStringLiteral("Ultima12horas1"));
    TotaldoInternamento1 = PopupMenu1->addAction(QStringLiteral("Total do Internamento."));
    TotaldoInternamento1->setObjectName(QStringLiteral("TotaldoInternamento1"));

    DbGrid1 = new ui::DBGrid(xCONTROLEPAC, TabTipos);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    DbGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    DbGrid1->addColumn(QStringLiteral("RESUMO"), QStringLiteral("Resumo"));
    DbGrid1->setEditingEnabled(true);
    PintaLinhaGrid(*DbGrid1);
    TabTipos->layout()->addWidget(DbGrid1);

    ui::connect(BitBtn1, &QPushButton::clicked, this, &TfrCtrlPaciente::BitBtn1Click);
    // The signal activated comes only from a user's choice, so LoadCPS can clear and refill the
    // boxes without running a query for each change. It also comes when the item already shown is
    // picked again, which lets the user chart the first type in the list.
    connect(ComboBox1, &QComboBox::activated, this, ui::guard([this] { ComboBox1Click(); }));
    connect(ComboBox2, &QComboBox::activated, this, ui::guard([this] { ComboBox2Click(); }));
    connect(ComboBox3, &QComboBox::activated, this, ui::guard([this] { ComboBox3Click(); }));
    ui::connect(CheckBox1, &QCheckBox::clicked, this, &TfrCtrlPaciente::CheckBox1Click);
    ui::connect(Button2, &QPushButton::clicked, this, &TfrCtrlPaciente::Button2Click);
    ui::connect(Ultima12horas1, &QAction::triggered, this, &TfrCtrlPaciente::Ultima12horas1Click);
    ui::connect(TotaldoInternamento1, &QAction::triggered, this, &TfrCtrlPaciente::TotaldoInternamento1Click);
    // The import and the type filter belong to the data page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        const bool dadosAtivos = PageControl1->currentWidget() == TabDados;
        BitBtn1->setVisible(dadosAtivos);
        ComboBox3->setVisible(dadosAtivos);
    });
}

bool TfrCtrlPaciente::event(QEvent* e)
{
    // The colours are applied again whenever the mouse enters or the frame gets focus. The event
    // still goes on to QWidget, which does its own handling of it.
    if (e->type() == QEvent::Enter || e->type() == QEvent::FocusIn)
        ui::guarded([this] { FrameEnter(); });
    return QWidget::event(e);
}

void TfrCtrlPaciente::FrameEnter()
{
    const QString titulo = QStringLiteral("QHeaderView::section { background-color: %1; }").arg(dados_.CorDBGridTit.name());
    DbGrid1->setStyleSheet(titulo);
    DbGrid2->setStyleSheet(titulo);
    // Without this flag a plain child widget does not paint the Window colour set in its palette
    // below.
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, dados_.CorDBGrid);
    Panel1->setPalette(p);
}

void TfrCtrlPaciente::LoadCPS(double CPS)
{
    // The number arrives as a double and is rounded rather than cut: 1233.9999 becomes 1234, where
    // a plain cast would give 1233.
    CODCPS = int(std::llround(CPS));
    CPSCONTROLEPAC->close();
    CPSCONTROLEPAC->param(QStringLiteral("codigocps")).setValue(CODCPS);
    CPSCONTROLEPAC->open();
    CONTROLEPAC->close();
    CONTROLEPAC->open();
    QStringList tipos;
    for (CONTROLEPAC->first(); !CONTROLEPAC->eof(); CONTROLEPAC->next())
        tipos << CONTROLEPAC->field(QStringLiteral("DESCRICAO")).asString();
    // DbGrid1 shows this same dataset, and the loop has left it past the last row.
    CONTROLEPAC->first();
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
        c->clear();
    ComboBox1->addItems(tipos);
    ComboBox2->addItems(tipos);
    ComboBox3->addItem(QStringLiteral("Todos"));
    ComboBox3->addItems(tipos);
}

// The last step of both the filter and the sort: the SQL has just been changed, so the attendance
// is set again before opening.
void TfrCtrlPaciente::reabreMedicoes()
{
    CPSCONTROLEPAC->close();
    CPSCONTROLEPAC->param(QStringLiteral("codigocps")).setValue(CODCPS);
    CPSCONTROLEPAC->open();
}

void TfrCtrlPaciente::ComboBox3Click()
{
    const QString tipo = ComboBox3->currentText();
    const int cps = CODCPS;
    CPSCONTROLEPAC->close();
    db::SqlText& sql = CPSCONTROLEPAC->sql();
    if (ComboBox3->currentIndex() <= 0) {
        sql.setLine(1, QStringLiteral("and (tipo <> '')"));
    } else {
        sql.setLine(1, QStringLiteral("and (tipo = :tipo)"));
        CPSCONTROLEPAC->param(QStringLiteral("tipo")).setValue(tipo);
    }
    sql.setLine(2, QStringLiteral("order by datahora asc"));
    sql.setLine(3, QStringLiteral(", datahora desc"));
    // Forgets the clicked title, so the next title click starts ascending again.
    ordemCampo_.clear();
    CODCPS = cps;
    reabreMedicoes();
}

void TfrCtrlPaciente::DbGrid2TitleClick(const QString& campo)
{
    const char* coluna = WS_UNIDADE::colunaDaOrdem(campo);
    if (!coluna)
        return;
    // Each title click turns the direction, starting ascending.
    ordemAscendente_ = !ordemAscendente_ || ordemCampo_.isEmpty();
    ordemCampo_ = campo;
    const QString filtro = CPSCONTROLEPAC->sql().count() > 1 ? CPSCONTROLEPAC->sql().line(1) : QString();
    // The chosen type is read before the SQL text changes and put back afterwards, so that the
    // reopened query still has a value for :tipo.
    const QVariant tipo = filtro.contains(QLatin1String(":tipo")) ? CPSCONTROLEPAC->param(QStringLiteral("tipo")).value()
                                                                   : QVariant();
    CPSCONTROLEPAC->close();
    CPSCONTROLEPAC->sql().setLine(2, QStringLiteral("ORDER BY CPSCONTROLEPAC.") + QLatin1String(coluna) +
                                         (ordemAscendente_ ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    // Rows equal in the first key, such as those of one type, come latest first.
    CPSCONTROLEPAC->sql().setLine(3, QStringLiteral(", DATAHORA DESC"));
    if (tipo.isValid())
        CPSCONTROLEPAC->param(QStringLiteral("tipo")).setValue(tipo);
    reabreMedicoes();
}

// ---------------------------------------------------------------- charts

void TfrCtrlPaciente::desenha(ui::SeriesChart& grafico, db::DataSet& ds, const QString& titulo)
{
    // Cleared before the check, so a closed dataset leaves an empty chart with the new title and
    // not the previous bars.
    grafico.clear();
    grafico.setTitle(titulo);
    if (!ds.active())
        return;
    // Labels and values are filled in the same pass, so position n in one belongs to position n in
    // the other. The dataset must supply DATAHORA and VALOR, which is how the balance rows can be
    // drawn by the same code.
    QStringList rotulos;
    QList<double> valores;
    for (ds.first(); !ds.eof(); ds.next()) {
        rotulos << util::formatDateTimePattern(QStringLiteral("dd/mm/yyyy hh:nn"),
                                               ds.field(QStringLiteral("DATAHORA")).asDateTime());
        valores << ds.field(QStringLiteral("VALOR")).asFloat();
    }
    grafico.setCategories(rotulos);
    if (!valores.isEmpty())
        grafico.addCategorySeries(titulo, ui::SeriesChart::Kind::Bars, valores);
}

void TfrCtrlPaciente::abreGrafico(db::DataSet& ds, QComboBox* tipo, ui::SeriesChart& grafico)
{
    // A type chart brings the type charts back in place of the balance.
    BalHidrico->close();
    ds.close();
    ds.param(QStringLiteral("codigocps")).setValue(CODCPS);
    ds.param(QStringLiteral("tipo")).setValue(tipo->currentText());
    ds.open();
    desenha(grafico, ds, tipo->currentText());
    mostraGraficos();
}

// The one place that switches the three charts after start-up. It looks at whether BalHidrico is
// open, so callers must open or close that dataset before calling it.
void TfrCtrlPaciente::mostraGraficos()
{
    const bool balanco = BalHidrico->active();
    DBChart3->setVisible(balanco);
    DBChart1->setVisible(!balanco);
    DBChart2->setVisible(!balanco && CheckBox1->isChecked());
}

void TfrCtrlPaciente::ComboBox1Click()
{
    abreGrafico(*Grafico, ComboBox1, *DBChart1);
}

void TfrCtrlPaciente::ComboBox2Click()
{
    abreGrafico(*Grafico1, ComboBox2, *DBChart2);
}

void TfrCtrlPaciente::CheckBox1Click()
{
    const bool marcado = CheckBox1->isChecked();
    ComboBox2->setEnabled(marcado);
    Label2->setEnabled(marcado);
    // Unticking discards the second chart's data. Ticking the box opens nothing: the chart stays
    // empty until a type is picked in ComboBox2, and stays hidden while the balance is shown.
    if (!marcado) {
        Grafico1->close();
        DBChart2->clear();
    }
    mostraGraficos();
}

void TfrCtrlPaciente::Button2Click()
{
    // popup takes screen coordinates, not positions inside the frame, and returns at once; the
    // choice arrives later through the two menu actions.
    PopupMenu1->popup(QPoint(1200, 230));
}

// The flag goes unchanged to the balanco_hidrico procedure, which selects the period: "2" for the
// last 12 hours, "1" for the whole stay. Opening BalHidrico is also what makes mostraGraficos
// replace the type charts with DBChart3, until abreGrafico closes it again.
void TfrCtrlPaciente::abreBalanco(const QString& flag)
{
    Grafico->close();
    Grafico1->close();
    BalHidrico->close();
    BalHidrico->param(QStringLiteral("codigocps")).setValue(CODCPS);
    BalHidrico->param(QStringLiteral("flag")).setValue(flag);
    BalHidrico->open();
    desenha(*DBChart3, *BalHidrico, QStringLiteral("Balanço Hidrico"));
    mostraGraficos();
}

void TfrCtrlPaciente::Ultima12horas1Click()
{
    abreBalanco(QStringLiteral("2"));
}

void TfrCtrlPaciente::TotaldoInternamento1Click()
{
    abreBalanco(QStringLiteral("1"));
}
