/*
 * Runs one lookup dialog over several small tables, taking the table, conditions and columns from
 * a TipoAlmoxa record. An entry method goes through mostra, which finds the record from the text
 * of Label3, then monta, which lays out the grid, then abre, which builds and opens the query.
 * Activation, a typed search and a title click come back to abre, which remembers its last
 * condition and term so that a new order can repeat them. Label3 must hold the kind before the
 * entry method is called.
 */
#include "support/pharmacy/xConsultaAlmoxa.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xConsultaAlmoxaTipos.h"

TConsultaAlmoxa* ConsultaAlmoxa = nullptr;

// The dialog is shared, so parent counts only on the call that creates it. Once it is destroyed,
// the destructor clears the global and the next call builds another.
TConsultaAlmoxa* CriaConsultaAlmoxa(QWidget* parent)
{
    if (!ConsultaAlmoxa)
        ConsultaAlmoxa = new TConsultaAlmoxa(parent);
    return ConsultaAlmoxa;
}

TConsultaAlmoxa::TConsultaAlmoxa(QWidget* parent) : TConsultaEspecializada(parent)
{
    setObjectName(QStringLiteral("ConsultaAlmoxa"));
    resize(666, 415);
    BitBtn2->setText(QStringLiteral("&Cancela"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    NumEstoque = new QLabel(QStringLiteral("1"), this);
    NumEstoque->setObjectName(QStringLiteral("NumEstoque"));
    NumEstoque->hide();
    // The connection is taken from Dados once, here, so Dados should exist before the first
    // CriaConsultaAlmoxa call.
    Query1 = new db::DataSet(Dados ? Dados->conexoes().Almoxa : nullptr, Dados ? Dados->conexoes().TransAlmoxa : nullptr,
                             this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource->setDataSet(Query1);
    DBGrid1->setRowSelect(true);
    PintaLinhaGrid(*DBGrid1);
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
}

TConsultaAlmoxa::~TConsultaAlmoxa()
{
    if (ConsultaAlmoxa == this)
        ConsultaAlmoxa = nullptr;
}

int TConsultaAlmoxa::resultado(const char* campo) const
{
    // A property of another kind also gives 0, because its column is not among the fields: with
    // "SUBSTANCIAS" listed, CCUSTO() returns 0.
    if (!Query1->active() || Query1->isEmpty() || !Query1->findField(QLatin1String(campo)))
        return 0;
    return Query1->field(QLatin1String(campo)).asInteger();
}

void TConsultaAlmoxa::monta(const TipoAlmoxa& tipo, bool proprio)
{
    // tipo_ keeps the address of the record, so the record must outlive it; abre reads both tipo_
    // and ordem_, which is why they are set first.
    tipo_ = &tipo;
    ordem_ = tipo.ordem;
    setWindowTitle(proprio ? tipo.tituloProprio : tipo.titulo);
    DBGrid1->setDataSource(nullptr);
    Query1->close();
    Query1->clearFields();
    // The columns are the kind's own; the grid is re-bound to them.
    auto* grade = DBGrid1;
    grade->gridModel()->clearColumns();
    for (const ColunaAlmoxa& c : tipo.colunas)
        grade->addColumn(c.campo, proprio && !c.tituloProprio.isEmpty() ? c.tituloProprio : c.titulo);
    DBGrid1->setDataSource(DataSource);
    abre(tipo.inicial, {});
}

void TConsultaAlmoxa::abre(const QString& condicao, const QString& termo)
{
    // OrdenaPorColuna passes these very members as arguments; the self-assignment leaves them
    // unchanged.
    condicao_ = condicao;
    termo_ = termo;
    const TipoAlmoxa& t = *tipo_;
    // The limit applies after the order. A search for "LUV" ordered by A_NOME gives the first 18
    // names from "LUV" on; ordered by CCUSTO it gives the 18 lowest codes among those names.
    QStringList linhas{QStringLiteral("SELECT FIRST 18 ") + t.selecao, t.tabela, condicao};
    if (!t.fixa.isEmpty())
        linhas << t.fixa;
    linhas << QStringLiteral("ORDER BY ") + ordem_ << QStringLiteral("ASC");
    QVariantMap parametros;
    if (condicao.contains(QLatin1String(":BUSCA")))
        parametros.insert(QStringLiteral("BUSCA"), termo);
    if (condicao.contains(QLatin1String(":STOK")))
        parametros.insert(QStringLiteral("STOK"), NumEstoque->text().trimmed().toInt());
    if (t.fixa.contains(QLatin1String(":GRUPO"))) {
        db::DataSet* grupos = Dados ? Dados->Grupo1 : nullptr;
        const bool temGrupo = grupos && grupos->active() && !grupos->isEmpty();
        // With no current group the parameter is null, and since A_VINCULO = NULL is true for no
        // row, the subgroup list comes up empty.
        parametros.insert(QStringLiteral("GRUPO"), temGrupo ? grupos->field(QStringLiteral("A_GRUPO")).value() : QVariant());
    }
    trocaLista(*Query1, linhas, parametros);
}

int TConsultaAlmoxa::mostra(const QString& chave, bool proprio, bool todos)
{
    const QString tipo = Label3->text();
    const TipoAlmoxa* t = TipoAlmoxaPorChave(tipo);
    if (!chave.isEmpty())
        DBGrid1->setRowSelect(true);
    // An entry method with its own key prepares the list only when Label3 holds the same key;
    // otherwise the dialog shows what was prepared before.
    if (t && (chave.isEmpty() ? (todos && t->deShowModalParts) : tipo == chave)) {
        monta(*t, proprio);
    } else if (chave.isEmpty()) {
        // Any other kind: the dialog with one empty column.
        tipo_ = nullptr;
        Query1->close();
        DBGrid1->gridModel()->clearColumns();
        DBGrid1->addColumn(QString());
    }
    return ui::Modal::exec(*this);
}

int TConsultaAlmoxa::ShowModalParts() { return mostra({}, false, true); }
int TConsultaAlmoxa::ShowSUBSTANCIAS() { return mostra(QStringLiteral("SUBSTANCIAS"), true, false); }
int TConsultaAlmoxa::ShowGrupo() { return mostra(QStringLiteral("Grupo"), true, false); }
int TConsultaAlmoxa::ShowGrupo1() { return mostra(QStringLiteral("Grupo1"), true, false); }
int TConsultaAlmoxa::ShowCCusto() { return mostra(QStringLiteral("CCUSTO"), true, false); }
int TConsultaAlmoxa::ShowMedidas() { return mostra(QStringLiteral("MEDIDAS"), true, false); }
int TConsultaAlmoxa::ShowLocalizaProd() { return mostra(QStringLiteral("LocalizaProd"), true, false); }
int TConsultaAlmoxa::ShowProdPadrao() { return mostra(QStringLiteral("ProdutoPadrao"), true, false); }

void TConsultaAlmoxa::FormActivate()
{
    const QString inicial = texto;
    texto.clear();
    w_Busca->setText(inicial);
    // The start text only fills the search box; the list itself opens from the kind's first
    // condition.
    if (tipo_)
        abre(tipo_->inicial, {});
    Busca.Reinicia();
}

void TConsultaAlmoxa::Pesquisa()
{
    if (!tipo_)
        return;
    abre(tipo_->busca, SemBrancosFinais(w_Busca->text()).toUpper());
    Busca.Reinicia();
}

void TConsultaAlmoxa::OrdenaPorColuna(int coluna)
{
    if (!tipo_ || !Query1->active())
        return;
    if (tipo_->ordenaPorTitulo) {
        ui::GridColumn* c = DBGrid1->gridModel()->column(coluna);
        if (!c || c->fieldName.isEmpty())
            return;
        // The chosen order also serves later searches, until monta puts back the kind's own.
        ordem_ = c->fieldName;
    }
    abre(condicao_, termo_);
}

bool TConsultaAlmoxa::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // The search box takes the second selected field, hence the test for more than one.
    if (Query1->active() && !Query1->isEmpty() && Query1->fields().size() > 1) {
        event->key() == Qt::Key_Down ? Query1->next() : Query1->prior();
        escreveBusca(Query1->fields()[1]->asString());
    }
    return true;
}

void TConsultaAlmoxa::done(int result)
{
    TConsultaEspecializada::done(result == 1 ? 1 : 0);
}
