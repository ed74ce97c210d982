/*
 * Shows the deletion records of one inpatient account in read-only grids and brings rows back by
 * deleting them from those records. FormActivate reads the account from CPS1 and reopens the
 * period list and the two lists of items whose period still exists. Scrolling in the period list
 * rebinds and reopens the two detail lists, which FormActivate does not touch itself. The buttons
 * send their DELETE through the shared TransFatura and then call FormActivate, so the grids show
 * what is left.
 */
#include "billing/pricing/xFDeletados_CPSINT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "data/xAcessos.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// The trailing space belongs to the name handed to VerificaAcesso; trimming it would ask for a
// different right.
const QString kDireito = QStringLiteral("Recuperar Tratamento ");

// Builds the SELECT shared by the item lists. The join text has to give the catalogue table the
// alias N and that table needs an A_NOME column, because the first line reads N.A_NOME. Both joins
// are LEFT, so a deleted item still appears when its catalogue entry or its user no longer exists.
// The filter is appended to the WHERE line and must begin with AND.
QStringList itens(const char* tabela, const char* juncao, const char* filtro)
{
    return {QStringLiteral("SELECT X.*, N.A_NOME AS DESCRICAO, U.A_NOME AS USUARIO"),
            QStringLiteral("FROM %1 X LEFT JOIN %2").arg(QLatin1String(tabela), QLatin1String(juncao)),
            QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = X.USER2)"),
            QStringLiteral("WHERE X.CODIGOINT = :CPS %1").arg(QLatin1String(filtro)),
            QStringLiteral("ORDER BY X.DATASINC, X.INTER3NO")};
}

}  // namespace

