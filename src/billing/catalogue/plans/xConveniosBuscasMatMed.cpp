// The lookups and the group filter of the two material grids of a plan: the item column's
// material lookup by its ellipsis, F1 or a letter, and the differentiated charging listed
// by group and ordered by the clicked title.
#include "billing/catalogue/plans/xConvenios.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

const QStringList kGrupos = {QStringLiteral("72140046 Material"),      QStringLiteral("72140011 Medicamento"),
                             QStringLiteral("72000000 Mat. Especial"), QStringLiteral("72000001 Contraste"),
                             QStringLiteral("72000002 Med. Especial"), QStringLiteral("72000008 Ortese/Protese"),
                             QStringLiteral("72000009 Sintese/Especial")};

// The row chosen in a lookup list; null when the list shows none.
db::DataSet* escolhida(const TConsulta& c)
{
    db::DataSet* escolhas = c.DataSource->dataSet();
    return escolhas && escolhas->active() && !escolhas->isEmpty() ? escolhas : nullptr;
}

// A column that is absent and one that is hidden both give false.
bool colunaVisivel(const ui::DBGrid& grade, const char* campo)
{
    for (const auto& col : grade.columns())
        if (col->fieldName == QLatin1String(campo))
            return col->visible;
    return false;
}

int colunaDoCampo(const ui::DBGrid& grade, const char* campo)
{
    for (int i = 0; i < int(grade.columns().size()); ++i)
        if (grade.columns()[size_t(i)]->fieldName == QLatin1String(campo))
            return i;
    return -1;
}

}  // namespace WS_UNIDADE
}  // namespace

// Tells whether the item cell may be left. Only a row under edit or insertion is checked, and an
// item still null passes. Otherwise the code is handed to MudaMatMed, and a MatMed dataset left
// empty means the item is unknown.
bool TCad_Convenios::SaiItemMatMed()
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    if (!lista.active() || lista.state() == db::State::Browse)
        return true;
    const db::Field& campo = lista.field(QStringLiteral("CODIGOMM"));
    if (campo.isNull())
        return true;
    Dados->MudaMatMed(campo.asInteger());
    if (!Dados->MatMed->isEmpty())
        return true;
    ui::Dialogs::error(QStringLiteral("Item de Mat/Med. não Cadastrado!"));
    return false;
}

void TCad_Convenios::criaBuscasMatMed()
{
    namespace u = WS_UNIDADE;
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Filtar por "), TabMatMed));
    FiltroMatMed = servicos::nomeado(new QComboBox(TabMatMed), "FiltroMatMed");
    // This entry takes index 0, which FiltroMatMedChange reads as no group; the groups start at 1.
    FiltroMatMed->addItem(QStringLiteral("Tudo"));
    FiltroMatMed->addItems(u::kGrupos);
    linha->addWidget(FiltroMatMed);
    linha->addStretch(1);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(TabMatMed->layout()))
        corpo->insertLayout(0, linha);
    // Connected after the entries are added, because the first one moves the index from -1 to 0
    // and would already run the filter.
    ui::connect(FiltroMatMed, &QComboBox::currentIndexChanged, this, [this](int) { FiltroMatMedChange(); });
    ui::connect(GridMatMed->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { MatMedTitleClick(c); });
    for (const auto& col : GridMatMed->columns())
        if (col->fieldName == QLatin1String("CODIGOMM") || col->fieldName == QLatin1String("UNIDADE_MEDIDA"))
            col->ellipsis = true;
    for (const auto& col : GridRestricaoMM->columns())
        if (col->fieldName == QLatin1String("CODIGOMM"))
            col->ellipsis = true;
    GridMatMed->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOMM"))
            ui::guarded([this] { BuscaItemMatMed(*DadosConvenios->PrecoM); });
        else if (campo == QLatin1String("UNIDADE_MEDIDA"))
            ui::guarded([this] { BuscaUnidadeMatMed(); });
    };
    GridRestricaoMM->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOMM"))
            ui::guarded([this] { BuscaItemMatMed(*MatMedConvRest); });
    };
    GridMatMed->installEventFilter(this);
    // The selection model is null while the grid has no model, and the leave check is then not
    // installed.
    if (QItemSelectionModel* selecao = GridMatMed->selectionModel())
        connect(selecao, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual, const QModelIndex& antes) {
            // Without a CODIGOMM column this is -1, which no valid index matches, so the check
            // never runs.
            const int item = WS_UNIDADE::colunaDoCampo(*GridMatMed, "CODIGOMM");
            // Only a move out of the item column counts; going up or down within it is not checked
            // here.
            if (!antes.isValid() || antes.column() != item || atual.column() == item)
                return;
            // Starts true so that only an explicit refusal sends the user back to the cell.
            bool aceito = true;
            ui::guarded([&] { aceito = SaiItemMatMed(); });
            // If this move raises the signal again, the new column is the item column and the
            // handler returns at once.
            if (!aceito)
                GridMatMed->setSelectedIndex(item);
        });
    GridRestricaoMM->installEventFilter(this);

    BuscaPorMatMed = servicos::botao(QStringLiteral("Busca por ..."), "BuscaPorMatMed", TabMatMed);
    MenuBuscaMatMed = new QMenu(BuscaPorMatMed);
    MenuBuscaMatMed->setObjectName(QStringLiteral("MenuBuscaMatMed"));
    const std::pair<const char*, BuscaMatMed> entradas[] = {
        {"Código MatMed", BuscaMatMed::Codigo},
        {"Código TISS/TUSS", BuscaMatMed::Tiss},
        {"Descrição", BuscaMatMed::Descricao},
        {"Verifica Integridade Planserv", BuscaMatMed::Planserv},
    };
    for (const auto& [legenda, tipo] : entradas) {
        QAction* a = MenuBuscaMatMed->addAction(QString::fromUtf8(legenda));
        // The capture takes its own copy of the search type, as the loop's binding is gone by the
        // time the entry is clicked.
        connect(a, &QAction::triggered, this, [this, tipo = tipo] { ui::guarded([this, tipo] { BuscaMatMedPor(tipo); }); });
    }
    BuscaPorMatMed->setMenu(MenuBuscaMatMed);
    // Position 2 follows the label at 0 and the combo at 1, and comes before the stretch.
    linha->insertWidget(2, BuscaPorMatMed);
    // Held as a function so the source of the file name can be replaced; an empty name, as the
    // dialog returns on cancel, ends the search.
    ArquivoPlanserv = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Arquivo Planserv (*.MMD);;Arquivo Texto (*.TXT)"));
    };
}

