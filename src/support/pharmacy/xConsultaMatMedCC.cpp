/*
 * Runs a modal product picker whose grid has one row for a product and one column for a cost
 * centre. The constructor reads the cost centres once, and their order in custos_ fixes the column
 * order for the dialog's life. A search replaces the list in Produtos, then PreencheGrade rebuilds
 * the grid from it and runs the balance statement cell by cell. The chosen product is read back
 * from the code column of the current row, so the caller asks for it after the dialog closes.
 */
#include "support/pharmacy/xConsultaMatMedCC.h"

#include <utility>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaMatMedCC* ConsultaMatMedCC = nullptr;

// The dialog is shared: the first call builds it and later calls return the same one, ignoring
// their parent. The destructor clears the pointer, so a call after the dialog is destroyed builds
// a new one.
TConsultaMatMedCC* CriaConsultaMatMedCC(QWidget* parent)
{
    if (!ConsultaMatMedCC)
        ConsultaMatMedCC = new TConsultaMatMedCC(parent);
    return ConsultaMatMedCC;
}

TConsultaMatMedCC::TConsultaMatMedCC(QWidget* parent) : TConsultaEspecializada(parent)
{
    setObjectName(QStringLiteral("ConsultaMatMedCC"));
    setWindowTitle(QStringLiteral("Consulta de Produtos por Centro de Custos"));
    resize(763, 415);
    BitBtn2->setText(QStringLiteral("&Cancela"));
    // The inherited grid gives way to a table whose columns are not known until the cost centres
    // have been read.
    DBGrid1->hide();
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    corpo->addWidget(Grid, 1);
    ui::connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { BitBtn1Click(); });

    db::Database* banco = Dados ? Dados->conexoes().Almoxa : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransAlmoxa : nullptr;
    Produtos = new db::DataSet(banco, transacao, this);
    Produtos->setObjectName(QStringLiteral("Produtos"));
    Produtos->sql().setLines({QStringLiteral("SELECT FIRST 15 NUMERO, A_NOME"), QStringLiteral("FROM PRODUTOS"),
                              QStringLiteral("WHERE A_NOME >= 'A' AND ATIVO <> 'N'"), QStringLiteral("ORDER BY A_NOME"),
                              QStringLiteral("ASC")});
    Custos = new db::DataSet(banco, transacao, this);
    Custos->setObjectName(QStringLiteral("Custos"));
    Custos->sql().setLines({QStringLiteral("SELECT CCUSTO, A_NOME"), QStringLiteral("FROM CCUSTO"),
                            QStringLiteral("WHERE A_NOME >= 'A' AND ( MOVIMENTAESTOQUE = 'S' OR MOVIMENTAESTOQUE IS NULL )"),
                            QStringLiteral("ORDER BY A_NOME"), QStringLiteral("ASC")});
    // Without a connection saldo_ stays null and Produtos closed; PreencheGrade returns on a
    // closed list before it would use the statement.
    if (!banco)
        return;

    // The cost centres are fixed for the dialog's life: one column each, by name.
    QStringList titulos{QStringLiteral("Descrição do Produto"), QStringLiteral("Codigo")};
    Custos->open();
    // custos_ and titulos grow together, after two fixed titles, so custos_[0] belongs to grid
    // column 2, custos_[1] to column 3 and so on.
    for (Custos->first(); !Custos->eof(); Custos->next()) {
        custos_ << Custos->field(QStringLiteral("CCUSTO")).asInteger();
        titulos << Custos->field(QStringLiteral("A_NOME")).asString().trimmed();
    }
    Custos->close();
    Grid->setColumnCount(int(titulos.size()));
    Grid->setHorizontalHeaderLabels(titulos);
    Grid->setColumnWidth(0, 350);
    Grid->setColumnWidth(1, 52);
    for (int c = 2; c < titulos.size(); ++c)
        Grid->setColumnWidth(c, 90);
    // One statement serves the whole dialog; PreencheGrade just changes its two parameters. It has
    // to exist before the first fill below.
    saldo_ = std::make_unique<db::Statement>(*banco, transacao);
    saldo_->setSql(QStringLiteral("select SALDO from PRODUTOCENTRODECUSTO( :PRODUTO, :CCUSTO )"));
    Produtos->open();
    PreencheGrade();
}

TConsultaMatMedCC::~TConsultaMatMedCC()
{
    if (ConsultaMatMedCC == this)
        ConsultaMatMedCC = nullptr;
}

int TConsultaMatMedCC::ShowModal()
{
    return ui::Modal::exec(*this);
}

