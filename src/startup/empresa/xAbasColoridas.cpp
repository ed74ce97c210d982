#include "startup/empresa/xAbasColoridas.h"

#include <QPainter>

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
        const QColor fundo = i < fundos_.size() ? fundos_[i] : palette().color(QPalette::Button);
        p.fillRect(r, i == currentIndex() ? fundo.lighter(135) : fundo);
        if (i == currentIndex()) {
            p.setPen(QPen(Qt::white, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        p.setPen(i < textos_.size() ? textos_[i] : Qt::white);
        p.drawText(r.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
    }
}

TPaginasColoridas::TPaginasColoridas(QList<QColor> fundos, QList<QColor> textos, QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new TAbasColoridas(std::move(fundos), std::move(textos), this));
}
