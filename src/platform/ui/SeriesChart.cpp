#include "platform/ui/SeriesChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace ui {

SeriesChart::SeriesChart(QWidget* parent) : QWidget(parent), chart_(new QChart), view_(new QChartView(chart_, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view_);
    chart_->legend()->hide();
}

void SeriesChart::setTitle(const QString& title)
{
    chart_->setTitle(title);
}

QString SeriesChart::title() const
{
    return chart_->title();
}

void SeriesChart::clear()
{
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes())
        chart_->removeAxis(axis);
    series_.clear();
}

void SeriesChart::addSeries(const QString& name, Kind kind, const QList<QPointF>& points, bool timeAxis)
{
    series_.append(points);
    double minY = 0, maxY = 1;
    for (int i = 0; i < points.size(); ++i) {
        minY = i == 0 ? points[i].y() : std::min(minY, points[i].y());
        maxY = i == 0 ? points[i].y() : std::max(maxY, points[i].y());
    }
    if (minY == maxY)
        maxY = minY + 1;
    auto* y = new QValueAxis;
    y->setRange(std::min(0.0, minY), maxY);
    chart_->addAxis(y, Qt::AlignLeft);

    if (kind == Kind::Bars) {
        auto* set = new QBarSet(name);
        QStringList categorias;
        for (const QPointF& p : points) {
            *set << p.y();
            categorias << (timeAxis ? QDateTime::fromMSecsSinceEpoch(qint64(p.x())).toString(QStringLiteral("dd/MM hh:mm"))
                                    : QString::number(p.x()));
        }
        auto* bars = new QBarSeries;
        bars->append(set);
        chart_->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(categorias);
        chart_->addAxis(x, Qt::AlignBottom);
        bars->attachAxis(x);
        bars->attachAxis(y);
        return;
    }
    QXYSeries* xy = kind == Kind::Line ? static_cast<QXYSeries*>(new QLineSeries) : new QScatterSeries;
    xy->setName(name);
    xy->setPointsVisible(true);
    xy->append(points);
    chart_->addSeries(xy);
    QAbstractAxis* x = nullptr;
    if (timeAxis) {
        auto* t = new QDateTimeAxis;
        t->setFormat(QStringLiteral("dd/MM hh:mm"));
        if (!points.isEmpty())
            t->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points.first().x())),
                        QDateTime::fromMSecsSinceEpoch(qint64(points.last().x())));
        x = t;
    } else {
        x = new QValueAxis;
    }
    chart_->addAxis(x, Qt::AlignBottom);
    xy->attachAxis(x);
    xy->attachAxis(y);
}

}  // namespace ui
