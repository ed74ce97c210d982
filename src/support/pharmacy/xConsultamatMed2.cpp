/*
 * Picks a material from MATMED through one list query that is rebuilt whenever the search, the
 * sort or an option changes. The state of that query is condicao_, termo_ and ordem_: the methods
 * set these and then call abre, which adds the fixed filters and reopens Query1. The price is not
 * part of the SQL; it is a calculated field filled row by row while its check box is on. The
 * caller reads the chosen code from the current record of Query1 after the modal run.
 */
#include "support/pharmacy/xConsultamatMed2.h"

#include <utility>

#include <QCheckBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xPrecoMatMed.h"
#include "support/pharmacy/xTermoBuscaProduto.h"

TConsultaMatMed2* ConsultaMatMed2 = nullptr;

// Callers share one dialog, built on the first call; the parent passed later has no effect.
// Whatever the user left in the check boxes therefore carries over to the next showing.
TConsultaMatMed2* CriaConsultaMatMed2(QWidget* parent)
{
    if (!ConsultaMatMed2)
        ConsultaMatMed2 = new TConsultaMatMed2(parent);
    return ConsultaMatMed2;
}

TConsultaMatMed2::TConsultaMatMed2(QWidget* parent) : TConsultaEspecializada(parent)
{
    setObjectName(QStringLiteral("ConsultaMatMed2"));
    setWindowTitle(QStringLiteral("Consulta Produtos"));
    resize(760, 430);
    BitBtn2->setText(QStringLiteral("&Cancela"));
    CheckBox1 = new QCheckBox(QStringLiteral("Mostrar Valores"), PanelTopo);
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    linhaTopo->addWidget(CheckBox1);
    linhaTopo->addWidget(w_BuscaParcial);
    cbGenerico = new QCheckBox(QStringLiteral("Somente Genericos"), this);
    rodape->insertWidget(0, cbGenerico);

    Query1 = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                             this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->addField(QStringLiteral("CODIGOMM"), db::FieldType::Integer);
    Query1->addField(QStringLiteral("A_NOME"), db::FieldType::String, 200);
    Query1->addField(QStringLiteral("APRESENTA"), db::FieldType::String, 20);
    Query1->addField(QStringLiteral("A_LABO"), db::FieldType::String, 25);
    db::Field& preco = Query1->addField(QStringLiteral("PRECO"), db::FieldType::Bcd, 0, db::FieldKind::Calculated);
    preco.displayFormat = QStringLiteral("#,##0.00");
    // The price is worked out only while "Mostrar Valores" is checked, so an ordinary search
    // doesn't pay for a price calculation per row. It is the price for today's date.
    Query1->onCalcFields = [this](db::DataSet& ds) {
        if (CheckBox1->isChecked())
            ds.field(QStringLiteral("PRECO"))
                .setValue(QVariant::fromValue(CalcMatMed(ds.field(QStringLiteral("CODIGOMM")).asInteger(),
                                                         QDate::currentDate())));
    };
    DataSource->setDataSet(Query1);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 330);
    DBGrid1->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Codigo"), 70);
    DBGrid1->addColumn(QStringLiteral("APRESENTA"), QStringLiteral("Apresentação"), 110);
    DBGrid1->addColumn(QStringLiteral("A_LABO"), QStringLiteral("Marca"), 150);
    // The price is added fifth and so has index 4, the number used here and in CheckBox1Click. A
    // column inserted before it would shift that index.
    DBGrid1->addColumn(QStringLiteral("PRECO"), QStringLiteral("Preço"), 90).visible = false;
    DBGrid1->setColumnHidden(4, true);
    DBGrid1->setRowSelect(true);
    PintaLinhaGrid(*DBGrid1);
    // This starting condition has no :BUSCA, which is why abre checks for the marker before
    // binding.
    condicao_ = QStringLiteral("A_NOME >= 'A'");

    ui::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
}

TConsultaMatMed2::~TConsultaMatMed2()
{
    if (ConsultaMatMed2 == this)
        ConsultaMatMed2 = nullptr;
}

int TConsultaMatMed2::ShowMatMed()
{
    return ui::Modal::exec(*this);
}

int TConsultaMatMed2::ShowModalParts()
{
    return ui::Modal::exec(*this);
}

// A closed or empty list gives 0, so the caller can tell that nothing was chosen.
int TConsultaMatMed2::CodigoMM() const
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("CODIGOMM")).asInteger();
}

// The plan is the current record of the shared Convenio list, so the same material can give
// another price once that list has moved. With no open or filled plan list the calculation gets
// plan 0.
util::Currency TConsultaMatMed2::CalcMatMed(int codigomm, const QDate& data) const
{
    db::DataSet* planos = Dados ? Dados->Convenio : nullptr;
    const int convenio = planos && planos->active() && !planos->isEmpty()
                             ? planos->field(QStringLiteral("CONVENIO")).asInteger()
                             : 0;
    return CalculaPrecoMatMed(*Query1->database(), Query1->transaction(), codigomm, convenio, data);
}