TFDeletados_CPSINT::TFDeletados_CPSINT(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("FDeletados_CPSINT"));
    setWindowTitle(QStringLiteral("Tela Deletados da Conta"));
    const char* honorario = "SERVICOS N ON (N.CODIGOSERV = X.CODIGOSERV)";
    const char* produto = "MATMED N ON (N.CODIGOMM = X.CODIGOMM)";
    // Keeps items whose treatment period is still in INTER2 for this account, that is, items
    // deleted on their own. Those deleted along with a period are reached through the period list
    // instead.
    const char* tratamentoVivo = "AND X.TRATAMENTO IN (SELECT I.TRATAMENTO FROM INTER2 I WHERE I.CODIGOINT = :CPS)";
    delTratamento = lista("delTratamento",
                          {"SELECT X.*, T.NOME AS NOMETRATAMENTO, U.A_NOME AS USUARIO",
                           "FROM XXX_INTER2 X LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = X.TRATAMENTO)",
                           "LEFT JOIN USUARIOS U ON (U.CODIGO = X.USER2)", "WHERE X.CODIGOINT = :CPS",
                           "ORDER BY X.DATASINC, X.INTER2NO"});
    // The items of the deleted period chosen above.
    DelHonTaxas = lista("DelHonTaxas", itens("X_INTER3", honorario, "AND X.TRATAMENTO = :TRATAMENTO"));
    delmatmed = lista("delmatmed", itens("X_INTER32", produto, "AND X.TRATAMENTO = :TRATAMENTO"));
    HonSemTratamento = lista("HonSemTratamento", itens("X_INTER3", honorario, tratamentoVivo));
    DelMatmedSemTrat = lista("DelMatmedSemTrat", itens("X_INTER32", produto, tratamentoVivo));
    // These two lists have a second parameter that lista does not set, so it gets its starting
    // value here.
    for (db::DataSet* ds : {DelHonTaxas, delmatmed})
        ds->param(QStringLiteral("TRATAMENTO")).setValue(0);
    // Closes each detail list before changing its parameters, then opens it for the period now
    // current. The account comes from the master's parameter rather than from a field, so it is
    // available even when the master has no row; in that case 0 stands in for the treatment.
    delTratamento->afterScroll = [this](db::DataSet& ds) {
        for (db::DataSet* detalhe : {DelHonTaxas, delmatmed}) {
            detalhe->close();
            detalhe->param(QStringLiteral("CPS")).setValue(ds.param(QStringLiteral("CPS")).value());
            detalhe->param(QStringLiteral("TRATAMENTO"))
                .setValue(ds.isEmpty() ? QVariant(0) : ds.field(QStringLiteral("TRATAMENTO")).value());
            detalhe->open();
        }
    };

    using Colunas = QList<QPair<const char*, const char*>>;
    // The common columns stay const and each grid appends DATASINC to its own copy, since the
    // title of that column differs from grid to grid.
    const Colunas hon = {{"CODIGOINT", "CodigoInt"}, {"TRATAMENTO", "Tratamento"}, {"A_DATA", "Lançamento"},
                         {"CODIGOAMB", "Codigo Proced."}, {"DESCRICAO", "Descrição"}, {"USUARIO", "Exclusão"}};
    const Colunas mat = {{"CODIGOINT", "CodigoInt"}, {"TRATAMENTO", "Tratamento"}, {"A_DATA", "Lançamento"},
                         {"SAIDA", "Cod Saida"}, {"CODIGOMM", "Codigo MatMed"}, {"DESCRICAO", "Descrição"},
                         {"USUARIO", "Exclusão"}};
    DBGrid1 = grade(delTratamento, "DBGrid1",
                    {{"CODIGOINT", "CodigoInt"}, {"TRATAMENTO", "Tratamento"}, {"A_DATA", "Lançamento"},
                     {"NOMETRATAMENTO", "Tratamento"}, {"USUARIO", "Exclusão"}, {"DATASINC", "Data"}});
    DBGrid2 = grade(DelHonTaxas, "DBGrid2", Colunas(hon) << QPair<const char*, const char*>("DATASINC", "Data Exclusão"));
    DBGrid3 = grade(delmatmed, "DBGrid3", Colunas(mat) << QPair<const char*, const char*>("DATASINC", "Data"));
    DBGrid4 = grade(HonSemTratamento, "DBGrid4", Colunas(hon) << QPair<const char*, const char*>("DATASINC", "Exclusão"));
    DBGrid5 = grade(DelMatmedSemTrat, "DBGrid5", Colunas(mat) << QPair<const char*, const char*>("DATASINC", "Data"));

    auto botao = [this](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BitBtn1 = botao("BitBtn1", "Recuperar Tratamento");
    BitBtn4 = botao("BitBtn4", "Recuperar Hon/Taxas");
    BitBtn5 = botao("BitBtn5", "Recuperar MatMeds");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn4Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn5Click(); }); });

    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Tratamentos excluídos"), this), 0, 0);
    l->addWidget(DBGrid1, 1, 0, 1, 2);
    l->addWidget(BitBtn1, 2, 0);
    l->addWidget(DBGrid2, 3, 0);
    l->addWidget(DBGrid3, 3, 1);
    l->addWidget(new QLabel(QStringLiteral("Itens excluídos de tratamentos da conta"), this), 4, 0);
    l->addWidget(DBGrid4, 5, 0);
    l->addWidget(DBGrid5, 5, 1);
    l->addWidget(BitBtn4, 6, 0);
    l->addWidget(BitBtn5, 6, 1);
}

// Every query passed in must contain :CPS, which starts at 0 until FormActivate binds the real
// account.
db::DataSet* TFDeletados_CPSINT::lista(const char* nome, const QStringList& linhas)
{
    db::DataSet* ds = DataSetFatura(dados_, this, nome, linhas);
    ds->param(QStringLiteral("CPS")).setValue(0);
    return ds;
}

