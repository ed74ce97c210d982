#include "billing/conta/xGradeConta.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/ExceptionGuard.h"

using ui::GridColumn;

TGradeConta::TGradeConta(db::DataSource* fonte, QWidget* parent) : ui::DBGrid(fonte, parent)
{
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

void TGradeConta::mouseMoveEvent(QMouseEvent* event)
{
    ui::DBGrid::mouseMoveEvent(event);
    if (onMouseMove)
        ui::guarded([&] { onMouseMove(*event); });
}
