/*
 * Runs a modal sheet in which the quantities of a package's materials are typed, reading the rows
 * from one stored procedure and writing them through another. Mostra binds the attendance,
 * treatment, package and user, opens the list and shows the dialog. Posting a row runs the update
 * procedure and then FichaGastoAfterPost commits it, so rows are saved one by one and not when the
 * sheet closes. Closing passes through done, which posts a row still being edited.
 */
#include "billing/pricing/xFichaGasto.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TFichaGasto::TFichaGasto(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("FichaGasto"));
    setWindowTitle(QStringLiteral("Ficha de Gasto"));
    FichaGasto = DataSetFatura(dados, this, "FichaGasto",
                               {"SELECT F.CODIGOCPS, F.CODTRATAMENTO, F.CODPACOTE, F.CODUSUARIO, F.CODIGOMM,",
                                "  CAST(M.A_NOME AS VARCHAR(50)) AS A_NOME, F.QTDE, F.QTDEPADRAO",
                                "FROM FICHAGASTO(:CPS, :TRATAMENTO, :PACOTE, :USUARIO) F",
                                "LEFT JOIN MATMED M ON (M.CODIGOMM = F.CODIGOMM)",
                                "ORDER BY M.A_NOME"});
    // The rows come from a procedure, not a table, so posting needs its own statement. Its
    // parameters carry the names of the query's fields; removing one of those fields from the
    // SELECT would leave a parameter without a source.
    FichaGasto->modifySql().setText(QStringLiteral(
        "EXECUTE PROCEDURE FICHAGASTOUPDATE(:CODIGOCPS, :CODTRATAMENTO, :CODPACOTE, :CODUSUARIO, :CODIGOMM, :QTDE)"));
    for (const char* p : {"CPS", "TRATAMENTO", "PACOTE", "USUARIO"})
        FichaGasto->param(QString::fromLatin1(p)).setValue(0);
    FichaGasto->afterPost = [this](db::DataSet& ds) { FichaGastoAfterPost(ds); };
    // Locks all selected fields except QTDE. It is done after opening, when the fields are there
    // to be marked.
    FichaGasto->afterOpen = [](db::DataSet& ds) {
        for (const char* f : {"CODIGOCPS", "CODTRATAMENTO", "CODPACOTE", "CODUSUARIO", "CODIGOMM", "A_NOME", "QTDEPADRAO"})
            ds.field(QString::fromLatin1(f)).readOnly = true;
    };
    xFichaGasto = FonteNomeada(FichaGasto, this, "xFichaGasto");

    auto* l = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(xFichaGasto, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->allowAppend = false;
    DBGrid1->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 300);
    DBGrid1->addColumn(QStringLiteral("QTDEPADRAO"), QStringLiteral("Padrão"), 60);
    DBGrid1->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 60);
    // Fifteen rows at a time.
    DBGrid1->setMinimumHeight(DBGrid1->verticalHeader()->defaultSectionSize() * 16);
    // The double click fills in a quantity just in the QTDE column; elsewhere in the row it does
    // nothing.
    DBGrid1->onDblClick = [this](ui::DBGrid& g) {
        if (g.selectedField() && g.selectedField()->fieldName() == QLatin1String("QTDE"))
            ui::guarded([this] { DBEdit1DblClick(); });
    };
    l->addWidget(DBGrid1, 1);
    BitBtn3 = new QPushButton(QStringLiteral("&Concluído"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    l->addWidget(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn3Click(); }); });
}

int TFichaGasto::Mostra(int cps, int tratamento, int pacote, int usuario)
{
    // The sheet is reused, so the list of the previous package is closed before the new parameters
    // are bound.
    FichaGasto->close();
    FichaGasto->param(QStringLiteral("CPS")).setValue(cps);
    FichaGasto->param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    FichaGasto->param(QStringLiteral("PACOTE")).setValue(pacote);
    FichaGasto->param(QStringLiteral("USUARIO")).setValue(usuario);
    FichaGasto->open();
    return ui::Modal::exec(*this);
}

void TFichaGasto::DBEdit1DblClick()
{
    if (!FichaGasto->active() || FichaGasto->isEmpty())
        return;
    db::Field& qtde = FichaGasto->field(QStringLiteral("QTDE"));
    // With a standard of 3, a row at 0 becomes 3, while a row where 2 was typed stays at 2.
    if (qtde.asInteger() != 0)
        return;
    // A value can be set only in an editing state; a row already being edited is left in it, so
    // its pending change is not disturbed.
    if (FichaGasto->state() == db::State::Browse)
        FichaGasto->edit();
    qtde.setValue(FichaGasto->field(QStringLiteral("QTDEPADRAO")).asInteger());
}

void TFichaGasto::FichaGastoAfterPost(db::DataSet&)
{
    // Commits the whole of TransFatura, including other work pending in that shared transaction.
    dados_.conexoes().TransFatura->commitWork();
}

void TFichaGasto::BitBtn3Click()
{
    accept();
}

// Accepting, rejecting and Esc all end here, which makes it the one place to save the last row.
// The open cell editor is emptied into the dataset first, or post would miss the text still being
// typed. If the post fails, the method returns without calling the base class, so the sheet stays
// open with the row still there to correct.
void TFichaGasto::done(int resultado)
{
    // A quantity typed but not yet posted is kept however the sheet is closed.
    if (FichaGasto->active() && FichaGasto->state() != db::State::Browse) {
        ui::DBGrid::commitPendingEdits(*FichaGasto);
        if (!ui::guarded([this] { FichaGasto->post(); }))
            return;
    }
    QDialog::done(resultado);
}
