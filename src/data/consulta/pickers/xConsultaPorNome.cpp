/*
 * Builds one SELECT from a fixed select list, a condition, an order column and a bound term, and
 * keeps all of them between calls. Filtering replaces the condition and term, a column click
 * replaces the order, and monta then rewrites the whole statement, so whichever part was not
 * touched carries over to the next opening.
 */
#include "data/consulta/pickers/xConsultaPorNome.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

TConsultaPorNome::TConsultaPorNome(QWidget* parent, db::Database* banco, db::Transaction* transacao,
                                   const QString& selecao, const QString& nome, int limite, int intervalo)
    : TConsultaEspecializada(parent, nullptr, intervalo), campoNome(nome), selecao_(selecao), limite_(limite), ordem_(nome)
{
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource->setDataSet(Query1);
    DBGrid1->setRowSelect(true);
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
    // Only the SQL text is set here; the list is not opened, so a derived constructor can still
    // add its fields and columns.
    monta(false);
}

void TConsultaPorNome::monta(bool abre)
{
    QString primeira = QStringLiteral("SELECT ");
    if (limite_ > 0)
        primeira += QStringLiteral("FIRST %1 ").arg(limite_);
    // With a limit of 18 and no condition the lines are "SELECT FIRST 18 ...", an empty line and
    // "ORDER BY name ASC". A limit of 0 leaves FIRST out.
    const QStringList linhas{primeira + selecao_, condicao_.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao_,
                             QStringLiteral("ORDER BY ") + ordem_ + QStringLiteral(" ASC")};
    if (abre)
        trocaLista(*Query1, linhas, parametros_);
    else
        Query1->sql().setLines(linhas);
}

void TConsultaPorNome::filtraNome(const QString& termo, bool contem)
{
    // Only the term is upper-cased, so it matches names stored in upper case: "dip" becomes >=
    // "DIP", or LIKE "%DIP%".
    const QString t = termo.toUpper();
    // The cast gives the parameter a length of its own, so a term longer than the name column can
    // still be bound.
    condicao_ = QStringLiteral("%1 %2 CAST(:BUSCA AS VARCHAR(200))").arg(campoNome, contem ? QStringLiteral("LIKE") : QStringLiteral(">="));
    parametros_ = {{QStringLiteral("BUSCA"), contem ? QLatin1Char('%') + t + QLatin1Char('%') : t}};
    monta(true);
}

void TConsultaPorNome::ordemPorNome()
{
    ordem_ = campoNome;
}

void TConsultaPorNome::reabre()
{
    monta(true);
}

void TConsultaPorNome::OrdenaPorColuna(int coluna)
{
    ui::GridColumn* c = DBGrid1->gridModel()->column(coluna);
    if (!c || c->fieldName.isEmpty())
        return;
    // The new order stays for later filters until ordemPorNome. With a row limit it also decides
    // which rows are listed, since FIRST applies after the sort.
    ordem_ = c->fieldName.toUpper();
    monta(true);
}

void TConsultaPorNome::moveLinha(int passo, bool soMove)
{
    if (!Query1->active() || Query1->isEmpty())
        return;
    passo > 0 ? Query1->next() : Query1->prior();
    if (!soMove)
        escreveBusca(Query1->field(campoNome).asString());
}

bool TConsultaPorNome::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    moveLinha(event->key() == Qt::Key_Down ? 1 : -1, soMoveNasSetas());
    return true;
}
