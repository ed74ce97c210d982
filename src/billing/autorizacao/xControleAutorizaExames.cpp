// The page "Exames Externos": the exams ordered in the outpatient and emergency requests,
// the inpatient prescriptions and the intercurrence requests of a period, with the flag
// that tells whether the plan authorized each.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGrupoOpcoes.h"
#include "core/xRotinasDatas.h"
#include "platform/db/EngineError.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The lists' condition line.
constexpr int kCondicao = 2;

// Builds a grid from pairs of field and title, in the order given. The column of the field
// AUTORIZADO becomes a checkbox and is the only one left editable. The grid has no parent yet; it
// gets one when montaExames puts it in the page's layout.
TCheckDBGrid* grade(db::DataSource* fonte, const QList<std::pair<const char*, const char*>>& colunas)
{
    auto* g = new TCheckDBGrid;
    g->setDataSource(fonte);
    for (const auto& [campo, titulo] : colunas) {
        TCheckColumn& c = g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        if (QLatin1String(campo) == QLatin1String("AUTORIZADO"))
            c.setCheck(true);
        else
            c.readOnly = true;
    }
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the three lists, their grids and the filter bar, and lays them out. No list is opened
// here: the grids stay empty until BitBtn5Click writes the conditions and opens them. TabSheet1
// must exist before the call.
void TControleAutoriza::montaExames()
{
    using namespace WS_UNIDADE;
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    const auto lista = [&](const QString& select, const QString& de, const QString& ordem, const QString& atualiza) {
        auto* ds = new db::DataSet(banco, tr, this);
        // The select has four lines: fields, tables, an empty one and the order. BitBtn5Click
        // replaces the empty line by its index, so each part must stay on one line; a line break
        // in the tables would shift it.
        ds->sql().setLines({select, de, QString(), ordem});
        // A list created without an update text gets no modify statement, as with the
        // prescriptions.
        if (!atualiza.isEmpty())
            ds->modifySql().setLines({atualiza});
        return ds;
    };
    // The left joins keep an exam in the list when its service, patient or doctor is not found;
    // those columns are then blank. The joins to the exam's header and to CPS1 are strict, so an
    // exam without them is left out.
    Exames2 = lista(QStringLiteral("SELECT E.SEQUENCIA, E.A_DATA1, E.A_NOTAMED, E.CODIGOAMB, S.A_NOME, E.AUTORIZADO, "
                                   "P.A_NOME AS PACIENTE, M.A_NOME AS PROFISSIONAL"),
                    QStringLiteral("FROM EXAMES2 E JOIN EXAMES1 X ON X.A_NOTAMED = E.A_NOTAMED "
                                   "JOIN CPS1 C ON C.CODIGOCPS = X.CODIGOCPS LEFT JOIN SERVICOS S ON S.CODIGOSERV = E.CODIGOSERV "
                                   "LEFT JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC LEFT JOIN MEDICOS M ON M.A_MEDICOS = X.A_MEDICOS"),
                    QStringLiteral("ORDER BY E.A_DATA1"),
                    QStringLiteral("UPDATE EXAMES2 SET AUTORIZADO = :AUTORIZADO WHERE SEQUENCIA = :OLD_SEQUENCIA"));
    // The prescription's list has no update: its flag is only shown.
    NotaMed3 = lista(QStringLiteral("SELECT E.SEQUENCIA, E.A_DATA1, E.A_NOTAMED, E.CODIGOAMB, S.A_NOME, E.AUTORIZADO, "
                                    "P.A_NOME AS PACIENTE, M.A_NOME AS PROFISSIONAL"),
                     QStringLiteral("FROM NOTAMED3 E JOIN NOTAMED N ON N.A_NOTAMED = E.A_NOTAMED "
                                    "JOIN CPS1 C ON C.CODIGOCPS = N.CODIGOCPS LEFT JOIN SERVICOS S ON S.CODIGOSERV = E.CODIGOSERV "
                                    "LEFT JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC LEFT JOIN MEDICOS M ON M.A_MEDICOS = N.A_MEDICOS"),
                     QStringLiteral("ORDER BY E.SEQUENCIA DESC"), QString());
    // Here the procedure's text and quantity come from the item itself, not from SERVICOS, and the
    // doctor is the MEDRESP of the CPS1 row. Its date field is DATAUSER1, which BitBtn5Click must
    // allow for.
    CPS6 = lista(QStringLiteral("SELECT E.SEQUENCIA, E.DATAUSER1, E.CODIGOCPS6, E.CODIGOAMB, E.PROCEDIMENTO, E.QTDE, "
                                "E.AUTORIZADO, P.A_NOME AS PACIENTE, M.A_NOME AS PROFISSIONAL"),
                 QStringLiteral("FROM CPS6 E JOIN CPS1 C ON C.CODIGOCPS = E.CODIGOCPS6 "
                                "LEFT JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC LEFT JOIN MEDICOS M ON M.A_MEDICOS = C.MEDRESP"),
                 QStringLiteral("ORDER BY E.SEQUENCIA DESC"),
                 QStringLiteral("UPDATE CPS6 SET AUTORIZADO = :AUTORIZADO WHERE SEQUENCIA = :OLD_SEQUENCIA"));
    // Each flag is stored at once, for the other workstations too.
    for (db::DataSet* ds : {Exames2, CPS6})
        ds->afterPost = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    // Stops an edit before it begins, whoever starts it; the grid's read-only setting below covers
    // only the user's input there.
    NotaMed3->beforeEdit = [](db::DataSet&) { throw db::Abort(); };
    xExames2 = new db::DataSource(Exames2, this);
    xNotaMed3 = new db::DataSource(NotaMed3, this);
    xCPS6 = new db::DataSource(CPS6, this);

    CheckDBGrid2 = grade(xExames2, {{"A_DATA1", "Data"}, {"PACIENTE", "Paciente"}, {"PROFISSIONAL", "Profissional"},
                                    {"A_NOTAMED", "Exame no."}, {"CODIGOAMB", "Cod. AMB"},
                                    {"A_NOME", "Descrição do Procedimento"}, {"AUTORIZADO", "Autorizado?"}});
    CheckDBGrid1 = grade(xNotaMed3, {{"A_DATA1", "Data"}, {"PROFISSIONAL", "Profissional"}, {"PACIENTE", "Paciente"},
                                     {"A_NOTAMED", "NotaMed"}, {"CODIGOAMB", "Cod. AMB"},
                                     {"A_NOME", "Descrição do Procedimento"}, {"AUTORIZADO", "Autorizado?"}});
    CheckDBGrid1->setGridReadOnly(true);
    CheckDBGrid3 = grade(xCPS6, {{"DATAUSER1", "Data"}, {"CODIGOCPS6", "C.P.S."}, {"CODIGOAMB", "Cod. AMB"},
                                 {"PROCEDIMENTO", "Procedimento"}, {"QTDE", "Qtde"}, {"AUTORIZADO", "Autorizado?"},
                                 {"PROFISSIONAL", "Profissional"}, {"PACIENTE", "Paciente"}});
    // Rows come only from the orders themselves, so the grids must not add a blank one when the
    // user moves past the end.
    for (TCheckDBGrid* g : {CheckDBGrid2, CheckDBGrid1, CheckDBGrid3})
        g->allowAppend = false;

    // The order of the options matters: BitBtn5Click uses the index to pick its condition, 0 for
    // all, 1 for 'N' and 2 for 'S'.
    w_TipoExame = new GrupoOpcoes(QStringLiteral(" Status do Exames "),
                                  {QStringLiteral("Todos"), QStringLiteral("Não Autorizado"), QStringLiteral("Autorizados")}, 0);
    w_Data1 = new QDateEdit(QDate::currentDate());
    w_Data2 = new QDateEdit(QDate::currentDate());
    for (QDateEdit* e : {w_Data1, w_Data2}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    ComboBox1 = new QComboBox;
    // The index of the entry is what InicioPeriodo and FimPeriodo receive, so the order here must
    // match the periods they know.
    ComboBox1->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // Starts with no period chosen; the two dates already stand at today.
    ComboBox1->setCurrentIndex(-1);
    BitBtn5 = new QPushButton(QStringLiteral("Filtrar"));
    connect(BitBtn5, &QPushButton::clicked, this, ui::guard([this] { BitBtn5Click(); }));
    // This signal comes only from a choice by the user, also when the same entry is picked again,
    // which puts its dates back after they were changed by hand.
    connect(ComboBox1, &QComboBox::activated, this, ui::guard([this](int) { ComboBox1Change(); }));

    // Installing the layout on the page gives the page ownership of the widgets added below, which
    // were created without a parent.
    auto* pagina = new QVBoxLayout(TabSheet1);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(w_TipoExame);
    filtro->addWidget(new QLabel(QStringLiteral("Início")));
    filtro->addWidget(w_Data1);
    filtro->addWidget(new QLabel(QStringLiteral("Final")));
    filtro->addWidget(w_Data2);
    filtro->addWidget(ComboBox1);
    filtro->addWidget(BitBtn5);
    filtro->addStretch();
    pagina->addLayout(filtro);
    pagina->addWidget(new QLabel(QStringLiteral("Atendimento Ambulatório / Emergência")));
    // The three grids have the same stretch, so they share the page's free height equally.
    pagina->addWidget(CheckDBGrid2, 1);
    pagina->addWidget(new QLabel(QStringLiteral("Prescrição Médica")));
    pagina->addWidget(CheckDBGrid1, 1);
    pagina->addWidget(new QLabel(QStringLiteral("Exames de Intercorrência")));
    pagina->addWidget(CheckDBGrid3, 1);
}

// Only fills in the two dates; the lists change when "Filtrar" is pressed.
void TControleAutoriza::ComboBox1Change()
{
    // Without a choice the index is -1, which is no period.
    if (ComboBox1->currentIndex() < 0)
        return;
    w_Data1->setDate(InicioPeriodo(ComboBox1->currentIndex()));
    w_Data2->setDate(FimPeriodo(ComboBox1->currentIndex()));
}

// Applies the same dates and flag choice to all three lists, rewriting each one's condition line
// and opening it again. Since the line is replaced and not added to, filtering repeatedly does not
// pile up conditions.
void TControleAutoriza::BitBtn5Click()
{
    static const char* const flags[] = {"", " AND E.AUTORIZADO = 'N'", " AND E.AUTORIZADO = 'S'"};
    // With no option selected the index is -1, which the clamp turns into 0, meaning all.
    const QString flag = QString::fromLatin1(flags[std::clamp(w_TipoExame->itemIndex(), 0, 2)]);
    // The lists differ only in the field that holds the date.
    const struct {
        db::DataSet* lista;
        const char* data;
    } listas[] = {{Exames2, "E.A_DATA1"}, {NotaMed3, "E.A_DATA1"}, {CPS6, "E.DATAUSER1"}};
    for (const auto& l : listas) {
        // Closed first, because its select is about to change.
        l.lista->close();
        QStringList linhas = l.lista->sql().lines();
        // For the exams with "Não Autorizado" the line becomes: WHERE E.A_DATA1 BETWEEN :DATA1 AND
        // :DATA2 AND E.AUTORIZADO = 'N'.
        linhas[WS_UNIDADE::kCondicao] =
            QStringLiteral("WHERE ") + QLatin1String(l.data) + QStringLiteral(" BETWEEN :DATA1 AND :DATA2") + flag;
        l.lista->sql().setLines(linhas);
        // Bound after the new text is set, since the parameters exist only in the condition line.
        // Both dates are included, and a start later than the end gives an empty list.
        l.lista->param(QStringLiteral("DATA1")).setValue(w_Data1->date());
        l.lista->param(QStringLiteral("DATA2")).setValue(w_Data2->date());
        l.lista->open();
    }
}
