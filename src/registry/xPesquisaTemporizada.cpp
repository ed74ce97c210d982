/*
 * Turns typing into delayed searches: the timer made here calls TempoTimer every 75 ms once
 * started, while teclaNaBusca notes keys other than Esc in Busca. Esc and the window's close both
 * end in done(2), where the ticks stop.
 */
#include "registry/xPesquisaTemporizada.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>

#include "platform/ui/ExceptionGuard.h"

TPesquisaTemporizada::TPesquisaTemporizada(QWidget* parent) : QDialog(parent)
{
    Tempo = new QTimer(this);
    Tempo->setInterval(75);
    ui::connect(Tempo, &QTimer::timeout, this, [this] { TempoTimer(); });
}

void TPesquisaTemporizada::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a minimized window restored, comes from the window system and
    // must not activate the dialog again.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

void TPesquisaTemporizada::done(int result)
{
    Tempo->stop();
    QDialog::done(result);
}

void TPesquisaTemporizada::closeEvent(QCloseEvent* event)
{
    event->ignore();
    done(2);
}

bool TPesquisaTemporizada::teclaNaBusca(const QKeyEvent& tecla)
{
    if (tecla.key() == Qt::Key_Escape) {
        done(2);
        return true;
    }
    Busca.Alterou();
    if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
        Busca.Antecipa();
        return true;
    }
    return false;
}
