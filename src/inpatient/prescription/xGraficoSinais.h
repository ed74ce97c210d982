// The vital-signs chart of the prescription: one point per calendar day from the first
// entry to the last, for temperature, heart rate, respiratory rate and systolic pressure.
// A day without a value of a measure is a gap (never a 0: a temperature of 0 degrees).
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

namespace ui {
class SeriesChart;
}

struct SinalVital {
    QDateTime datahora;
    std::optional<double> temperatura, fc, fr, pas;
};

struct DiasSinais {
    QStringList dias;                          // " dd/mm/yy"
    QList<double> temperatura, fc, fr, pas;    // NaN: no value that day
};

// The chart types of TipodeGrafico, in its order.
enum class TipoGraficoSinais { LinhaFina, Pontos, Linha, Barras };

// Entries oldest first; each day takes, for each measure, the latest value of that day.
DiasSinais MontaDiasSinais(const QList<SinalVital>& entradas);
// Replaces the chart's series with the four measures in the chosen type.
void DesenhaGraficoSinais(ui::SeriesChart& grafico, const DiasSinais& dias, TipoGraficoSinais tipo);
