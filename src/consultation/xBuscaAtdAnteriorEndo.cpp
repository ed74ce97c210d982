/*
 * Lists a patient's other endocrinology records, latest first, in a read-only grid and lets the
 * user choose one. The constructor only prepares the query: its two parameters have to be set and
 * the dataset opened before there are rows. Grid and CodigoEscolhido share that dataset, so its
 * current row is the choice. CodigoEscolhido does not look at how the dialog ended, so the caller
 * has to check for acceptance first.
 */
#include "consultation/xBuscaAtdAnteriorEndo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

// CustomizeWindowHint with just the title hint leaves the close button off the frame; the user
// leaves by the two buttons or by Esc, which QDialog treats as a reject.
TBuscaAtdAnteriorEndo::TBuscaAtdAnteriorEndo(TDados& dados, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("BuscaAtdAnteriorEndo"));
    setWindowTitle(QStringLiteral("Busca Atendimento Anterior"));
    const TDados::Conexoes& c = dados.conexoes();
    AtendAnteriorEndo = new db::DataSet(c.Fatura, c.TransFatura, this);
    AtendAnteriorEndo->setObjectName(QStringLiteral("AtendAnteriorEndo"));
    // The inner join drops records with no CPS1 row, and the <> leaves out the attendance being
    // filled in. If a patient has records 700, 800 and 900 and CODIGOCPS is 900, the list holds
    // 700 and 800, the later date on top. A null in either parameter makes the condition unknown
    // and gives no rows.
    AtendAnteriorEndo->sql().setLines({
        "SELECT REL_MED_ENDO.CODIGOCPS, CPS1.CODIGOPAC, CPS1.A_DATAFAT",
        "FROM REL_MED_ENDO JOIN CPS1 ON (CPS1.CODIGOCPS = REL_MED_ENDO.CODIGOCPS)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC AND REL_MED_ENDO.CODIGOCPS <> :CODIGOCPS",
        "ORDER BY CPS1.A_DATAFAT DESC",
    });
    DataSource1 = new db::DataSource(AtendAnteriorEndo, this);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("CPS:"), this), 0, 0);
    LabelCPS = new QLabel(this);
    LabelCPS->setObjectName(QStringLiteral("LabelCPS"));
    topo->addWidget(LabelCPS, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Paciente:"), this), 1, 0);
    LabelPaciente = new QLabel(this);
    LabelPaciente->setObjectName(QStringLiteral("LabelPaciente"));
    topo->addWidget(LabelPaciente, 1, 1);
    raiz->addLayout(topo);
    auto* grupo = new QGroupBox(QStringLiteral(" Atendimento(s) Anteriore(s) "), this);
    auto* g = new QVBoxLayout(grupo);
    DBGrid1 = new ui::DBGrid(DataSource1, grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The rows come from a join and serve only for choosing, so the grid must not put the dataset
    // into edit.
    DBGrid1->setEditingEnabled(false);
    DBGrid1->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Código CPS"));
    DBGrid1->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Código Paciente"));
    DBGrid1->addColumn(QStringLiteral("A_DATAFAT"), QStringLiteral("Data"));
    g->addWidget(DBGrid1);
    raiz->addWidget(grupo, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    // Accepts even when the list is empty; CodigoEscolhido then answers 0.
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TBuscaAtdAnteriorEndo::BitBtn2Click()
{
    reject();
}

// The field is read only from an open dataset with rows, so a query not yet opened and a patient
// without earlier records both give 0. Call it before the dataset is closed or moved.
int TBuscaAtdAnteriorEndo::CodigoEscolhido() const
{
    return AtendAnteriorEndo->active() && !AtendAnteriorEndo->isEmpty()
               ? AtendAnteriorEndo->field(QStringLiteral("CODIGOCPS")).asInteger()
               : 0;
}
