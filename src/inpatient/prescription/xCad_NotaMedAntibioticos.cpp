// The infection-control tab: the antibiotic courses of the attendance, its antibiotic
// items and its culture exams, and the report pages of the results and the cultures.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "inpatient/prescription/xCad_NotaMed.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace xCad_NotaMedAntibioticos_detalhe {

const char* const SemEnderecoLaudos = "Parametro enderecoweblaudos não definido para exibição de laudos";

}  // namespace xCad_NotaMedAntibioticos_detalhe

// The record on screen wins over the window's own `atendimento`, which answers only while NotaMed
// is closed or has no row.
int TCad_NotaMed::atendimentoDoCabecalho() const
{
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    return temLinha ? NotaMed->field(QStringLiteral("CODIGOCPS")).asInteger() : atendimento;
}

// Prepares the queries and builds the widgets over them, but opens nothing; AtualizaAntibioticos
// does that once the attendance is known. TabCCIH and TabResultados must exist before the call,
// and TabResultados must already have its layout, because a button is appended to it.
void TCad_NotaMed::CriaAntibioticos()
{
    const TDados::Conexoes& c = dados_.conexoes();
    auto cria = [&](const char* nome, const QStringList& linhas) {
        auto* ds = new db::DataSet(c.Fatura, c.TransFatura, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        ds->param(QStringLiteral("CODIGOCPS")).setValue(0);
        return ds;
    };
    // An item counts as an antibiotic when a product of its kit is flagged so. A kit with two
    // flagged products yields the item twice, which is why both queries using this text select
    // DISTINCT.
    const QString deAntibioticos = QStringLiteral(
        "FROM NOTAMED2 N2 INNER JOIN NOTAMED N ON (N.A_NOTAMED = N2.A_NOTAMED) "
        "INNER JOIN PACOTE2 P ON (P.PACOTE = N2.A_KITS) INNER JOIN MATMED M ON (M.CODIGOMM = P.CODIGO)");
    // ORDER BY goes by column position: 4 is the medicine, 3 the day, newest first. Adding or
    // moving a column in the SELECT changes the sorting unless these numbers follow.
    TabAntibioticos = cria("TabAntibioticos", {
        "SELECT DISTINCT N.A_NOTAMED, N.CODIGOCPS, CAST(N.DATAHORA AS DATE) AS DATAHORA, N2.MEDICAMENT, "
        "N2.QUANTIDADE, N2.POSOLOGIA, N2.VIA, N2.SUSPENSO",
        deAntibioticos,
        "WHERE N.CODIGOCPS = :CODIGOCPS AND M.ANTIBIOTICO = 'S'",
        "ORDER BY 4, 3 DESC",
    });
    xTabAntibioticos = new db::DataSource(TabAntibioticos, this);
    // One row for each medicine and day, the days ascending within a medicine. Two prescriptions
    // of the same medicine on one day give a single row, since the time is cut off by the CAST.
    TabAntibioticos1 = cria("TabAntibioticos1", {
        "SELECT DISTINCT CAST(N.DATAHORA AS DATE) AS DATAHORA, N2.MEDICAMENT",
        deAntibioticos,
        "WHERE N.CODIGOCPS = :CODIGOCPS AND M.ANTIBIOTICO = 'S'",
        "ORDER BY 2, 1",
    });
    // The LEFT JOIN keeps culture exams that have no report yet; their NUMLAUDO is null. Each
    // COALESCE stops a null part from making the whole code null: no GRUPOSUS with CODIGOAMB "123"
    // gives "00123".
    MapaCultura = cria("MapaCultura", {
        "SELECT L.INDICE AS NUMLAUDO, C2.DATA, C2.HORA, L.ASSINATURA1, S.A_NOME AS NOMEPROCEDIMENTO,",
        "  COALESCE(S.GRUPOSUS, '00') || COALESCE(C2.CODIGOAMB, '') AS CODIGOAMB",
        "FROM CPS2 C2 INNER JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV) "
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = C2.INDICE)",
        "WHERE C2.CODIGOCPS2 = :CODIGOCPS AND S.A_TIPO = 'E' AND S.A_NOME CONTAINING 'CULTURA'",
        "ORDER BY C2.DATA DESC",
    });
    xMapaCultura = new db::DataSource(MapaCultura, this);

    // The layout is installed on TabCCIH here, so the tab must arrive without one: Qt refuses a
    // second layout on the same widget.
    auto* l = new QVBoxLayout(TabCCIH);
    auto* antib = new QGroupBox(QStringLiteral("Antibióticos"), TabCCIH);
    auto* la = new QHBoxLayout(antib);
    GridResumoAntibioticos = new QTableWidget(0, 3, antib);
    GridResumoAntibioticos->setObjectName(QStringLiteral("GridResumoAntibioticos"));
    GridResumoAntibioticos->setHorizontalHeaderLabels({QStringLiteral("Antibiotico"), QStringLiteral("Inicio"),
                                                       QStringLiteral("Fim")});
    GridResumoAntibioticos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridResumoAntibioticos->verticalHeader()->hide();
    la->addWidget(GridResumoAntibioticos, 1);
    DBGrid17 = new ui::DBGrid(xTabAntibioticos, antib);
    DBGrid17->setObjectName(QStringLiteral("DBGrid17"));
    DBGrid17->setEditingEnabled(false);
    DBGrid17->addColumn(QStringLiteral("A_NOTAMED"), QStringLiteral("Prescrição"), 70);
    DBGrid17->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data"), 80);
    DBGrid17->addColumn(QStringLiteral("MEDICAMENT"), QStringLiteral("Descrição"), 220);
    DBGrid17->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 60);
    DBGrid17->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 90);
    DBGrid17->addColumn(QStringLiteral("VIA"), QStringLiteral("VIA"), 70);
    DBGrid17->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid17->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { DBGrid17DblClick(); }); };
    la->addWidget(DBGrid17, 2);
    l->addWidget(antib, 1);
    auto* cult = new QGroupBox(QStringLiteral("Culturas"), TabCCIH);
    auto* lc = new QVBoxLayout(cult);
    DBGrid18 = new ui::DBGrid(xMapaCultura, cult);
    DBGrid18->setObjectName(QStringLiteral("DBGrid18"));
    DBGrid18->setEditingEnabled(false);
    DBGrid18->addColumn(QStringLiteral("NUMLAUDO"), QStringLiteral("Laudo"), 60);
    DBGrid18->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid18->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    DBGrid18->addColumn(QStringLiteral("ASSINATURA1"), QStringLiteral("Assinado"), 90);
    DBGrid18->addColumn(QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("Descrição do Procedimento"), 250);
    DBGrid18->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Codigo"), 90);
    lc->addWidget(DBGrid18);
    BotaoLaudoCultura = new QPushButton(QStringLiteral("Exibir laudo"), cult);
    BotaoLaudoCultura->setObjectName(QStringLiteral("BotaoLaudoCultura"));
    lc->addWidget(BotaoLaudoCultura, 0, Qt::AlignLeft);
    ui::connect(BotaoLaudoCultura, &QPushButton::clicked, this, [this] { ExibeLaudoCultura(); });
    l->addWidget(cult, 1);

    BotaoLaudoResultado = new QPushButton(QStringLiteral("Exibir laudo"), TabResultados);
    BotaoLaudoResultado->setObjectName(QStringLiteral("BotaoLaudoResultado"));
    TabResultados->layout()->addWidget(BotaoLaudoResultado);
    ui::connect(BotaoLaudoResultado, &QPushButton::clicked, this, [this] { ExibeLaudoResultado(); });
}

