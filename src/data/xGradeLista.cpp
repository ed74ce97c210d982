/*
 * Sets up a read-only, whole-row grid and passes its drawing, key and focus events to optional
 * callbacks. An unset callback leaves the base grid's behaviour, except that Enter is consumed in
 * either case.
 */
#include "data/xGradeLista.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "platform/ui/ExceptionGuard.h"

TGradeLista::TGradeLista(const char* nome, QWidget* parent) : ui::DBGrid(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setRowSelect(true);
    setEditingEnabled(false);
    allowAppend = false;
    verticalHeader()->hide();
}

void TGradeLista::AjustaAlturaLinhas(int altura)
{
    // The minimum goes down first, because Qt would hold a smaller row at the old one: with a
    // minimum of 24, a height of 18 would stay 24. The default size then serves rows added later,
    // and the loop the present ones.
    verticalHeader()->setMinimumSectionSize(std::min(altura, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(altura);
    for (int i = 0; i < model()->rowCount(); ++i)
        setRowHeight(i, altura);
}

void TGradeLista::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    bool desenhou = false;
    // The flag stays false unless the callback reports a drawn cell, so the default drawing takes
    // over otherwise.
    if (desenhaCelula)
        gridModel()->readRow(index.row(), [&] { desenhou = desenhaCelula(painter, option, index); });
    if (!desenhou)
        ui::DBGrid::drawCell(painter, option, index);
}

void TGradeLista::keyDown(QKeyEvent* event)
{
    // Tested before teclaAntes, so that callback never sees Return or Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (onDblClick)
            onDblClick(*this);
        return;
    }
    if (teclaAntes && teclaAntes(event))
        return;
    ui::DBGrid::keyDown(event);
}

void TGradeLista::focusOutEvent(QFocusEvent* event)
{
    ui::DBGrid::focusOutEvent(event);
    if (aoSair)
        ui::guarded([this] { aoSair(); });
}
