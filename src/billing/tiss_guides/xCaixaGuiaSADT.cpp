/*
 * Builds the printed pieces of a guide by adding labels to a report band. The framed box is put
 * together from the caption and text helpers, and its value label goes back to the caller to be
 * filled in. The band holds the labels, so calls only need the right coordinates.
 */
#include "billing/tiss_guides/xCaixaGuiaSADT.h"

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"

report::Label* LegendaGuiaSADT(report::Band& banda, const QRectF& caixa, const QString& legenda, const FonteGuiaSADT& fonte)
{
    auto* l = banda.addLabel(caixa, legenda);
    l->font = report::font(QStringLiteral("Arial"), fonte.corpoLegenda);
    return l;
}

report::Label* CaixaGuiaSADT(report::Band& banda, const QRectF& caixa, const QString& legenda, const FonteGuiaSADT& fonte)
{
    auto* cap = LegendaGuiaSADT(banda, {caixa.x() + 0.5, caixa.y(), caixa.width() - 0.5, 2.8}, legenda, fonte);
    (void)cap;
    // An empty label over the full area carries the border, so one frame encloses both caption and
    // value.
    auto* moldura = banda.addLabel(caixa, {});
    moldura->frame.setAll(true);
    // A box at y 10 and 7 tall has its caption from 10 to 12.8 and its value from 12.8 to 17.
    auto* v = TextoGuiaSADT(banda, {caixa.x() + 0.8, caixa.y() + 2.8, caixa.width() - 1.6, caixa.height() - 2.8}, fonte);
    return v;
}

report::Label* TextoGuiaSADT(report::Band& banda, const QRectF& caixa, const FonteGuiaSADT& fonte, const QString& texto)
{
    auto* l = banda.addLabel(caixa, texto);
    l->font = report::font(fonte.familiaValor, fonte.corpoValor);
    return l;
}

report::Label* SecaoGuiaSADT(report::Band& banda, qreal y, qreal largura, const QString& titulo)
{
    auto* l = banda.addLabel({0, y, largura, 2.8}, titulo);
    l->font = report::font(QStringLiteral("Arial"), 6, report::Bold);
    l->background = QColor(220, 220, 220);
    return l;
}
