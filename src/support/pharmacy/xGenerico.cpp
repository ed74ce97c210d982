/*
 * Shows a stock product beside the active products that share its substance, with tabs for the
 * list, the leaflet text and the photo. One dialog is kept in the global Generico: Mostra gives it
 * a product number and runs it, showing it loads the data through FormActivate, and done closes
 * the data again. MatMed holds the chosen product and is master of ListaGenerico, so it has to be
 * opened first. The text of the hidden label Tipo decides whether the purchase price column
 * appears.
 */
#include "support/pharmacy/xGenerico.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TGenerico* Generico = nullptr;

// The parent counts only for the call that creates the dialog; later calls return the existing one
// and ignore it.
TGenerico* CriaGenerico(QWidget* parent)
{
    if (!Generico)
        Generico = new TGenerico(parent);
    return Generico;
}

void TGenerico::Mostra(int produto, QWidget* dono)
{
    TGenerico* g = CriaGenerico(dono);
    // Set before the dialog runs, because showing it opens MatMed with this parameter. The number
    // goes in as text to suit the text comparison in the query.
    g->MatMed->param(QStringLiteral("W_NUMERO")).setValue(QString::number(produto));
    ui::Modal::exec(*g);
}

TGenerico::TGenerico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Generico"));
    setWindowTitle(QStringLiteral("Genericos"));
    resize(760, 520);
    // Without Dados the dialog is still built, with null connections; no query is opened in the
    // constructor.
    db::Database* banco = Dados ? Dados->conexoes().Almoxa : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransAlmoxa : nullptr;

    MatMed = new db::DataSet(banco, transacao, this);
    MatMed->setObjectName(QStringLiteral("MatMed"));
    MatMed->sql().setLines({QStringLiteral("SELECT FIRST 1 Produtos.NUMERO, Produtos.A_NOME, Produtos.MARCA, "
                                           "Produtos.SUB_CODI, Produtos.FOTO"),
                            QStringLiteral("FROM PRODUTOS Produtos"),
                            // The number comes as text from the openers; a text that is no
                            // number finds no product instead of failing.
                            QStringLiteral("WHERE CAST(NUMERO AS VARCHAR(12)) = CAST(:W_NUMERO AS VARCHAR(12))")});
    xMatMed = new db::DataSource(MatMed, this);

    ListaGenerico = new db::DataSet(banco, transacao, this);
    ListaGenerico->setObjectName(QStringLiteral("ListaGenerico"));
    ListaGenerico->sql().setLines(
        {QStringLiteral("select Produtos.numero, Produtos.a_nome, Produtos.PRECOULTCOMPRA, Produtos.OBSERVACAO, "
                        "Substancias.SUB_DESC"),
         QStringLiteral("from PRODUTOS Produtos"),
         QStringLiteral("INNER JOIN SUBSTANCIAS Substancias ON ( Substancias.SUB_CODIX = PRODUTOS.SUB_CODI )"),
         QStringLiteral("WHERE Produtos.SUB_CODI = :SUB_CODI AND Produtos.ATIVO = 'S'"),
         QStringLiteral("ORDER BY Produtos.A_NOME"), QStringLiteral("ASC")});
    // Links the list to the product: its :SUB_CODI comes from the column of that name in MatMed,
    // which must therefore stay in that SELECT. A product whose SUB_CODI is null matches nothing,
    // so its list is empty. An active product with a substance appears in its own list too.
    ListaGenerico->setMasterSource(xMatMed);
    ListaGenerico->addField(QStringLiteral("NUMERO"), db::FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    ListaGenerico->addField(QStringLiteral("A_NOME"), db::FieldType::String, 200).displayLabel = QStringLiteral("Descrição");
    db::Field& preco = ListaGenerico->addField(QStringLiteral("PRECOULTCOMPRA"), db::FieldType::Float);
    preco.displayLabel = QStringLiteral("Ult. Compra");
    preco.displayFormat = QStringLiteral("#,##0.00");
    ListaGenerico->addField(QStringLiteral("OBSERVACAO"), db::FieldType::Memo);
    ListaGenerico->addField(QStringLiteral("SUB_DESC"), db::FieldType::String, 60).displayLabel = QStringLiteral("Substâncias");
    xListaGenerico = new db::DataSource(ListaGenerico, this);

    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("PanelTitulo"));
    if (Dados)
        cabecalho->setStyleSheet(QStringLiteral("QFrame#PanelTitulo { background: %1; } QLabel { color: white; }")
                                     .arg(Dados->CorTitulo.name()));
    auto* campos = new QFormLayout(cabecalho);
    auto* produto = new QHBoxLayout;
    w_Numero = new ui::DBText(xMatMed, QStringLiteral("NUMERO"), cabecalho);
    w_Nome = new ui::DBText(xMatMed, QStringLiteral("A_NOME"), cabecalho);
    produto->addWidget(w_Numero);
    produto->addWidget(w_Nome, 1);
    campos->addRow(QStringLiteral("Produtos"), produto);
    w_Marca = new ui::DBText(xMatMed, QStringLiteral("MARCA"), cabecalho);
    campos->addRow(QStringLiteral("Marca"), w_Marca);
    // The substance's description is read from the list, as MatMed selects only its code. An empty
    // list therefore leaves this blank.
    w_Grupo = new ui::DBText(xListaGenerico, QStringLiteral("SUB_DESC"), cabecalho);
    campos->addRow(QStringLiteral("Grupo"), w_Grupo);
    raiz->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::West);
    DBGrid1 = new ui::DBGrid(xListaGenerico, PageControl1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditingEnabled(false);
    DBGrid1->allowAppend = false;
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("NUMERO"), QStringLiteral("Codigo"), 70);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 420);
    DBGrid1->addColumn(QStringLiteral("PRECOULTCOMPRA"), QStringLiteral("Ult. Compra"), 90);
    PintaLinhaGrid(*DBGrid1);
    PageControl1->addTab(DBGrid1, QStringLiteral("Listagem"));

    auto* bula = new QWidget(PageControl1);
    auto* bulaLayout = new QVBoxLayout(bula);
    auto* linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(new QLabel(QStringLiteral("Produto"), bula));
    // The leaflet tab follows the row selected in the list, whereas the header's number, name and
    // brand and the photo stay with the product the dialog was opened for.
    w_Produto = new ui::DBText(xListaGenerico, QStringLiteral("A_NOME"), bula);
    linhaProduto->addWidget(w_Produto, 1);
    bulaLayout->addLayout(linhaProduto);
    w_Bula = new ui::DBRichEdit(xListaGenerico, QStringLiteral("OBSERVACAO"), bula);
    w_Bula->setDataReadOnly(true);
    bulaLayout->addWidget(w_Bula, 1);
    PageControl1->addTab(bula, QStringLiteral("Bula"));

    w_Foto = new ui::DBImage(xMatMed, QStringLiteral("FOTO"), PageControl1);
    w_Foto->setDataReadOnly(true);
    PageControl1->addTab(w_Foto, QStringLiteral("Foto"));
    raiz->addWidget(PageControl1, 1);

    // Never displayed; it carries a mode as text. It starts empty, which keeps the price hidden
    // until some other code sets it to ALMOXA.
    Tipo = new QLabel(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->hide();
}

