/*
 * Draws a fixed form on one landscape A4 page: two framed tables, one for requested and one for
 * used materials, and a total caption at the foot. The constructor does all the work, placing
 * everything in a single title band with no data set or print handler. Two helpers supply the text
 * style and the heading rows.
 */
#include "billing/extratos/xFicha_TISS_SADT_Verso.h"

#include <initializer_list>
#include <utility>

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

report::Label* rotuloVerso(report::Band& b, const QRectF& r, const QString& texto, qreal pontos, bool negrito)
{
    auto* l = b.addLabel(r, texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, negrito ? report::Bold : 0);
    return l;
}

// A row of framed column headings, widths in millimetres.
void cabecalhos(report::Band& b, qreal y, std::initializer_list<std::pair<const char*, qreal>> colunas)
{
    // Each heading starts where the previous one ended: widths 20, 40 and 110 put the third at 60
    // mm.
    qreal x = 0;
    for (const auto& [texto, largura] : colunas) {
        auto* l = rotuloVerso(b, {x, y, largura, 5}, QString::fromUtf8(texto), 7, false);
        l->frame.left = l->frame.top = l->frame.right = l->frame.bottom = true;
        x += largura;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_TISS_SADT_Verso::TFicha_TISS_SADT_Verso()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {10, 10, 10, 10};
    previewMinimizeButton = false;
    // The report has no data set, so without this flag it could count as empty and not print.
    printIfEmpty = true;
    const qreal w = page.contentWidth();
    // One page, the same for every attendance: everything is in the title band.
    auto* b = addBand(report::BandType::Title, 170);
    u::rotuloVerso(*b, {0, 0, w, 6}, QStringLiteral("OPM Solicitados"), 10, true);
    // The last column takes what the others leave: they add up to 239, so a content width of 277
    // gives it 38. Changing a width means changing that sum too.
    u::cabecalhos(*b, 6.5, {{"72-Tabela", 20}, {"73-Codigo do OPM", 40}, {"74-Descrição OPM", 110}, {"75-Qtde", 20},
                            {"76-Fabricante", 49}, {"77-Valor Unitário R$", w - 239}});
    b->add<report::Shape>(QRectF(0, 11.5, w, 60));
    u::rotuloVerso(*b, {0, 76, w, 6}, QStringLiteral("OPM Utilizados"), 10, true);
    u::cabecalhos(*b, 82.5, {{"78-Tabela", 20}, {"79-Codigo do OPME", 40}, {"80-Descrição OPM", 90}, {"81-Qtde", 20},
                             {"82-Codigo de barras", 45}, {"83-Valor Unitário R$", 32}, {"84-Valor Total R$", w - 247}});
    b->add<report::Shape>(QRectF(0, 87.5, w, 60));
    b->add<report::Shape>(QRectF(0, 152, w, 0.2), report::ShapeType::HorizontalLine);
    u::rotuloVerso(*b, {w - 70, 154, 70, 5}, QStringLiteral("85-Total OPM"), 8, true);
}
