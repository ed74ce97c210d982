/*
 * Draws the tab bar itself, looking up each visible tab's fill and caption by index in two lists,
 * and falling back to the palette's button colour and to white where a list is shorter. The page
 * control only installs such a bar.
 */
#include "startup/empresa/xAbasColoridas.h"

#include <QPainter>

#include "platform/ui/Background.h"

TAbasColoridas::TAbasColoridas(QList<QColor> fundos, QList<QColor> textos, QWidget* parent)
    : QTabBar(parent), fundos_(std::move(fundos)), textos_(std::move(textos))
{
}

void TAbasColoridas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QRect r = tabRect(i);
        const QColor base = i < fundos_.size() ? fundos_[i] : palette().color(QPalette::Button);
        const QColor fundo = i == currentIndex() ? base.lighter(135) : base;
        p.fillRect(r, fundo);
        if (i == currentIndex()) {
            p.setPen(QPen(Qt::white, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        // The caption keeps its colour where it reads on the tab's fill.
        QColor texto = i < textos_.size() ? textos_[i] : QColor(Qt::white);
        // The test uses the fill after lightening, so a tab may change caption colour when it
        // becomes current.
        if (ui::contrastRatio(texto, fundo) < 4.5)
            texto = ui::readableTextOn(fundo);
        p.setPen(texto);
        p.drawText(r.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
    }
}

TPaginasColoridas::TPaginasColoridas(QList<QColor> fundos, QList<QColor> textos, QWidget* parent) : QTabWidget(parent)
{
    // QTabWidget needs its bar replaced before the first tab is added.
    setTabBar(new TAbasColoridas(std::move(fundos), std::move(textos), this));
}
