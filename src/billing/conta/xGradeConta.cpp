/*
 * Adds hooks for the account form to the data grid and lets the form colour its cells. The event
 * overrides combine the base grid's handling with the form's callback, and an unassigned callback
 * is skipped. The order matters: onKeyDown and onEnter run before the base handling, onKeyUp,
 * onExit and onMouseMove after it. For painting, drawCell asks pinturaDa for the cell's style and
 * hands the changed options to the base painter.
 */
#include "billing/conta/xGradeConta.h"

#include <QItemSelectionModel>
#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

using ui::GridColumn;

TGradeConta::TGradeConta(db::DataSource* fonte, QWidget* parent) : ui::DBGrid(fonte, parent)
{
    // Without tracking, Qt sends move events only while a button is held, and onMouseMove would
    // miss plain hovering.
    setMouseTracking(true);
}

QString TGradeConta::campoSelecionado() const
{
    const GridColumn* c = selectedColumn();
    return c ? c->fieldName.toUpper() : QString();
}

QString TGradeConta::campoDa(int indice) const
{
    return indice >= 0 && indice <= ultimaColuna() ? coluna(indice).fieldName.toUpper() : QString();
}

void TGradeConta::mostraColuna(int indice, bool visivel)
{
    // Both are needed: colunaVisivel reads the flag, while the view obeys the hidden state.
    coluna(indice).visible = visivel;
    setColumnHidden(indice, !visivel);
}

void TGradeConta::keyDown(QKeyEvent* event)
{
    if (onKeyDown && onKeyDown(*event))
        return;
    defaultKeyDown(event);
}

void TGradeConta::keyReleaseEvent(QKeyEvent* event)
{
    ui::DBGrid::keyReleaseEvent(event);
    if (onKeyUp)
        ui::guarded([&] { onKeyUp(*event); });
}

void TGradeConta::columnEnter()
{
    entrada_ = selectedIndex();
    if (onColEnter)
        onColEnter();
}

void TGradeConta::columnExit()
{
    // The selection is already on the next column here, so the index saved on entry is used. Going
    // from column 2 to 5 gives deixada_ 2, and then entrada_ becomes 5.
    deixada_ = entrada_;
    if (onColExit)
        onColExit();
}

void TGradeConta::focusInEvent(QFocusEvent* event)
{
    // The form's entry step first: the record saves its header before items are typed.
    if (onEnter)
        ui::guarded([this] { onEnter(); });
    ui::DBGrid::focusInEvent(event);
}

void TGradeConta::focusOutEvent(QFocusEvent* event)
{
    ui::DBGrid::focusOutEvent(event);
    if (onExit)
        ui::guarded([this] { onExit(); });
}

void TGradeConta::mouseMoveEvent(QMouseEvent* event)
{
    ui::DBGrid::mouseMoveEvent(event);
    if (onMouseMove)
        ui::guarded([&] { onMouseMove(*event); });
}

PinturaCelula TGradeConta::pinturaDa(const QModelIndex& celula, QStyle::State estado) const
{
    PinturaCelula p;
    db::DataSet* itens = dataSet();
    if (!pintura || !itens || !itens->active() || celula.row() >= itens->recordCount())
        return p;
    const bool selecionada = estado & QStyle::State_Selected;
    const bool focada = estado & QStyle::State_HasFocus;
    // Rows count from 0 and records from 1, so row 0 is painted as record 1. A selected cell
    // without focus passes true, true; with focus, true, false.
    itens->readDisplayRow(celula.row(),
                          [&] { p = pintura(celula.row() + 1, selecionada || focada, selecionada && !focada); });
    return p;
}

void TGradeConta::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!pintura) {
        ui::DBGrid::drawCell(painter, option, index);
        return;
    }
    const PinturaCelula p = pinturaDa(index, option.state);
    QStyleOptionViewItem opcao(option);
    if (p.fundo.isValid()) {
        // A selected cell is filled with the highlight colour, so the background goes there; other
        // cells are filled directly.
        opcao.palette.setColor(QPalette::Highlight, p.fundo);
        if (!(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, p.fundo);
    }
    if (p.texto.isValid()) {
        opcao.palette.setColor(QPalette::Text, p.texto);
        opcao.palette.setColor(QPalette::HighlightedText, p.texto);
    }
    opcao.font.setBold(p.negrito);
    opcao.font.setItalic(p.italico);
    ui::DBGrid::drawCell(painter, opcao, index);
}

QList<int> TGradeConta::linhasSelecionadas() const
{
    QList<int> linhas;
    // The selection lists cells, so a row with five selected cells comes five times and is kept
    // once.
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!linhas.contains(i.row()))
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}