// Reloads the whole tab for the current attendance, and must be called again when that changes.
// Without the tab there is nothing to fill and it returns at once.
void TCad_NotaMed::AtualizaAntibioticos()
{
    if (!TabCCIH)
        return;
    const int cps = atendimentoDoCabecalho();
    TabAntibioticos1->close();
    TabAntibioticos1->param(QStringLiteral("CODIGOCPS")).setValue(cps);
    TabAntibioticos1->open();
    // This query feeds no grid: its rows are gathered into a list for ResumoAntibioticos and the
    // dataset is closed again.
    QList<DiaAntibiotico> dias;
    for (TabAntibioticos1->first(); !TabAntibioticos1->eof(); TabAntibioticos1->next())
        dias.append({TabAntibioticos1->field(QStringLiteral("DATAHORA")).asDate(),
                     TabAntibioticos1->field(QStringLiteral("MEDICAMENT")).asString()});
    TabAntibioticos1->close();
    const QList<CursoAntibiotico> cursos = ResumoAntibioticos(dias, Agora().date());
    // The rows must exist before they are filled, because setItem has no effect outside the
    // table's range. The table owns the items and deletes those it replaces, so repeated refreshes
    // do not pile up.
    GridResumoAntibioticos->setRowCount(int(cursos.size()));
    for (int i = 0; i < cursos.size(); ++i) {
        GridResumoAntibioticos->setItem(i, 0, new QTableWidgetItem(cursos.at(i).antibiotico));
        GridResumoAntibioticos->setItem(i, 1, new QTableWidgetItem(cursos.at(i).inicio));
        GridResumoAntibioticos->setItem(i, 2, new QTableWidgetItem(cursos.at(i).fim));
    }
    // Unlike the summary query, these two stay open: the grids display them, and DBGrid17DblClick
    // and ExibeLaudoCultura read their current row.
    for (db::DataSet* ds : {TabAntibioticos, MapaCultura}) {
        ds->close();
        ds->param(QStringLiteral("CODIGOCPS")).setValue(cps);
        ds->open();
    }
}

