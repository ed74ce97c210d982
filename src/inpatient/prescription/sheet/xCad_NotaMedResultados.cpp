// The patient's exam results (LAUDOSLAB with its result, status and location texts) and
// the vital-signs chart of the header's attendance.
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xNomeTipoAtendimento.h"
#include "data/xLaudosQuadro.h"
#include "data/xNomeStatusExame.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xGraficoSinais.h"
#include "inpatient/prescription/xResultadosLab.h"
#include "inpatient/prescription/xTabelaResultados.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SeriesChart.h"
#include "platform/util/Currency.h"

// Both arguments that vary by screen are fixed here: the last exam flag is always false and the
// variant is the prescription's, so the grids take their status wording from the shared NomeStatus
// rules.
QString NomeStatusLaudo(const QString& tipo, bool temLaudo, const QString& assinatura, const QString& statusLab)
{
    return NomeStatus({tipo, temLaudo, assinatura, statusLab, false}, VarianteStatusExame::ResultadosPrescricao);
}

QString DependenciaLaudo(int codigopla)
{
    return NomeTipoAtendimento(codigopla);
}

// Returns the lab values of one attendance, grouped by trimmed MNM code. The reference points into
// valoresLaudo_, which the next opening of LAUDOSLAB clears, so use it at once or copy from it, as
// the calculated fields do.
const QHash<QString, QStringList>& TCad_NotaMed::ValoresLaudoDoAtendimento(qint64 codigocps)
{
    // Read once per attendance and load: the rows of one attendance share its values.
    auto it = d_->valoresLaudo_.find(codigocps);
    if (it != d_->valoresLaudo_.end())
        return *it;
    // The entry is created before the rows are read, so an attendance without any values is
    // remembered as empty and is not queried again for its other exams.
    QHash<QString, QStringList>& valores = d_->valoresLaudo_[codigocps];
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // The order by INDICE matters because values under one MNM are appended to the same list. Rows
    // X=1 and X=2 become the list 1, 2, which the grid shows as "1, 2".
    q.setSql(QStringLiteral("SELECT V.MNM, V.VALOR FROM CPSLAUDOVAR V WHERE V.CPS = :CPS ORDER BY V.INDICE"));
    q.param(QStringLiteral("CPS")).setValue(codigocps);
    q.execute();
    while (q.next())
        valores[q.value(0).toString().trimmed()] << q.value(1).toString().trimmed();
    return valores;
}

