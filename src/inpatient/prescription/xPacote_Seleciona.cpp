/*
 * Fills a check list with the procedures of the selectable packages and hands the ticked codes
 * back. The constructor builds the widgets and ends in FormActivate, which loads the package box
 * and asks CarregaItens for the opening list; a later choice in the box reloads the grid through
 * CarregaItens. The ticks are values of the SELECIONE column in Lista_Itens, which MarcaTodos sets
 * in bulk and OkClick gathers into Lista_PK. Both queries ask porConvenio whether to restrict the
 * packages to the attendance's plan.
 */
#include "inpatient/prescription/xPacote_Seleciona.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DataGridModel.h"

namespace {
namespace WS_UNIDADE {

// The packages of the group, active; with `porConvenio`, only those whose first plan
// line is of the attendance's plan.
const char* const filtroPacotes =
    "P1.GRUPO = 'Selecionáveis' AND COALESCE(P1.ATIVO, 'S') IN ('S', '')";
// The subselect compares only the package line with the lowest INDICE, so a package without lines
// yields null and drops out. Whoever appends this text must also bind CONVENIO.
const char* const filtroConvenio =
    " AND (SELECT FIRST 1 X.CONVENIO FROM PACOTE3 X WHERE X.PACOTE = P1.PACOTE ORDER BY X.INDICE) = :CONVENIO";

}  // namespace WS_UNIDADE
}  // namespace

TPacote_Seleciona::TPacote_Seleciona(TDados& dados, int tipoAtendimento, int convenio, QWidget* parent)
    : QDialog(parent), dados_(dados), tipo_(tipoAtendimento), convenio_(convenio)
{
    setObjectName(QStringLiteral("Pacote_Seleciona"));
    setWindowTitle(QStringLiteral("Check os seus itens . . . "));
    auto* l = new QVBoxLayout(this);
    auto* acoes = new QHBoxLayout;
    acoes->addWidget(new QLabel(QStringLiteral("Pacote"), this));
    w_PCT = new QComboBox(this);
    acoes->addWidget(w_PCT, 1);
    acoes->addWidget(new QLabel(QStringLiteral("Selecione..."), this));
    Edit1 = new QLineEdit(this);
    acoes->addWidget(Edit1);
    BotaoTodos = new QPushButton(QStringLiteral("Selecionar Todos"), this);
    BotaoTodos->setToolTip(QStringLiteral("Marcar Todos"));
    BotaoNenhum = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
    BotaoNenhum->setToolTip(QStringLiteral("Desmarcar Todos"));
    acoes->addWidget(BotaoTodos);
    acoes->addWidget(BotaoNenhum);
    acoes->addWidget(new QLabel(QStringLiteral("Profissional"), this));
    edMedico = new QLineEdit(this);
    acoes->addWidget(edMedico);
    BotaoOk = new QPushButton(QStringLiteral("OK"), this);
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    acoes->addWidget(BotaoOk);
    acoes->addWidget(BotaoFechar);
    l->addLayout(acoes);

    Lista_Itens = new db::DataSet(dados_.conexoes().Fatura, nullptr, this);
    DataSource1 = new db::DataSource(Lista_Itens, this);
    DBGrid1 = new TCheckDBGrid(this);
    DBGrid1->setDataSource(DataSource1);
    l->addWidget(DBGrid1, 1);
    PintaLinhaGrid(*DBGrid1);

    connect(BotaoTodos, &QPushButton::clicked, this, [this] { MarcaTodos(QStringLiteral("S")); });
    connect(BotaoNenhum, &QPushButton::clicked, this, [this] { MarcaTodos(QStringLiteral("N")); });
    connect(BotaoOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) { Edit1Change(t); });
    // The activated signal comes only from a choice by the user, so clearing and filling the box
    // in FormActivate does not start a reload for each item.
    connect(w_PCT, &QComboBox::activated, this, [this](int i) { CarregaItens(w_PCT->itemData(i).toInt()); });
    // Comes last because it uses the box, the buttons, the dataset and the grid created above.
    FormActivate();
}

TPacote_Seleciona::~TPacote_Seleciona() = default;

// True only when the parameter holds S and the attendance type is 2; with type 3 the plan is
// ignored whatever the parameter says.
bool TPacote_Seleciona::porConvenio() const
{
    QString v = QStringLiteral("N");
    BuscaParametro(QStringLiteral("InstPacotesPorConvenioEmergencia"), v);
    return v.trimmed() == QLatin1String("S") && tipo_ == 2;
}

void TPacote_Seleciona::FormActivate()
{
    namespace x = WS_UNIDADE;
    const bool filtra = porConvenio();
    // Under the plan filter the bulk tick is hidden and the procedures are ticked one by one; the
    // bulk untick stays.
    BotaoTodos->setVisible(!filtra);
    w_PCT->clear();
    // The blank entry carries 0, which CarregaItens takes as no single package, so choosing it
    // lists them all.
    w_PCT->addItem(QString(), 0);
    db::Statement q(*dados_.conexoes().Fatura);
    q.setSql(QStringLiteral("SELECT DISTINCT P1.NOME, P1.PACOTE FROM PACOTE1 P1 WHERE ") +
             QString::fromUtf8(x::filtroPacotes) + (filtra ? QString::fromLatin1(x::filtroConvenio) : QString()) +
             QStringLiteral(" ORDER BY 1"));
    if (filtra)
        q.param(QStringLiteral("CONVENIO")).setValue(convenio_);
    q.execute();
    while (q.next())
        w_PCT->addItem(q.value(0).toString(), q.value(1));
    CarregaItens(-1);
}

