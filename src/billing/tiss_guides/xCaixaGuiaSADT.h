// The drawing pieces of the SP/SADT guide forms: a numbered box (caption above, value
// below, framed), a free text and a section title.
#pragma once

#include <QRectF>
#include <QString>

namespace report {
class Band;
class Label;
}  // namespace report

struct FonteGuiaSADT {
    QString familiaValor;   // "Times New Roman" in 3.00.01, "Arial" in the older layout
    qreal corpoLegenda = 5.5;
    qreal corpoValor = 7;
};

// The box's value label; the caption takes the box's top 2.8 mm.
report::Label* CaixaGuiaSADT(report::Band& banda, const QRectF& caixa, const QString& legenda, const FonteGuiaSADT& fonte);
// A label of the value font, unframed.
report::Label* TextoGuiaSADT(report::Band& banda, const QRectF& caixa, const FonteGuiaSADT& fonte, const QString& texto = {});
// A section title across the band, on a grey background.
report::Label* SecaoGuiaSADT(report::Band& banda, qreal y, qreal largura, const QString& titulo);
// A caption alone (the column headers of the rows).
report::Label* LegendaGuiaSADT(report::Band& banda, const QRectF& caixa, const QString& legenda, const FonteGuiaSADT& fonte);
