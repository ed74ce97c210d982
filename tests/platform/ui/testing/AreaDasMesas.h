// What a window must fit in the main window's desk area on a 1366x768 screen, for the
// tests that size a desk or a window there.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace uitest {

// The main window 1366 wide, less its side panel (215) and the frames of the desk area
// and of the maximised window.
constexpr int kLarguraDaAreaDasMesas = 1366 - 215 - 20;

// The layouts settled, as the event loop would settle them before the window shows.
inline void assentaLayouts()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The controls below `raiz` that need more width than the area (only those `raiz` shows,
// when asked): named with their width, for a failure's message.
inline QStringList largosDemais(const QWidget& raiz, bool soOsVisiveis = false)
{
    QStringList r;
    for (const QWidget* w : raiz.findChildren<QWidget*>())
        if ((!soOsVisiveis || w->isVisibleTo(&raiz)) && w->minimumSizeHint().width() > kLarguraDaAreaDasMesas)
            r << QStringLiteral("%1 (%2): %3")
                     .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                     .arg(w->minimumSizeHint().width());
    return r;
}

} // namespace uitest