void TCad_Convenios::BuscaTissMatMed()
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    if (!lista.active())
        return;
    TConsulta* c = &ListaDeBusca(QStringLiteral("MatMedConvenio"));
    if (c->Mostra() != 1)
        return;
    db::DataSet* escolhas = WS_UNIDADE::escolhida(*c);
    if (!escolhas)
        return;
    const QString codigo = escolhas->field(QStringLiteral("CODTISS")).asString().trimmed();
    LinhaEmEdicao(lista);
    bool numero = false;
    const double valor = codigo.toDouble(&numero);
    lista.field(QStringLiteral("CODTISS")).setValue(numero ? FormataNumeroZeros(10, valor) : codigo);
}

void TCad_Convenios::BuscaUnidadeMatMed()
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    if (!lista.active())
        return;
    TConsulta* c = &ListaDeBusca(QStringLiteral("UnidadeMedida"));
    if (c->ShowUnidadeMedidas() != 1)
        return;
    db::DataSet* escolhas = WS_UNIDADE::escolhida(*c);
    if (!escolhas)
        return;
    // The row receives the unit's ID_TISS60, and enters edit only once a unit is chosen, so
    // cancelling changes nothing.
    const QVariant unidade = escolhas->field(QStringLiteral("ID_TISS60")).value();
    LinhaEmEdicao(lista);
    lista.field(QStringLiteral("UNIDADE_MEDIDA")).setValue(unidade);
}

void TCad_Convenios::BuscaMatMedPor(BuscaMatMed tipo)
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    // The guard runs on every way out below, early returns included, so the focus goes back to the
    // grid after any search.
    const auto foco = qScopeGuard([this] { GridMatMed->setFocus(); });
    if (tipo == BuscaMatMed::Planserv) {
        // The file is read and kept in memory only: the check it is named for is open.
        const QString arquivo = ArquivoPlanserv ? ArquivoPlanserv() : QString();
        if (arquivo.isEmpty())
            return;
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            PlanservLido = f.readAll();
        return;
    }
    if (!lista.active())
        return;
    if (tipo == BuscaMatMed::Descricao) {
        TConsulta* c = &ListaDeBusca(QStringLiteral("MatMed"));
        // The chosen item only positions the list here; writing it in the row is the work of
        // BuscaItemMatMed.
        if (c->ShowMatMed() == 1)
            lista.locate(QStringLiteral("CODIGOMM"), c->CodigoMM());
        return;
    }
    const QString legenda = tipo == BuscaMatMed::Codigo ? QStringLiteral("Código MatMed") : QStringLiteral("Código TISS/TUSS");
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), legenda);
    if (!texto || texto->trimmed().isEmpty())
        return;
    if (tipo == BuscaMatMed::Tiss) {
        // The TISS code is compared as the text typed, without conversion; only the item code has
        // to be an integer.
        lista.locate(QStringLiteral("CODTISS"), texto->trimmed());
        return;
    }
    bool ok = false;
    const int item = texto->trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto->trimmed() + QStringLiteral("' não é um valor inteiro válido"));
    lista.locate(QStringLiteral("CODIGOMM"), item);
}

