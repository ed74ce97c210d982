/*
 * Ties the wait cursor to a scope, so it is also restored when an exception leaves the blocking
 * call.
 */
#include "platform/net/WaitCursor.h"

#include <QApplication>
#include <QThread>

namespace net {

WaitCursor::WaitCursor()
{
    // The cast gives null without a widgets application, and cursors may be changed only on its
    // thread.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        active_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    // Restores only what this object set, keeping Qt's cursor stack balanced.
    if (active_)
        QApplication::restoreOverrideCursor();
}

}  // namespace net