// The number comes from the text of column 1, not from Produtos, whose cursor does not follow the
// grid's current row.
int TConsultaMatMedCC::Numero() const
{
    const int linha = Grid->currentRow();
    const QTableWidgetItem* item = linha >= 0 ? Grid->item(linha, 1) : nullptr;
    return item ? item->text().toInt() : 0;
}

void TConsultaMatMedCC::PreencheGrade()
{
    const RepinturaSuspensa repintura(Grid);
    Grid->clearContents();
    // The row count is set before the loop because setItem needs existing rows. A closed list
    // leaves the grid with none.
    Grid->setRowCount(Produtos->active() ? Produtos->recordCount() : 0);
    if (!Produtos->active())
        return;
    int linha = 0;
    for (Produtos->first(); !Produtos->eof(); Produtos->next(), ++linha) {
        const int numero = Produtos->field(QStringLiteral("NUMERO")).asInteger();
        Grid->setItem(linha, 0, new QTableWidgetItem(Produtos->field(QStringLiteral("A_NOME")).asString().trimmed()));
        Grid->setItem(linha, 1, new QTableWidgetItem(QString::number(numero)));
        // The balance is queried once per product and cost centre: 15 products and 6 cost centres
        // make 90 executions for one fill.
        for (int c = 0; c < custos_.size(); ++c) {
            saldo_->param(QStringLiteral("PRODUTO")).setValue(numero);
            saldo_->param(QStringLiteral("CCUSTO")).setValue(custos_[c]);
            saldo_->execute();
            // The text stays empty when there is no row or the balance is null, which keeps
            // "unknown" apart from a balance of 0.
            QString texto;
            if (saldo_->next()) {
                const QVariant v = saldo_->value(0);
                if (!v.isNull())
                    texto = QString::number(v.toInt());
                saldo_->close();
            }
            Grid->setItem(linha, c + 2, new QTableWidgetItem(texto));
        }
    }
    Produtos->first();
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

void TConsultaMatMedCC::FormActivate()
{
    // Reading the number also resets it, so the next showing does not jump to the same product
    // again.
    const int inicial = std::exchange(NumeroInicial, 0);
    // A typed initial text wins over the product number; the name is looked up only when that text
    // is empty.
    const QVariant nome =
        inicial > 0 && TeclaInicial.isEmpty()
            ? db::scalar(*Produtos->database(), QStringLiteral("SELECT A_NOME FROM PRODUTOS WHERE NUMERO = :P"),
                         {{QStringLiteral("P"), inicial}}, Produtos->transaction())
            : QVariant();
    if (nome.isNull()) {
        textoInicial(TeclaInicial);
        TeclaInicial.clear();
        PreencheGrade();
        return;
    }
    // The caller's line product: the list starts at its name and stands on it.
    textoInicial(SemBrancosFinais(nome.toString()));
    Pesquisa();
    // PreencheGrade has already selected the first row, which remains current if the product is
    // not among the 15 read, for instance because it is inactive.
    for (int linha = 0; linha < Grid->rowCount(); ++linha)
        if (Grid->item(linha, 1) && Grid->item(linha, 1)->text().toInt() == inicial) {
            Grid->setCurrentCell(linha, 0);
            break;
        }
}

// The text is a starting point in name order, not a filter: "dip" becomes 'DIP' and brings the
// first 15 active names from there on, including names that don't begin with it. The cast gives
// the parameter room for 200 characters whatever the width of A_NOME.
void TConsultaMatMedCC::Pesquisa()
{
    trocaLista(*Produtos,
               {QStringLiteral("SELECT FIRST 15 NUMERO, A_NOME"), QStringLiteral("FROM PRODUTOS"),
                QStringLiteral("WHERE A_NOME >= CAST(:BUSCA AS VARCHAR(200)) AND ATIVO <> 'N'"),
                QStringLiteral("ORDER BY A_NOME"), QStringLiteral("ASC")},
               {{QStringLiteral("BUSCA"), SemBrancosFinais(w_Busca->text()).toUpper()}});
    PreencheGrade();
    Busca.Reinicia();
}

bool TConsultaMatMedCC::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // At either end the step falls outside the rows, and nothing moves; on an empty grid the
    // current row is -1, so Down gives 0, which is not below the row count 0. The key still counts
    // as handled.
    const int linha = Grid->currentRow() + (event->key() == Qt::Key_Down ? 1 : -1);
    if (linha >= 0 && linha < Grid->rowCount()) {
        Grid->setCurrentCell(linha, 0);
        escreveBusca(Grid->item(linha, 0)->text());
    }
    return true;
}