void TCad_Convenios::FiltroMatMedChange()
{
    db::DataSet& lista = *DadosConvenios->PrecoM;
    // Remembered before closing, so a list that was closed stays closed and just gets the new
    // text.
    const bool aberta = lista.active();
    lista.close();
    const int i = FiltroMatMed->currentIndex();
    // The order chosen by the titles is kept after the plan and the group.
    QString ordem = lista.sql().line(1);
    ordem = ordem.mid(ordem.indexOf(QStringLiteral(" ORDER BY ")));
    // With a group chosen, "WHERE C.CONVENIO = :CONVENIO ORDER BY C.CODTISS" becomes "WHERE
    // C.CONVENIO = :CONVENIO AND C.A_CODAMB = :GRUPO ORDER BY C.CODTISS".
    lista.sql().setLine(1, QStringLiteral("WHERE C.CONVENIO = :CONVENIO") +
                               (i > 0 ? QStringLiteral(" AND C.A_CODAMB = :GRUPO") : QString()) + ordem);
    // GRUPO is in the text only when a group is chosen, so it is bound only then. Its value is the
    // first eight characters of the entry: "72140046 Material" gives "72140046", so the entries
    // must keep that layout.
    if (i > 0)
        lista.param(QStringLiteral("GRUPO")).setValue(FiltroMatMed->currentText().left(8));
    if (aberta)
        lista.open();
}

void TCad_Convenios::MatMedTitleClick(int coluna)
{
    // The header section number is used as an index into the grid's columns, hence the range
    // check.
    if (coluna < 0 || coluna >= int(GridMatMed->columns().size()))
        return;
    const QString campo = GridMatMed->columns()[size_t(coluna)]->fieldName;
    // The name is the catalogue's; every other title is a column of the charging rows.
    if (campo == QLatin1String("UNITARIO"))
        return;
    // A_NOME becomes M.A_NOME and CODTISS becomes C.CODTISS, so the query must keep the aliases M
    // and C. No direction is added, so a second click on the title does not reverse the order.
    const QString expressao = campo == QLatin1String("A_NOME") ? QStringLiteral("M.A_NOME") : QStringLiteral("C.") + campo;
    db::DataSet& lista = *DadosConvenios->PrecoM;
    QString filtro = lista.sql().line(1);
    // Drops the previous order and keeps the plan and group conditions, so titles replace each
    // other instead of piling up.
    filtro = filtro.left(filtro.indexOf(QStringLiteral(" ORDER BY ")));
    TrocaLinhaLista(lista, 1, filtro + QStringLiteral(" ORDER BY ") + expressao);
}

void TCad_Convenios::BuscaItemMatMed(db::DataSet& lista, const QString& tecla)
{
    if (!lista.active())
        return;
    TConsulta* c = &ListaDeBusca(QStringLiteral("MatMed"), tecla);
    // An empty list has no current item to start the lookup from.
    if (!lista.isEmpty())
        c->PreparaCodigoInicial(QStringLiteral("CODIGOMM"), lista.field(QStringLiteral("CODIGOMM")).value());
    if (c->ShowMatMed() != 1)
        return;
    const int item = c->CodigoMM();
    // Zero counts as no item chosen, and the row is left out of edit.
    if (item == 0)
        return;
    LinhaEmEdicao(lista);
    lista.field(QStringLiteral("CODIGOMM")).setValue(item);
}

bool TCad_Convenios::TeclaGradeMatMed(QWidget* grade, QKeyEvent* tecla)
{
    auto* g = qobject_cast<ui::DBGrid*>(grade);
    if (!g || (g != GridMatMed && g != GridRestricaoMM))
        return false;
    const db::Field* campo = g->selectedField();
    // The F1 cases of the TISS and unit columns come first, because the CODIGOMM test further down
    // turns away the other columns.
    if (campo && g == GridMatMed && campo->fieldName() == QLatin1String("CODTISS") && tecla->key() == Qt::Key_F1) {
        ui::guarded([this] { BuscaTissMatMed(); });
        return true;
    }
    if (campo && g == GridMatMed && campo->fieldName() == QLatin1String("UNIDADE_MEDIDA") && tecla->key() == Qt::Key_F1) {
        ui::guarded([this] { BuscaUnidadeMatMed(); });
        return true;
    }
    if (!campo || campo->fieldName() != QLatin1String("CODIGOMM"))
        return false;
    // The same lookup serves both grids; the grid decides which dataset receives the item.
    db::DataSet& lista = g == GridMatMed ? *DadosConvenios->PrecoM : *MatMedConvRest;
    const QString texto = tecla->text();
    // Keys such as the arrows or F1 produce no single letter of text and are excluded here.
    const bool letra = texto.size() == 1 && texto.at(0).isLetter();
    // A letter opens the lookup only while the charging grid's TISS column is hidden.
    if (letra && g == GridMatMed && WS_UNIDADE::colunaVisivel(*g, "CODTISS"))
        return false;
    // F1 opens the lookup whether or not the TISS column is shown.
    if (tecla->key() != Qt::Key_F1 && !letra)
        return false;
    // A typed "p" reaches the lookup as "P", while F1 passes no letter.
    ui::guarded([&] { BuscaItemMatMed(lista, letra ? texto.toUpper() : QString()); });
    return true;
}