// Takes the window to the prescription of the clicked antibiotic row. AposMover comes after the
// narrowing so that it works on the record just selected.
void TCad_NotaMed::DBGrid17DblClick()
{
    if (!TabAntibioticos->active() || TabAntibioticos->isEmpty())
        return;
    const int prescricao = TabAntibioticos->field(QStringLiteral("A_NOTAMED")).asInteger();
    if (prescricao <= 0)
        return;
    EstreitaNaPrescricao(prescricao);
    AposMover();
}

// Rereads the address parameter at each click. A blank value does not erase `enderecoweblaudos`,
// so an address found earlier stays in use, and the message appears only when neither source has
// one.
void TCad_NotaMed::ExibeLaudoResultado()
{
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    if (!base.trimmed().isEmpty())
        enderecoweblaudos = base.trimmed();
    if (enderecoweblaudos.isEmpty()) {
        ui::Dialogs::information(QString::fromUtf8(xCad_NotaMedAntibioticos_detalhe::SemEnderecoLaudos));
        return;
    }
    // Tested after the address, so a missing parameter is announced even when there is no result
    // row to show.
    if (!LAUDOSLAB->active() || LAUDOSLAB->isEmpty())
        return;
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, LAUDOSLAB->field(QStringLiteral("A_TIPO")).asString(),
                                    LAUDOSLAB->field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    LAUDOSLAB->field(QStringLiteral("DATA")).asDate(),
                                    LAUDOSLAB->field(QStringLiteral("HORA")).asDateTime().time()));
}

// Finds the address as ExibeLaudoResultado does, but the rest differs: the type is fixed at "L",
// the attendance comes from the header because the culture query does not select it, and no time
// is passed.
void TCad_NotaMed::ExibeLaudoCultura()
{
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    if (!base.trimmed().isEmpty())
        enderecoweblaudos = base.trimmed();
    if (enderecoweblaudos.isEmpty()) {
        ui::Dialogs::information(QString::fromUtf8(xCad_NotaMedAntibioticos_detalhe::SemEnderecoLaudos));
        return;
    }
    if (!MapaCultura->active() || MapaCultura->isEmpty())
        return;
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, QStringLiteral("L"), atendimentoDoCabecalho(),
                                    MapaCultura->field(QStringLiteral("DATA")).asDate(), std::nullopt));
}