// The WHERE clause is the current condition joined by AND to the fixed filters. With the generic
// box checked and the starting condition it reads A_NOME >= 'A' AND A_ATIVO <> 'N' AND A_CODAMB <>
// '99999999' AND GENERICO = 'S'.
void TConsultaMatMed2::abre()
{
    QStringList condicoes{condicao_, QStringLiteral("A_ATIVO <> 'N'"), QStringLiteral("A_CODAMB <> '99999999'")};
    if (cbGenerico->isChecked())
        condicoes << QStringLiteral("GENERICO = 'S'");
    QVariantMap parametros;
    // The parameter is passed only when the condition names it, since the starting condition has
    // nothing to bind it to.
    if (condicao_.contains(QLatin1String(":BUSCA")))
        parametros.insert(QStringLiteral("BUSCA"), termo_);
    trocaLista(*Query1,
               {QStringLiteral("SELECT FIRST 18 CODIGOMM, A_NOME, APRESENTA, A_LABO FROM MATMED"),
                QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                QStringLiteral("ORDER BY ") + ordem_ + QStringLiteral(" ASC")},
               parametros);
}

void TConsultaMatMed2::FormActivate()
{
    // The number is taken and zeroed in one step, so it serves a single showing. It is ignored
    // when an initial text is given.
    const int inicial = std::exchange(CodigoMMInicial, 0);
    const QVariant nome =
        inicial > 0 && TeclaInicial.isEmpty()
            ? db::scalar(*Query1->database(), QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :M"),
                         {{QStringLiteral("M"), inicial}}, Query1->transaction())
            : QVariant();
    // A column sort left from the last showing is dropped, because both branches below start the
    // list at a point in name order.
    ordem_ = QStringLiteral("A_NOME");
    if (nome.isNull()) {
        textoInicial(TeclaInicial);
        condicao_ = QStringLiteral("A_NOME >= 'A'");
        abre();
    } else {
        // The caller's item material: the list starts at its name and stands on it.
        textoInicial(SemBrancosFinais(nome.toString()));
        // The stored name is compared with A_NOME as it is, without the UPPER used by Pesquisa, so
        // its own row meets the condition.
        condicao_ = QStringLiteral("A_NOME >= CAST(:BUSCA AS VARCHAR(200))");
        termo_ = SemBrancosFinais(nome.toString());
        abre();
        // Several materials can share a name, so the cursor is placed by code. The list holds 18
        // rows at most and still applies the filters of abre.
        Query1->locate(QStringLiteral("CODIGOMM"), inicial);
    }
    Busca.Reinicia();
}

void TConsultaMatMed2::Pesquisa()
{
    // Operator and pattern come from one result and belong together: the first goes into the SQL
    // text, the second is bound as :BUSCA. A new search also returns to name order.
    const TermoBusca t = TermoBuscaProduto(w_Busca->text(), w_BuscaParcial->isChecked());
    condicao_ = QStringLiteral("UPPER(A_NOME) %1 CAST(:BUSCA AS VARCHAR(200))").arg(t.operador());
    termo_ = t.padrao;
    ordem_ = QStringLiteral("A_NOME");
    abre();
    Busca.Reinicia();
}

// A click changes the query, not just the display. FIRST 18 applies after ORDER BY, so sorting by
// A_LABO brings the 18 lowest brands among the matches, which may be other materials than those on
// screen. The order holds until the next search or showing.
void TConsultaMatMed2::OrdenaPorColuna(int coluna)
{
    ui::GridColumn* c = DBGrid1->gridModel()->column(coluna);
    // The price is computed per row: there is nothing to order it by.
    if (!c || c->fieldName.isEmpty() || c->fieldName == QLatin1String("PRECO") || !Query1->active())
        return;
    ordem_ = c->fieldName;
    abre();
}

void TConsultaMatMed2::CheckBox1Click()
{
    const bool mostra = CheckBox1->isChecked();
    // The column's own flag and the grid's hidden state are set together, as in the constructor,
    // so that they agree.
    DBGrid1->columns()[4]->visible = mostra;
    DBGrid1->setColumnHidden(4, !mostra);
    // Reopening makes the calculated field run again; the rows already read were computed under
    // the former setting of the box.
    if (Query1->active())
        abre();
}

bool TConsultaMatMed2::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // The name is read inside the lambda, when the helper calls it, so it comes from the record
    // Query1 stands on at that moment and not from the one before the step.
    PassoNaLista(*Query1, event->key() == Qt::Key_Down ? 1 : -1, *w_Busca,
                 [this] { return Query1->field(QStringLiteral("A_NOME")).asString(); });
    return true;
}

bool TConsultaMatMed2::eventFilter(QObject* watched, QEvent* event)
{
    // A double click in the search box empties it.
    if (watched == w_Busca && event->type() == QEvent::MouseButtonDblClick) {
        w_Busca->clear();
        // Returning true ends the event here, so the box does not also perform its own word
        // selection. Other events go on to the base class.
        return true;
    }
    return TConsultaEspecializada::eventFilter(watched, event);
}
