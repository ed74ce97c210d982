// The lookups of the plan's fee grids: the procedure lookup over this plan's codes for the
// special prices and the tax charging, the fee-table lookup of the currency ranges, and
// the title orders of both procedure lists.
#include "billing/catalogue/plans/xConvenios.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

// Connects the price, charging and currency-range grids to modal lookups, and re-sorts the first
// two on a title click. An ellipsis click or a key press ends in a lookup whose accepted result
// goes into the current row of that grid's list; a cancelled lookup leaves the list alone. Title
// clicks replace a line of the list's SQL instead. The ellipsis and key lookups run inside
// ui::guarded.
void TCad_Convenios::criaBuscasTaxas()
{
    for (const auto& col : GridPrecos->columns())
        if (col->fieldName == QLatin1String("A_CODIGOAMB"))
            col->ellipsis = true;
    for (const auto& col : GridTaxas->columns())
        if (col->fieldName == QLatin1String("A_CODAMB"))
            col->ellipsis = true;
    GridPrecos->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("A_CODIGOAMB"))
            ui::guarded([this] { BuscaProcedimentoPlano(*DadosConvenios->Precos, "A_CODIGOAMB"); });
    };
    GridTaxas->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("A_CODAMB"))
            ui::guarded([this] { BuscaProcedimentoPlano(*DadosConvenios->ConvServicos, "A_CODAMB"); });
    };
    ui::connect(GridPrecos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { PrecosTitleClick(c); });
    ui::connect(GridTaxas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TaxasTitleClick(c); });
    // The ellipsis serves the mouse; keys arrive through this filter. GridPrecos is filtered too,
    // but TeclaGradeTaxas turns it down.
    for (ui::DBGrid* g : {GridPrecos, GridTaxas, GridTabelas})
        g->installEventFilter(this);
}

void TCad_Convenios::BuscaProcedimentoPlano(db::DataSet& lista, const char* coluna, const QString& tecla)
{
    // A closed list has no row to receive the code, so the lookup is not even shown.
    if (!lista.active())
        return;
    // The lookup lists the codes of the plan the shared record stands on.
    if (db::DataSet* plano = Dados->Convenio) {
        // Dados->Convenio is shared and may be closed or on another plan. It has to be open before
        // its CONVENIO can be compared, and it is moved only when the codes differ.
        if (!plano->active())
            plano->open();
        if (plano->field(QStringLiteral("CONVENIO")).asInteger() != CodigoAtual())
            plano->locate(QStringLiteral("CONVENIO"), CodigoAtual());
    }
    TConsultaProc* c = ConsultaProc ? ConsultaProc : CriaConsultaProc();
    c->TeclaInicial = tecla;
    // An empty list has no current code, so the lookup then starts with only the key typed.
    if (!lista.isEmpty())
        c->PreparaCodigoInicial(lista.field(QString::fromLatin1(coluna)).asString().trimmed());
    if (c->ShowModalParts() != 1)
        return;
    const QString codigo = c->CodigoAMB().trimmed();
    // The row is prepared only after the lookup was accepted, and before the field is written.
    LinhaEmEdicao(lista);
    lista.field(QString::fromLatin1(coluna)).setValue(codigo);
}

void TCad_Convenios::BuscaTabelaFaixa()
{
    db::DataSet& faixas = *DadosConvenios->Tabelas;
    if (!faixas.active())
        return;
    TConsulta* c = &ListaDeBusca(QStringLiteral("TabelaHon"));
    if (c->ShowTabelaHon() != 1)
        return;
    const int tabela = c->TabelaHon();
    LinhaEmEdicao(faixas);
    faixas.field(QStringLiteral("TABHON")).setValue(tabela);
}

void TCad_Convenios::PrecosTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridPrecos->columns().size()))
        return;
    const QString campo = GridPrecos->columns()[size_t(coluna)]->fieldName;
    // The query below reads PRECOS alone, and a click on the name title keeps the present order.
    if (campo == QLatin1String("NOMEPROCEDIMENTO"))
        return;
    // Index 0 takes the whole SELECT here, while TaxasTitleClick replaces index 2 with only the
    // WHERE and ORDER BY part.
    TrocaLinhaLista(*DadosConvenios->Precos, 0,
                    QStringLiteral("SELECT * FROM PRECOS WHERE CONVENIO = :CONVENIO ORDER BY ") + campo);
}

void TCad_Convenios::TaxasTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridTaxas->columns().size()))
        return;
    // The prefix matches the aliases of the charging query: A_CODAMB becomes S.A_CODAMB, and a
    // flag column gets C. in front.
    const QString campo = GridTaxas->columns()[size_t(coluna)]->fieldName;
    // The name and code are the catalogue's; the flags are the charging row's.
    const QString expressao =
        campo == QLatin1String("A_NOME") || campo == QLatin1String("A_CODAMB") ? QStringLiteral("S.") + campo
                                                                             : QStringLiteral("C.") + campo;
    TrocaLinhaLista(*DadosConvenios->ConvServicos, 2,
                    QStringLiteral("WHERE C.CONVENIO = :CONVENIO ORDER BY ") + expressao + DirecaoOrdem(expressao));
}

// Returns true when the key was used up here and false when the grid should still handle it.
bool TCad_Convenios::TeclaGradeTaxas(QWidget* grade, QKeyEvent* tecla)
{
    auto* g = qobject_cast<ui::DBGrid*>(grade);
    if (!g || (g != GridTaxas && g != GridTabelas))
        return false;
    if (g == GridTabelas) {
        if (tecla->type() != QEvent::KeyPress || tecla->key() != Qt::Key_F1)
            return false;
        ui::guarded([this] { BuscaTabelaFaixa(); });
        return true;
    }
    const db::Field* campo = g->selectedField();
    if (!campo || campo->fieldName() != QLatin1String("A_CODAMB"))
        return false;
    // F1 as it is pressed; a letter as it is released, the letter the lookup's first key.
    const QString texto = tecla->text();
    const bool letra = texto.size() == 1 && texto.at(0).isLetter();
    if (tecla->type() == QEvent::KeyPress && tecla->key() == Qt::Key_F1) {
        ui::guarded([this] { BuscaProcedimentoPlano(*DadosConvenios->ConvServicos, "A_CODAMB"); });
        return true;
    }
    // The press of a letter is swallowed without opening anything, so the grid does not type it as
    // well. The release then opens the lookup: "c" arrives there as "C". The text is captured by
    // value for the guarded call.
    if (letra) {
        if (tecla->type() == QEvent::KeyRelease)
            ui::guarded([this, texto] { BuscaProcedimentoPlano(*DadosConvenios->ConvServicos, "A_CODAMB", texto.toUpper()); });
        return true;
    }
    return false;
}
