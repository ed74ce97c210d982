/*
 * Turns a list of vital-sign entries into one value per calendar day, then draws the four series
 * on a chart. The two steps meet in DiasSinais, whose lists all have one element per day, so an
 * index means the same day in each.
 */
#include "inpatient/prescription/xGraficoSinais.h"

#include <cmath>
#include <limits>

#include "platform/ui/SeriesChart.h"

DiasSinais MontaDiasSinais(const QList<SinalVital>& entradas)
{
    DiasSinais d;
    if (entradas.isEmpty())
        return d;
    const QDate primeiro = entradas.first().datahora.date();
    // Both end days count: 10 to 12 March gives 3. The entries must be in time order, since the
    // first and last set the range.
    const int n = int(primeiro.daysTo(entradas.last().datahora.date())) + 1;
    // NaN marks a day without a reading, so it cannot be mistaken for a measured 0.
    const double nada = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < n; ++i)
        d.dias << primeiro.addDays(i).toString(QStringLiteral(" dd/MM/yy"));
    for (QList<double>* s : {&d.temperatura, &d.fc, &d.fr, &d.pas})
        s->fill(nada, n);
    for (const SinalVital& e : entradas) {
        const int dia = int(primeiro.daysTo(e.datahora.date()));
        if (dia < 0 || dia >= n)
            continue;
        const struct {
            QList<double>* serie;
            const std::optional<double>& valor;
        } medidas[] = {{&d.temperatura, e.temperatura}, {&d.fc, e.fc}, {&d.fr, e.fr}, {&d.pas, e.pas}};
        for (const auto& m : medidas)
            if (m.valor)
                (*m.serie)[dia] = *m.valor;
    }
    return d;
}

void DesenhaGraficoSinais(ui::SeriesChart& grafico, const DiasSinais& dias, TipoGraficoSinais tipo)
{
    using Kind = ui::SeriesChart::Kind;
    using Marker = ui::SeriesChart::Marker;
    // Cleared before the empty check, so a chart without days shows no series from an earlier
    // drawing.
    grafico.clear();
    grafico.setTitle(QStringLiteral("Sinais Vitais"));
    if (dias.dias.isEmpty())
        return;
    grafico.setCategories(dias.dias);
    const bool maiusculas = tipo == TipoGraficoSinais::LinhaFina || tipo == TipoGraficoSinais::Linha;
    const Kind kind = tipo == TipoGraficoSinais::Barras   ? Kind::Bars
                      : tipo == TipoGraficoSinais::Pontos ? Kind::Points
                                                          : Kind::Line;
    const Marker marker = tipo == TipoGraficoSinais::LinhaFina ? Marker::None : Marker::Diamond;
    grafico.addCategorySeries(maiusculas ? QStringLiteral("TEMPERATURA") : QStringLiteral("Temperatura"), kind,
                              dias.temperatura, marker, true);
    grafico.addCategorySeries(QStringLiteral("FC"), kind, dias.fc, marker, true);
    grafico.addCategorySeries(QStringLiteral("FR"), kind, dias.fr, marker, true);
    grafico.addCategorySeries(QStringLiteral("PAS"), kind, dias.pas, marker, true);
}
