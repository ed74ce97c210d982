/*
 * Turns the forms' values into Qt Charts series and axes by three separate paths: plain series
 * that each bring their own axes, category series that share axes, and one pie. The values are
 * also copied into lists, which the getters read back. Categories must be set before the first
 * category series, because the shared x axis copies the labels when it is made. Clearing takes the
 * chart back to empty but keeps the title.
 */
#include "platform/ui/SeriesChart.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <cmath>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace ui {

// The view takes ownership of the chart, so the chart lives as long as this widget. The chart must
// be declared before the view, as members are built in that order.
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
    // Removing an axis hands it back to the caller, hence the delete; removeAllSeries deletes the
    // series itself.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    series_.clear();
    categories_.clear();
    categoryNames_.clear();
    categoryValues_.clear();
    // These pointed into what was just deleted; null makes the next category series or pie build
    // its own again.
    categoryX_ = nullptr;
    categoryY_ = nullptr;
    categoryBars_ = nullptr;
    pie_ = nullptr;
    pieLabels_.clear();
    pieValues_.clear();
    chart_->legend()->hide();
}

void SeriesChart::setPie(const QStringList& labels, const QList<double>& values)
{
    // removeSeries gives up ownership, so the old pie is deleted here.
    if (pie_) {
        chart_->removeSeries(pie_);
        delete pie_;
    }
    pie_ = new QPieSeries;
    pieLabels_ = labels;
    pieValues_ = values;
    // Stops at the shorter list, while the getters still return both lists whole. A label "A" with
    // value 3 reads "A: 3".
    for (int i = 0; i < labels.size() && i < values.size(); ++i) {
        QPieSlice* slice = pie_->append(labels.at(i), values.at(i));
        slice->setLabel(labels.at(i) + QStringLiteral(": ") + QString::number(values.at(i)));
        slice->setLabelVisible(true);
    }
    chart_->addSeries(pie_);
    chart_->legend()->show();
}

void SeriesChart::setCategories(const QStringList& labels)
{
    categories_ = labels;
}