// Clears the global so that CriaGenerico builds a new dialog instead of returning a deleted one.
// The test keeps the destruction of another instance from clearing it.
TGenerico::~TGenerico()
{
    if (Generico == this)
        Generico = nullptr;
}

void TGenerico::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They are skipped, so the data is not reloaded and the selected row is not lost.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

// Closes and reopens both data sets so that a reused dialog reads the product set last, the master
// before the list that depends on it.
void TGenerico::FormActivate()
{
    MatMed->close();
    MatMed->open();
    // The last purchase price is for the stock staff only.
    const bool ultimaCompra = Tipo->text() == QLatin1String("ALMOXA");
    // Index 2 is PRECOULTCOMPRA, the third column added in the constructor; a change in that order
    // must be followed here. Both calls run at every opening because the dialog is reused and the
    // mode may differ.
    DBGrid1->columns()[2]->visible = ultimaCompra;
    DBGrid1->setColumnHidden(2, !ultimaCompra);
    ListaGenerico->close();
    ListaGenerico->open();
}

// Accepting, rejecting and closing a QDialog all pass through done, so the data is released
// whichever way the user leaves. The list is closed before its master, and the next showing opens
// both again.
void TGenerico::done(int result)
{
    ListaGenerico->close();
    MatMed->close();
    QDialog::done(result);
}
