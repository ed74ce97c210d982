// A small chart of one or more series over time or over plain numbers: lines, points or
// bars, or one pie of labelled shares, with a title. The forms give it their rows' values; it keeps no data of its own.
#pragma once

#include <QList>
#include <QStringList>
#include <QPointF>
#include <QWidget>

class QAbstractAxis;
class QBarSeries;
class QPieSeries;
class QChart;
class QChartView;
class QValueAxis;

namespace ui {

class SeriesChart : public QWidget {
    Q_OBJECT
public:
    // An area is a line filled down to the axis.
    enum class Kind { Line, Points, Bars, Area };
    // How the points of a line or points series are marked.
    enum class Marker { None, Circle, Diamond };

    explicit SeriesChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Removes every series.
    void clear();
    // x in milliseconds since the epoch when `timeAxis`, a plain number otherwise.
    void addSeries(const QString& name, Kind kind, const QList<QPointF>& points, bool timeAxis = true);

    // Series over shared categories (the labels of the x axis, one value per label). A NaN
    // value is a gap: nothing is drawn there, and a line is broken around it. With
    // `showValues` each point carries its value beside it.
    void setCategories(const QStringList& labels);
    void addCategorySeries(const QString& name, Kind kind, const QList<double>& values, Marker marker = Marker::None,
                           bool showValues = false);
    const QStringList& categories() const { return categories_; }
    // The names of the category series, in the order they were added, and their values.
    const QStringList& categorySeriesNames() const { return categoryNames_; }
    const QList<double>& categoryValues(int series) const { return categoryValues_.at(series); }

    // One pie: a slice per label with its value (drawn with its label and the value).
    // Replaces an earlier pie; the other series stay.
    void setPie(const QStringList& labels, const QList<double>& values);
    const QStringList& pieLabels() const { return pieLabels_; }
    const QList<double>& pieValues() const { return pieValues_; }

    int seriesCount() const { return int(series_.size()); }
    const QList<QPointF>& points(int series) const { return series_.at(series); }
    QChart* chart() const { return chart_; }

private:
    QChart* chart_;
    QChartView* view_;
    QList<QList<QPointF>> series_;
    QStringList categories_;
    QStringList categoryNames_;
    QList<QList<double>> categoryValues_;
    QAbstractAxis* categoryX_ = nullptr;
    QValueAxis* categoryY_ = nullptr;
    QBarSeries* categoryBars_ = nullptr;
    QPieSeries* pie_ = nullptr;
    QStringList pieLabels_;
    QList<double> pieValues_;
};

}  // namespace ui