void TPacote_Seleciona::CarregaItens(int pacote)
{
    namespace x = WS_UNIDADE;
    // -1: the opening list (the attendance-type filter applies); 0: every package chosen
    // again from the box, without that filter.
    const bool inicial = pacote < 0;
    const bool filtra = porConvenio();
    // The name is shortened only on a reload: "DOSAGEM DE GLICOSE" stays whole in the opening list
    // and becomes "GLICOSE" once the user chooses in the box.
    QString nome = QStringLiteral("S.A_NOME");
    if (!inicial)
        nome = QStringLiteral("TRIM(REPLACE(S.A_NOME, 'DOSAGEM DE', ''))");
    QString onde = QStringLiteral("WHERE ") + QString::fromUtf8(x::filtroPacotes);
    if (pacote > 0)
        onde += QStringLiteral(" AND P1.PACOTE = :PACOTE");
    if (filtra)
        onde += QString::fromLatin1(x::filtroConvenio);
    // In the opening list, type 2 leaves out procedures of TIPOPROC E and types from 3 up keep
    // only those; a null TIPOPROC passes in both cases. Types below 2 get no such condition.
    if (inicial && tipo_ == 2)
        onde += QStringLiteral(" AND (S.TIPOPROC IS NULL OR S.TIPOPROC <> 'E')");
    else if (inicial && tipo_ >= 3)
        onde += QStringLiteral(" AND (S.TIPOPROC IS NULL OR S.TIPOPROC = 'E')");
    Lista_Itens->close();
    Lista_Itens->clearFields();
    // Grouping merges a procedure found in several packages into one row, placed by its lowest
    // INDICE: at 7 in one package and 3 in another, it is listed once with ORDEM 3. SELECIONE
    // starts as a blank, which OkClick reads as not ticked. COALESCE keeps the code when GRUPOSUS
    // is null, since joining a null would make the whole code null.
    Lista_Itens->sql().setLines({
        QStringLiteral("SELECT CAST(' ' AS CHAR(1)) AS SELECIONE, CAST(COALESCE(S.GRUPOSUS, '') || S.A_CODAMB AS VARCHAR(10)) AS CODIGO,"),
        QStringLiteral("  S.LAB AS MNM, ") + nome + QStringLiteral(" AS NOME, MIN(P3.INDICE) AS ORDEM"),
        QStringLiteral("FROM PACOTE3 P3 INNER JOIN PACOTE1 P1 ON (P1.PACOTE = P3.PACOTE)"),
        QStringLiteral("INNER JOIN SERVICOS S ON (S.CODIGOSERV = P3.CODIGOSERV)"),
        onde,
        QStringLiteral("GROUP BY 1, 2, 3, 4 ORDER BY 5"),
    });
    // PACOTE and CONVENIO are bound under the same conditions that put them in the text above; the
    // two sets of tests must stay in step.
    if (pacote > 0)
        Lista_Itens->param(QStringLiteral("PACOTE")).setValue(pacote);
    if (filtra)
        Lista_Itens->param(QStringLiteral("CONVENIO")).setValue(convenio_);
    Lista_Itens->open();
    // Columns are built anew at each load; without the clearing, every choice in the box would add
    // the four again.
    DBGrid1->gridModel()->clearColumns();
    TCheckColumn& check = DBGrid1->addColumn(QStringLiteral("SELECIONE"), QStringLiteral("Selecione"), 60);
    check.setCheck(true);
    for (const char* c : {"CODIGO", "MNM", "NOME"})
        DBGrid1->addColumn(QString::fromLatin1(c), QString::fromLatin1(c)).readOnly = true;
}

// Writes the value to each row of the loaded list, posting row by row, and goes back to the top.
// Without an open list it does nothing.
void TPacote_Seleciona::MarcaTodos(const QString& valor)
{
    db::DataSet& l = *Lista_Itens;
    if (!l.active())
        return;
    for (l.first(); !l.eof(); l.next()) {
        l.edit();
        l.field(QStringLiteral("SELECIONE")).setValue(valor);
        l.post();
    }
    l.first();
}

// Moves to the first name that begins with the typed text, in either case. Since the match is on
// the beginning, "gli" finds "GLICOSE" after a reload but not "DOSAGEM DE GLICOSE" in the opening
// list. Clearing the text leaves the current row where it is.
void TPacote_Seleciona::Edit1Change(const QString& texto)
{
    if (!texto.isEmpty() && Lista_Itens->active())
        Lista_Itens->locate(QStringLiteral("NOME"), texto, db::CaseInsensitive | db::PartialKey);
}

// Only the list now loaded is read: choosing another package reopens the query with blank ticks,
// so earlier ones are lost. The dialog accepts even with nothing ticked, and the caller must be
// ready for an empty Lista_PK.
void TPacote_Seleciona::OkClick()
{
    BotaoOk->setEnabled(false);
    // Emptied first so that a second OK on the same dialog does not add to the codes of the first.
    Lista_PK.clear();
    db::DataSet& l = *Lista_Itens;
    if (l.active())
        for (l.first(); !l.eof(); l.next())
            if (l.field(QStringLiteral("SELECIONE")).asString() == QLatin1String("S"))
                Lista_PK << l.field(QStringLiteral("CODIGO")).asString().trimmed();
    BotaoOk->setEnabled(true);
    accept();
}
