// The checks every window of the workstation passes at the main window's desk area of a
// 1366x768 screen: it asks for no more room than the area, its commands are in sight
// without scrolling, no control needs more width than the area, and its captions read on
// their backgrounds (WCAG AA). Each finding is one line, for a failure's message.
#pragma once

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/AreaDasMesas.h"
#include "platform/ui/testing/Contraste.h"

namespace uitest {

constexpr int kAlturaDaAreaDasMesas = 634;

// `janela` laid out and shown at the area's size (the caller has put it where it opens,
// maximised in an area of that size or on its own); `comandos` are its action buttons
// (those the window hides on its current page are not looked for).
inline QStringList confereJanela(QWidget& janela, const QList<const QWidget*>& comandos)
{
    QStringList r;
    assentaLayouts();
    QApplication::processEvents();
    // Rows that wrap ask for their height at the width they get.
    QSize minimo = janela.minimumSizeHint().expandedTo(janela.minimumSize());
    if (janela.layout() && janela.layout()->hasHeightForWidth())
        minimo.setHeight(janela.layout()->totalMinimumHeightForWidth(kLarguraDaAreaDasMesas));
    if (minimo.width() > kLarguraDaAreaDasMesas || minimo.height() > kAlturaDaAreaDasMesas)
        r << QStringLiteral("pede %1x%2").arg(minimo.width()).arg(minimo.height());
    QList<const QWidget*> mostrados;
    for (const QWidget* c : comandos)
        if (c && c->isVisibleTo(&janela))
            mostrados << c;
    for (const QString& fora : foraDeVista(mostrados))
        r << QStringLiteral("comando fora de vista: %1").arg(fora);
    r << largosDemais(janela, true);
    r << contrasteBaixo(janela);
    return r;
}

}  // namespace uitest