// Builds the result pages, both grids and the chart page once. PageControlExames, TabResultados
// and TabGrafico must exist already, since the new widgets are placed inside them. No data is read
// here: LAUDOSLAB is opened by the tab handlers.
void TCad_NotaMed::CriaResultados()
{
    const TDados::Conexoes& c = dados_.conexoes();
    LAUDOSLAB = new db::DataSet(c.Fatura, c.TransFatura, this);
    LAUDOSLAB->setObjectName(QStringLiteral("LAUDOSLAB"));
    // Every row is already distinct: its item and report keys are unique and the other
    // joins are on primary keys, so no DISTINCT (which made the engine sort every wide row
    // twice). The long names are read after the sort, for the rows fetched only. The
    // search replaces line 9 (the WHERE).
    LAUDOSLAB->sql().setLines({
        "SELECT C2.INDICE, L.INDICE AS NUMLAUDO, C2.DATA, C2.HORA, COALESCE(S.GRUPOSUS, '00') || COALESCE(C2.CODIGOAMB, '') AS CODIGOAMB,",
        "  (SELECT SN.A_NOME FROM SERVICOS SN WHERE SN.CODIGOSERV = C2.CODIGOSERV) AS NOMEPROCEDIMENTO,",
        "  (SELECT MN.A_NOME FROM MEDICOS MN WHERE MN.A_MEDICOS = C2.A_MEDICOS) AS NOMEPROFISSIONAL,"
        " S.LAB, S.A_TIPO, C2.MATCOLETA, C2.CREMEBSOL, COALESCE(C2.DHE, 'N') AS DHE,",
        "  C2.ESPECIALIDADE, C2.MATERIAL, C2.MNM, C2.CID, L.ASSINATURA1, C2.CODIGOCPS2, C2.STATUS_LAB, C1.CODIGOPLA,",
        "  C2.DATA1, L.CODIGOCPS2 AS LAUDADO",
        "FROM CPS2 C2 INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = C2.CODIGOCPS2)",
        "INNER JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = C2.A_MEDICOS)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = C2.INDICE)",
        "WHERE C1.CODIGOPAC = :CODIGOPAC AND S.A_TIPO IN ('E', 'Q', 'U', 'R')",
        "ORDER BY C2.DATA DESC, C2.HORA DESC",
    });
    // The three calculated fields are absent from the SELECT and are filled row by row in
    // onCalcFields. The size of 200 must agree with the cut made there.
    LAUDOSLAB->addField(QStringLiteral("RESULTADO"), db::FieldType::String, 200, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Resultado");
    LAUDOSLAB->addField(QStringLiteral("NomeStatus"), db::FieldType::String, 20, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Status");
    LAUDOSLAB->addField(QStringLiteral("Dependencia"), db::FieldType::String, 15, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Local");
    // Binding the patient at opening time means that a close and open is enough to follow a change
    // of patient. With no patient loaded the parameter is bound to 0 instead of being left unset.
    LAUDOSLAB->beforeOpen = [this](db::DataSet& d) {
        db::DataSet& pac = *dados_.Paciente;
        const QVariant paciente = pac.active() && !pac.isEmpty() ? pac.field(QStringLiteral("CODIGOPAC")).value() : QVariant(0);
        d.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        // The values belong to one load of the data set. Without this, a reopened grid would show
        // results cached before the reload.
        d_->valoresLaudo_.clear();
    };
    // A report exists when NUMLAUDO is not null: it comes from the LEFT JOIN on CPSLAUDO2, so an
    // exam without a report still has its row, with the report columns null.
    LAUDOSLAB->onCalcFields = [this](db::DataSet& d) {
        d.field(QStringLiteral("NomeStatus"))
            .setValue(NomeStatusLaudo(d.field(QStringLiteral("A_TIPO")).asString().trimmed(),
                                      !d.field(QStringLiteral("NUMLAUDO")).isNull(),
                                      d.field(QStringLiteral("ASSINATURA1")).asString(),
                                      d.field(QStringLiteral("STATUS_LAB")).asString()));
        d.field(QStringLiteral("Dependencia")).setValue(DependenciaLaudo(d.field(QStringLiteral("CODIGOPLA")).asInteger()));
        const QString lab = d.field(QStringLiteral("LAB")).asString().trimmed();
        // An exam whose service has no LAB code cannot be matched to lab values. RESULTADO stays
        // unset, but status and location have already been filled above.
        if (lab.isEmpty())
            return;
        // Two lookups: the attendance in CODIGOCPS2 selects the cached group, then the service's
        // LAB code is matched against the MNM codes. A code without values gives an empty list,
        // and so an empty text.
        const QStringList valores = ValoresLaudoDoAtendimento(d.field(QStringLiteral("CODIGOCPS2")).asLargeInt()).value(lab);
        // The joined text is cut to the field's declared 200 characters; an attendance with many
        // repeated values can exceed it.
        d.field(QStringLiteral("RESULTADO")).setValue(valores.join(QStringLiteral(", ")).left(200));
    };
    // Both grids, DBGrid14 here and DBGrid13 under the exams, hang on this one source. They share
    // the current row, and closing LAUDOSLAB for one empties the other.
    xLAUDOSLAB = new db::DataSource(LAUDOSLAB, this);

    auto* res = new QVBoxLayout(d_->TabResultados);
    d_->PageControlResultados = new QTabWidget(d_->TabResultados);
    d_->PageControlResultados->setObjectName(QStringLiteral("PageControlResultados"));
    res->addWidget(d_->PageControlResultados);
    d_->PaginaResultados = new QWidget(d_->PageControlResultados);
    d_->PageControlResultados->addTab(d_->PaginaResultados, QStringLiteral("Resultados"));
    d_->PaginaTabulados = new QWidget(d_->PageControlResultados);
    d_->PageControlResultados->addTab(d_->PaginaTabulados, QStringLiteral("Resultados Tabulados"));
    d_->PaginaDesktopResultados = new QWidget(d_->PageControlResultados);
    d_->PageControlResultados->addTab(d_->PaginaDesktopResultados, QStringLiteral("Desktop"));
    d_->FrameLaudosResultados = LaudosQuadro::Cria(d_->PaginaDesktopResultados);
    (new QVBoxLayout(d_->PaginaDesktopResultados))->addWidget(d_->FrameLaudosResultados);
    auto* tab = new QVBoxLayout(d_->PaginaTabulados);
    d_->GridTabulado = new QTableWidget(d_->PaginaTabulados);
    d_->GridTabulado->setObjectName(QStringLiteral("GridTabulado"));
    d_->GridTabulado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab->addWidget(d_->GridTabulado);
    // Connected after the pages are added because QTabWidget emits currentChanged on the first
    // addTab. An earlier connection would run the handler, and its query, while the frames and
    // grids are still being built.
    ui::connect(d_->PageControlResultados, &QTabWidget::currentChanged, this, [this](int) { PageControlResultadosChange(); });
    // The variable now holds the layout of the inner page; the outer layout is already owned by
    // TabResultados.
    res = new QVBoxLayout(d_->PaginaResultados);
    d_->DBGrid14 = new ui::DBGrid(xLAUDOSLAB, d_->PaginaResultados);
    d_->DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    d_->DBGrid14->setEditingEnabled(false);
    d_->DBGrid14->setRowSelect(true);
    d_->DBGrid14->gridModel()->setFetchOnDemand(true);   // a patient's results run into thousands
    d_->DBGrid14->addColumn(QStringLiteral("CODIGOCPS2"), QStringLiteral("Atendimento"), 70);
    d_->DBGrid14->addColumn(QStringLiteral("Dependencia"), QStringLiteral("Local"), 90);
    d_->DBGrid14->addColumn(QStringLiteral("A_TIPO"), QStringLiteral("Tipo"), 30);
    d_->DBGrid14->addColumn(QStringLiteral("DATA1"), QStringLiteral("Coleta"), 110);
    d_->DBGrid14->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    d_->DBGrid14->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    d_->DBGrid14->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Codigo"), 80);
    d_->DBGrid14->addColumn(QStringLiteral("LAB"), QStringLiteral("MnM"), 60);
    d_->DBGrid14->addColumn(QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("Procedimento"), 250);
    d_->DBGrid14->addColumn(QStringLiteral("NomeStatus"), QStringLiteral("Status"), 90);
    d_->DBGrid14->addColumn(QStringLiteral("NOMEPROFISSIONAL"), QStringLiteral("Profissional"), 150);
    res->addWidget(d_->DBGrid14);

    // The three result pages of "Proced./Exames", after its orders.
    d_->PaginaResultadosExames = new QWidget(d_->PageControlExames);
    d_->PageControlExames->addTab(d_->PaginaResultadosExames, QStringLiteral("Resultados"));
    d_->PaginaTabuladosExames = new QWidget(d_->PageControlExames);
    d_->PageControlExames->addTab(d_->PaginaTabuladosExames, QStringLiteral("Resultados Tabulados"));
    d_->PaginaDesktopExames = new QWidget(d_->PageControlExames);
    d_->PageControlExames->addTab(d_->PaginaDesktopExames, QStringLiteral("Desktop"));
    auto* le = new QVBoxLayout(d_->PaginaResultadosExames);
    d_->DBGrid13 = new ui::DBGrid(xLAUDOSLAB, d_->PaginaResultadosExames);
    d_->DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    d_->DBGrid13->setEditingEnabled(false);
    d_->DBGrid13->setRowSelect(true);
    d_->DBGrid13->gridModel()->setFetchOnDemand(true);
    // Field name, title and width of each column, in display order. The names must be fields of
    // LAUDOSLAB, calculated ones included. This grid shows RESULTADO and ASSINATURA1, which
    // DBGrid14 leaves out, and uses DATA for the collection column where DBGrid14 has DATA1.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunasExames[] = {{"CODIGOCPS2", "Atendimento", 70}, {"Dependencia", "Local", 90},
                         {"A_TIPO", "Tipo", 30},            {"DATA", "Data/Coleta", 80},
                         {"HORA", "Hora", 50},              {"CODIGOAMB", "Codigo", 80},
                         {"NOMEPROCEDIMENTO", "Procedimento", 250}, {"NOMEPROFISSIONAL", "Profissional", 150},
                         {"LAB", "MnM", 60},                {"NomeStatus", "Status", 90},
                         {"RESULTADO", "Resultado", 200},   {"ASSINATURA1", "Assinado", 90}};
    for (const auto& coluna : colunasExames)
        d_->DBGrid13->addColumn(QString::fromLatin1(coluna.campo), QString::fromUtf8(coluna.titulo), coluna.largura);
    le->addWidget(d_->DBGrid13);
    d_->BotaoLaudoExames = new QPushButton(QStringLiteral("Exibir laudo"), d_->PaginaResultadosExames);
    d_->BotaoLaudoExames->setObjectName(QStringLiteral("BotaoLaudoExames"));
    le->addWidget(d_->BotaoLaudoExames, 0, Qt::AlignLeft);
    ui::connect(d_->BotaoLaudoExames, &QPushButton::clicked, this, [this] { ExibeLaudoResultado(); });
    d_->GridTabuladoExames = new QTableWidget(d_->PaginaTabuladosExames);
    d_->GridTabuladoExames->setObjectName(QStringLiteral("GridTabuladoExames"));
    d_->GridTabuladoExames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(d_->PaginaTabuladosExames))->addWidget(d_->GridTabuladoExames);
    d_->FrameLaudosExames = LaudosQuadro::Cria(d_->PaginaDesktopExames);
    (new QVBoxLayout(d_->PaginaDesktopExames))->addWidget(d_->FrameLaudosExames);
    // As with the other page control, the connection waits until the pages, grid and frame used by
    // the handler exist.
    ui::connect(d_->PageControlExames, &QTabWidget::currentChanged, this, [this](int) { PageControlExamesChange(); });

    auto* graf = new QVBoxLayout(d_->TabGrafico);
    auto* tipos = new QGroupBox(QStringLiteral(" Resultados dos Exames"), d_->TabGrafico);
    auto* linha = new QHBoxLayout(tipos);
    d_->TipodeGrafico = new QButtonGroup(this);
    int i = 0;
    // The position in this list becomes the button id: 0 for "Linha Fina", 1 for "Pontos", 2 for
    // "Linha", 3 for "Barras". MontaGraficoSinais translates those numbers, so a reordering here
    // needs the same change there. The first button starts checked.
    for (const char* t : {"Linha Fina", "Pontos", "Linha", "Barras"}) {
        auto* b = new QRadioButton(QString::fromUtf8(t), tipos);
        b->setChecked(i == 0);
        d_->TipodeGrafico->addButton(b, i++);
        linha->addWidget(b);
    }
    graf->addWidget(tipos);
    d_->GraficoSV = new ui::SeriesChart(d_->TabGrafico);
    d_->GraficoSV->setObjectName(QStringLiteral("GraficoSV"));
    d_->GraficoSV->setTitle(QStringLiteral("Sinais Vitais"));
    graf->addWidget(d_->GraficoSV, 1);
    // idClicked answers the user's click and not setChecked, so choosing the initial button draws
    // nothing.
    ui::connect(d_->TipodeGrafico, &QButtonGroup::idClicked, this, [this](int) { MontaGraficoSinais(); });
}

// Reads the nursing measurements of one attendance, groups them by day through MontaDiasSinais and
// redraws the chart in the selected style. It runs the query again on each call, even when just
// the style changed.
void TCad_NotaMed::MontaGraficoSinais()
{
    if (!d_->GraficoSV)
        return;   // the tab was removed by the installation
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    // The attendance of the current header row wins; the form's own atendimento is the fallback
    // while there is no header row.
    const QVariant cps = temLinha ? NotaMed->field(QStringLiteral("CODIGOCPS")).value() : QVariant(atendimento);
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // Rows without a time or without a single measurement are dropped in the query, since they
    // would have no place or nothing to show on the chart. The column order is the one the loop
    // below reads by number.
    q.setSql(QStringLiteral("SELECT DATAHORA, TEMPERATURA, FC, FR, PAS FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND "
                            "TIPO = '7' AND (TEMPERATURA IS NOT NULL OR FC IS NOT NULL OR FR IS NOT NULL OR "
                            "PAS IS NOT NULL) AND DATAHORA IS NOT NULL ORDER BY DATAHORA"));
    q.param(QStringLiteral("C")).setValue(cps);
    q.execute();
    QList<SinalVital> entradas;
    // A null column becomes nullopt and not 0, so that a measurement that was not taken is not
    // drawn as a zero reading.
    auto valor = [&q](int coluna) -> std::optional<double> {
        const QVariant v = q.value(coluna);
        if (v.isNull())
            return std::nullopt;
        if (v.userType() == qMetaTypeId<util::Currency>())
            return v.value<util::Currency>().toDouble();
        return v.toDouble();
    };
    while (q.next())
        entradas.append({q.value(0).toDateTime(), valor(1), valor(2), valor(3), valor(4)});
    // checkedId gives -1 when no button is checked; that and 0 both fall through to the thin line,
    // while 2, for example, selects TipoGraficoSinais::Linha.
    const int tipo = d_->TipodeGrafico->checkedId();
    DesenhaGraficoSinais(*d_->GraficoSV, MontaDiasSinais(entradas),
                         tipo == 1   ? TipoGraficoSinais::Pontos
                         : tipo == 2 ? TipoGraficoSinais::Linha
                         : tipo == 3 ? TipoGraficoSinais::Barras
                                     : TipoGraficoSinais::LinhaFina);
}

namespace {
namespace WS_UNIDADE {

// The patient of the shared attendance, whose finished reports the "Desktop" frames list.
QString pacienteDoAtendimento(TDados& dados)
{
    // Taken from CPS1, whereas LAUDOSLAB filters by the Paciente data set. Without an open
    // attendance the result is an empty text, which is passed on to LoadLaudo.
    db::DataSet& cps1 = *dados.CPS1;
    return cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOPAC")).asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::PageControlResultadosChange()
{
    // Each change of page reloads the results, which also rebinds the patient and empties the
    // value cache through beforeOpen.
    LAUDOSLAB->close();
    LAUDOSLAB->open();
    QWidget* pagina = d_->PageControlResultados->currentWidget();
    // The tabulated page does not read LAUDOSLAB; it runs its own query for the header's
    // attendance alone, not for the patient's whole history.
    if (pagina == d_->PaginaTabulados)
        MontaResultadosTabulados();
    else if (pagina == d_->PaginaDesktopResultados)
        d_->FrameLaudosResultados->LoadLaudo(WS_UNIDADE::pacienteDoAtendimento(dados_));
}

// Unlike PageControlResultadosChange, this keeps an open LAUDOSLAB as it is when moving between
// the list and the "Desktop" page, so the current row is not lost.
void TCad_NotaMed::PageControlExamesChange()
{
    QWidget* pagina = d_->PageControlExames->currentWidget();
    if (pagina == d_->PaginaResultadosExames || pagina == d_->PaginaDesktopExames) {
        if (!LAUDOSLAB->active())
            LAUDOSLAB->open();
    } else {
        // The orders and the tabulated page do not need the result list, so it is closed;
        // returning to the list opens it again with fresh data.
        LAUDOSLAB->close();
    }
    if (pagina == d_->PaginaTabuladosExames)
        MontaResultadosTabulados(*d_->GridTabuladoExames, atendimentoDoCabecalho());
    else if (pagina == d_->PaginaDesktopExames)
        d_->FrameLaudosExames->LoadLaudo(WS_UNIDADE::pacienteDoAtendimento(dados_));
}

void TCad_NotaMed::MontaResultadosTabulados()
{
    MontaResultadosTabulados(*d_->GridTabulado, atendimentoDoCabecalho());
}

// Fills a grid with one line per exam variable and one column per date. Shared by both tabulated
// pages, which pass their own grid.
void TCad_NotaMed::MontaResultadosTabulados(QTableWidget& grade, int codigocps)
{
    const TabelaResultados t =
        TabelaResultadosDoAtendimento(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura, codigocps);
    grade.clear();
    // Three fixed columns come before the dates: exam, variable and one with an empty heading that
    // receives no items. With two dates there are 5 columns, and the second date sits in column 4.
    grade.setColumnCount(3 + int(t.datas.size()));
    grade.setRowCount(int(t.linhas.size()));
    QStringList cabecalho = {QStringLiteral("Exame"), QStringLiteral("Variavel"), QString()};
    for (const QDate& d : t.datas)
        cabecalho << d.toString(QStringLiteral("dd/MM/yyyy"));
    // The labels apply only to columns that already exist, so the column count has to be set
    // first.
    grade.setHorizontalHeaderLabels(cabecalho);
    for (int i = 0; i < t.linhas.size(); ++i) {
        const LinhaTabelaResultados& l = t.linhas.at(i);
        grade.setItem(i, 0, new QTableWidgetItem(l.exame));
        grade.setItem(i, 1, new QTableWidgetItem(l.variavel));
        // A date on which the variable has no value yields an empty cell. The grid takes ownership
        // of the items, and the clear above has already deleted those of the previous load.
        for (int c = 0; c < t.datas.size(); ++c)
            grade.setItem(i, 3 + c, new QTableWidgetItem(l.valores.value(t.datas.at(c))));
    }
}