ui::DBGrid* TFDeletados_CPSINT::grade(db::DataSet* ds, const char* nome, const QList<QPair<const char*, const char*>>& colunas)
{
    auto* g = new ui::DBGrid(FonteNomeada(ds, this, nome), this);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditingEnabled(false);
    g->setGridReadOnly(true);
    g->allowAppend = false;
    g->setRowSelect(true);
    // Several rows can be marked at once; chavesSelecionadas turns the marks into keys.
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const auto& [campo, titulo] : colunas)
        g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    return g;
}

// The dialog is reused, so the lists are read again when it is shown: the record may have moved to
// another account since the last time.
void TFDeletados_CPSINT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

void TFDeletados_CPSINT::FormActivate()
{
    const QVariant cps = dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    // The two detail lists are left out on purpose: they depend on the current period and are
    // opened by delTratamento's afterScroll.
    for (db::DataSet* ds : {delTratamento, HonSemTratamento, DelMatmedSemTrat}) {
        ds->close();
        ds->param(QStringLiteral("CPS")).setValue(cps);
        ds->open();
    }
    const bool pode = VerificaAcesso(kDireito, 0, 0, 0, QStringLiteral("P"));
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn5})
        b->setEnabled(pode);
}

// Translates grid rows into key values by moving the dataset through them, so the cursor ends on
// the last selected row. A closed or empty dataset gives an empty list, and the caller then
// deletes nothing.
QList<QVariant> TFDeletados_CPSINT::chavesSelecionadas(ui::DBGrid& grade, const QString& chave)
{
    db::DataSet& ds = *grade.dataSet();
    QList<QVariant> chaves;
    if (!ds.active() || ds.isEmpty())
        return chaves;
    QList<int> linhas;
    if (grade.selectionModel())
        for (const QModelIndex& i : grade.selectionModel()->selectedRows())
            linhas << i.row();
    if (linhas.isEmpty()) {
        chaves << ds.field(chave).value();
        return chaves;
    }
    std::sort(linhas.begin(), linhas.end());
    // Model rows count from 0 and record numbers from 1: selected rows 0 and 4 are read as records
    // 1 and 5.
    for (int linha : linhas) {
        ds.setRecNo(linha + 1);
        chaves << ds.field(chave).value();
    }
    return chaves;
}

// Only the rows the user chose come back: a deliberate deletion elsewhere in the
// admission stays deleted.
void TFDeletados_CPSINT::recupera(ui::DBGrid& grade, const QString& tabela, const QString& chave)
{
    // All keys are collected before the first DELETE, because row numbers mean something only
    // while the list is unchanged. The table and key names go into the SQL as plain text and so
    // must be constants from this code; the key value itself is bound as a parameter.
    const QList<QVariant> chaves = chavesSelecionadas(grade, chave);
    const TDados::Conexoes& c = dados_.conexoes();
    for (const QVariant& k : chaves)
        db::exec(*c.Fatura, QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(tabela, chave), {{"CHAVE", k}},
                 c.TransFatura);
    FormActivate();
}

// Works from the dataset's current row and does not read the grid's selection, so one click
// restores one period. The check for an open, non-empty list comes first because the key is read
// from that row.
void TFDeletados_CPSINT::BitBtn1Click()
{
    if (!delTratamento->active() || delTratamento->isEmpty())
        return;
    db::exec(*dados_.conexoes().Fatura, QStringLiteral("DELETE FROM XXX_INTER2 WHERE INTER2NO = :INTER2NO"),
             {{"INTER2NO", delTratamento->field(QStringLiteral("INTER2NO")).value()}}, dados_.conexoes().TransFatura);
    FormActivate();
}

void TFDeletados_CPSINT::BitBtn4Click()
{
    recupera(*DBGrid4, QStringLiteral("X_INTER3"), QStringLiteral("INTER3NO"));
}

// The material records are keyed by INTER3NO as well, the same column name as in X_INTER3; the
// table name is what separates the two calls.
void TFDeletados_CPSINT::BitBtn5Click()
{
    recupera(*DBGrid5, QStringLiteral("X_INTER32"), QStringLiteral("INTER3NO"));
}
