// The lookups and the group filter of the two material grids of a plan: the item column's
// material lookup by its ellipsis, F1 or a letter, and the differentiated charging listed
// by group and ordered by the clicked title.
#include "billing/catalogue/xConvenios.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Each caption starts with its 8-character group code, which FiltroMatMedChange cuts out with
// left(8); a new entry must keep that layout.
const QStringList kGrupos = {QStringLiteral("72140046 Material"),      QStringLiteral("72140011 Medicamento"),
                             QStringLiteral("72000000 Mat. Especial"), QStringLiteral("72000001 Contraste"),
                             QStringLiteral("72000002 Med. Especial"), QStringLiteral("72000008 Ortese/Protese"),
                             QStringLiteral("72000009 Sintese/Especial")};

// A column that isn't in the grid counts as hidden.
bool colunaVisivel(const ui::DBGrid& grade, const char* campo)
{
    for (const auto& col : grade.columns())
        if (col->fieldName == QLatin1String(campo))
            return col->visible;
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

// Adds the group filter above the grid and wires titles, ellipses and keys. The tab and both grids
// must exist by then, since they are used unchecked.
void TCad_Convenios::criaBuscasMatMed()
{
    namespace u = WS_UNIDADE;
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Filtar por "), TabMatMed));
    FiltroMatMed = servicos::nomeado(new QComboBox(TabMatMed), "FiltroMatMed");
    FiltroMatMed->addItem(QStringLiteral("Tudo"));
    FiltroMatMed->addItems(u::kGrupos);
    linha->addWidget(FiltroMatMed);
    linha->addStretch(1);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(TabMatMed->layout()))
        corpo->insertLayout(0, linha);
    // Connected after the items are in: adding the first one already changes the current index and
    // would run the filter during setup.
    ui::connect(FiltroMatMed, &QComboBox::currentIndexChanged, this, [this](int) { FiltroMatMedChange(); });
    ui::connect(GridMatMed->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { MatMedTitleClick(c); });
    for (const auto& col : GridMatMed->columns())
        if (col->fieldName == QLatin1String("CODIGOMM"))
            col->ellipsis = true;
    for (const auto& col : GridRestricaoMM->columns())
        if (col->fieldName == QLatin1String("CODIGOMM"))
            col->ellipsis = true;
    // The dataset is looked up at the click, not here, so the handler follows the pointer held at
    // that moment.
    GridMatMed->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOMM"))
            ui::guarded([this] { BuscaItemMatMed(*DadosConvenios->PrecoM); });
    };
    GridRestricaoMM->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOMM"))
            ui::guarded([this] { BuscaItemMatMed(*MatMedConvRest); });
    };
    GridMatMed->installEventFilter(this);
    GridRestricaoMM->installEventFilter(this);
}

void TCad_Convenios::FiltroMatMedChange()
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    const bool aberta = lista.active();
    lista.close();
    const int i = FiltroMatMed->currentIndex();
    // The order chosen by the titles is kept after the plan and the group.
    QString ordem = lista.sql().line(1);
    ordem = ordem.mid(ordem.indexOf(QStringLiteral(" ORDER BY ")));
    lista.sql().setLine(1, QStringLiteral("WHERE C.CONVENIO = :CONVENIO") +
                               (i > 0 ? QStringLiteral(" AND C.A_CODAMB = :GRUPO") : QString()) + ordem);
    // GRUPO is a parameter of the query only while the text set above names it.
    if (i > 0)
        lista.param(QStringLiteral("GRUPO")).setValue(FiltroMatMed->currentText().left(8));
    if (aberta)
        lista.open();
}

void TCad_Convenios::MatMedTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridMatMed->columns().size()))
        return;
    const QString campo = GridMatMed->columns()[size_t(coluna)]->fieldName;
    // The name is the catalogue's; every other title is a column of the charging rows.
    if (campo == QLatin1String("UNITARIO"))
        return;
    // A_NOME gives M.A_NOME, CODIGOMM gives C.CODIGOMM.
    const QString expressao = campo == QLatin1String("A_NOME") ? QStringLiteral("M.A_NOME") : QStringLiteral("C.") + campo;
    db::DataSet& lista = *DadosConvenios->PrecoM;
    const bool aberta = lista.active();
    lista.close();
    QString filtro = lista.sql().line(1);
    filtro = filtro.left(filtro.indexOf(QStringLiteral(" ORDER BY ")));
    lista.sql().setLine(1, filtro + QStringLiteral(" ORDER BY ") + expressao);
    if (aberta)
        lista.open();
}

// Lets the user pick an item and writes its number in the current row without posting it. A closed
// list, a dialog result other than 1 or an item number of 0 leaves the row untouched.
void TCad_Convenios::BuscaItemMatMed(db::DataSet& lista, const QString& tecla)
{
    if (!lista.active())
        return;
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(QStringLiteral("MatMed"));
    c->TeclaInicial = tecla;
    if (c->ShowMatMed() != 1)
        return;
    const int item = c->CodigoMM();
    if (item == 0)
        return;
    // An empty list gets a new row, otherwise the current one goes into edit; a row already being
    // edited or inserted is kept.
    if (lista.state() == db::State::Browse)
        lista.isEmpty() ? lista.append() : lista.edit();
    lista.field(QStringLiteral("CODIGOMM")).setValue(item);
}

bool TCad_Convenios::TeclaGradeMatMed(QWidget* grade, QKeyEvent* tecla)
{
    auto* g = qobject_cast<ui::DBGrid*>(grade);
    if (!g || (g != GridMatMed && g != GridRestricaoMM))
        return false;
    const db::Field* campo = g->selectedField();
    if (!campo || campo->fieldName() != QLatin1String("CODIGOMM"))
        return false;
    db::DataSet& lista = g == GridMatMed ? *DadosConvenios->PrecoM : *MatMedConvRest;
    const QString texto = tecla->text();
    // F1 carries no letter, so the hidden-column rule below doesn't touch it.
    const bool letra = texto.size() == 1 && texto.at(0).isLetter();
    // A letter opens the lookup only while the charging grid's TISS column is hidden.
    if (letra && g == GridMatMed && WS_UNIDADE::colunaVisivel(*g, "CODTISS"))
        return false;
    if (tecla->key() != Qt::Key_F1 && !letra)
        return false;
    // The typed letter becomes the dialog's initial key in upper case, so "d" starts it with "D";
    // F1 starts it empty.
    ui::guarded([&] { BuscaItemMatMed(lista, letra ? texto.toUpper() : QString()); });
    return true;
}
