// A small chart of one or more series over time or over plain numbers: lines, points or
// bars, with a title. The forms give it their rows' values; it keeps no data of its own.
#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

class QChart;
class QChartView;

namespace ui {

class SeriesChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Line, Points, Bars };

    explicit SeriesChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Removes every series.
    void clear();
    // x in milliseconds since the epoch when `timeAxis`, a plain number otherwise.
    void addSeries(const QString& name, Kind kind, const QList<QPointF>& points, bool timeAxis = true);

    int seriesCount() const { return int(series_.size()); }
    const QList<QPointF>& points(int series) const { return series_.at(series); }
    QChart* chart() const { return chart_; }

private:
    QChart* chart_;
    QChartView* view_;
    QList<QList<QPointF>> series_;
};

}  // namespace ui