void SeriesChart::addCategorySeries(const QString& name, Kind kind, const QList<double>& values, Marker marker,
                                    bool showValues)
{
    categoryNames_.append(name);
    categoryValues_.append(values);
    chart_->legend()->show();
    // Starting at 1 keeps the axis from collapsing when the values are all gaps or zeros: it then
    // runs from 0 to 1.1.
    double maxY = 1;
    for (double v : values)
        if (!std::isnan(v))
            maxY = std::max(maxY, v);
    // The shared axis leaves a tenth free above the largest value: 20 gives 0 to 22. A later
    // series can raise the top but not lower it.
    if (!categoryY_) {
        categoryY_ = new QValueAxis;
        categoryY_->setRange(0, maxY * 1.1);
        chart_->addAxis(categoryY_, Qt::AlignLeft);
    } else if (maxY * 1.1 > categoryY_->max()) {
        categoryY_->setMax(maxY * 1.1);
    }
    if (kind == Kind::Bars) {
        // Later bar series join this one as further sets, so that their bars stand side by side
        // within a category.
        if (!categoryBars_) {
            categoryBars_ = new QBarSeries;
            categoryBars_->setLabelsVisible(showValues);
            chart_->addSeries(categoryBars_);
            auto* x = new QBarCategoryAxis;
            x->append(categories_);
            chart_->addAxis(x, Qt::AlignBottom);
            categoryX_ = x;
            categoryBars_->attachAxis(x);
            categoryBars_->attachAxis(categoryY_);
        }
        // A bar set has a value for every category: a gap is a bar of no height.
        auto* set = new QBarSet(name);
        for (double v : values)
            *set << (std::isnan(v) ? 0.0 : v);
        categoryBars_->append(set);
        return;
    }
    if (!categoryX_) {
        auto* x = new QCategoryAxis;
        // Each label sits at its own index, right under the point drawn there, instead of midway
        // between two values.
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (int i = 0; i < categories_.size(); ++i)
            x->append(categories_.at(i), i);
        // Half a step is left free at both ends: four categories run from -0.5 to 3.5. With none,
        // the range is -0.5 to 0.5.
        x->setRange(-0.5, std::max(0.5, categories_.size() - 0.5));
        chart_->addAxis(x, Qt::AlignBottom);
        categoryX_ = x;
    }
    // One drawn series per unbroken run of values; the runs after the first share the
    // first one's colour and keep out of the legend.
    QXYSeries* primeira = nullptr;
    QAreaSeries* primeiraArea = nullptr;
    QList<QPointF> trecho;
    // Draws the run collected so far and empties it. An empty run returns at once, so leading,
    // trailing or repeated gaps draw nothing.
    auto fecha = [&] {
        if (trecho.isEmpty())
            return;
        if (kind == Kind::Area) {
            auto* borda = new QLineSeries;
            borda->append(trecho);
            borda->setPointLabelsVisible(showValues);
            borda->setPointLabelsFormat(QStringLiteral("@yPoint"));
            auto* area = new QAreaSeries(borda);
            // An area series does not own its border line; as its child, the line is deleted with
            // it.
            borda->setParent(area);
            area->setName(name);
            area->setPointLabelsVisible(showValues);
            area->setPointLabelsFormat(QStringLiteral("@yPoint"));
            chart_->addSeries(area);
            area->attachAxis(categoryX_);
            area->attachAxis(categoryY_);
            if (!primeiraArea)
                primeiraArea = area;
            else
                for (QLegendMarker* m : chart_->legend()->markers(area))
                    m->setVisible(false);
            trecho.clear();
            return;
        }
        QXYSeries* xy = kind == Kind::Line ? static_cast<QXYSeries*>(new QLineSeries) : new QScatterSeries;
        xy->setName(name);
        xy->append(trecho);
        if (auto* sc = qobject_cast<QScatterSeries*>(xy)) {
            sc->setMarkerShape(marker == Marker::Diamond ? QScatterSeries::MarkerShapeRotatedRectangle
                                                         : QScatterSeries::MarkerShapeCircle);
            sc->setMarkerSize(9);
        } else {
            xy->setPointsVisible(marker != Marker::None);
            if (marker == Marker::Diamond)
                xy->setMarkerSize(9);
        }
        xy->setPointLabelsVisible(showValues);
        xy->setPointLabelsFormat(QStringLiteral("@yPoint"));
        // The series must be in the chart before axes are attached to it, and its legend markers
        // exist only from here on.
        chart_->addSeries(xy);
        xy->attachAxis(categoryX_);
        xy->attachAxis(categoryY_);
        if (!primeira) {
            primeira = xy;
        } else {
            xy->setColor(primeira->color());
            for (QLegendMarker* m : chart_->legend()->markers(xy))
                m->setVisible(false);
        }
        trecho.clear();
    };
    // A point keeps its index as x, so gaps do not shift it: 3, NaN, 5, 6 gives the runs (0,3) and
    // (2,5), (3,6).
    for (int i = 0; i < values.size(); ++i) {
        if (std::isnan(values.at(i)))
            fecha();
        else
            trecho.append(QPointF(i, values.at(i)));
    }
    // The last run has no gap after it to close it.
    fecha();
}

void SeriesChart::addSeries(const QString& name, Kind kind, const QList<QPointF>& points, bool timeAxis)
{
    series_.append(points);
    double minY = 0, maxY = 1;
    // The first point replaces the starting 0 and 1, which stay only when there are no points.
    for (int i = 0; i < points.size(); ++i) {
        minY = i == 0 ? points[i].y() : std::min(minY, points[i].y());
        maxY = i == 0 ? points[i].y() : std::max(maxY, points[i].y());
    }
    // Equal values would give a range of no height: all 0 gives an axis from 0 to 1.
    if (minY == maxY)
        maxY = minY + 1;
    auto* y = new QValueAxis;
    // Zero stays in sight under positive values: 5 and 8 give 0 to 8, -3 and 4 give -3 to 4.
    y->setRange(std::min(0.0, minY), maxY);
    chart_->addAxis(y, Qt::AlignLeft);

    if (kind == Kind::Bars) {
        auto* set = new QBarSet(name);
        QStringList categorias;
        // Bars stand evenly spaced in the order given, with x serving only as the label's text.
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
        // The range is taken from the first and last points, so points must come in order of time.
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
