/*
 * Checks that setting a pie on a chart replaces the one before it, that slices, labels and values
 * follow the latest call, and that clearing empties the chart.
 */
#include "platform/ui/SeriesChart.h"

#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <gtest/gtest.h>

namespace {

QPieSeries* pieOf(const ui::SeriesChart& chart)
{
    QPieSeries* found = nullptr;
    int pies = 0;
    for (QAbstractSeries* s : chart.chart()->series())
        if (auto* p = qobject_cast<QPieSeries*>(s)) {
            found = p;
            ++pies;
        }
    // Null means no pie or more than one, so an earlier pie left beside the new one fails the
    // caller's ASSERT_TRUE instead of being picked by chance.
    return pies == 1 ? found : nullptr;
}

}  // namespace

TEST(SeriesChart, aPieHasASliceForEachLabelAndReplacesTheEarlierPie)
{
    ui::SeriesChart chart;
    chart.setPie({"Descartado", "Confirmado"}, {1, 2});
    chart.setPie({"Descartado", "Confirmado", "em branco"}, {4, 2, 1});
    QPieSeries* pie = pieOf(chart);
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->count(), 3);
    EXPECT_EQ(pie->slices().at(0)->value(), 4);
    EXPECT_TRUE(pie->slices().at(2)->label().startsWith("em branco"));
    EXPECT_EQ(chart.pieLabels(), (QStringList{"Descartado", "Confirmado", "em branco"}));
    EXPECT_EQ(chart.pieValues(), (QList<double>{4, 2, 1}));

    chart.clear();
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    EXPECT_TRUE(chart.pieLabels().isEmpty());
}
