/*
 * Builds the back of the pre-natal form and supplies the two layout helpers that the front uses as
 * well. The constructor stacks ruled captions, a table of consultations and more ruled captions in
 * one detail band. FormularioEmBranco reports the height it used, which the constructor adds to
 * its cursor y, and the last y sets the band's height.
 */
#include "consultation/fichas/xGinecoVersoGestacao.h"

#include "platform/report/Label.h"
#include "platform/report/Shape.h"

// The heights in titulos are already scaled, while pontos is a plain font size. A label is 6 units
// taller than its font size: at 11 points it takes 17, so captions 18 apart do not overlap.
void TitulosCentrados(report::Band& banda, qreal largura, qreal pontos, const QList<QPair<qreal, QString>>& titulos)
{
    for (const auto& [y, texto] : titulos) {
        auto* l = banda.addLabel(QRectF(0, y, largura, report::px(pontos + 6)), texto);
        l->font = report::font(QStringLiteral("Arial"), pontos, report::Bold);
        l->alignment = Qt::AlignHCenter;
    }
}

// An item takes 18 units: 14 for the caption, 1 for the rule and 3 of space. The result is a
// height and not a position, so callers add it to their own y; an empty list gives 0.
qreal FormularioEmBranco(report::Band& banda, qreal x, qreal y, qreal largura, const QStringList& itens)
{
    using report::px;
    qreal yy = y;
    for (const QString& item : itens) {
        auto* l = banda.addLabel(QRectF(x, yy, largura, px(14)), item);
        // The closing colon decides the weight: "Sintomas:" comes out bold, "1ª dose" regular.
        l->font = report::font(QStringLiteral("Arial"), 8, item.endsWith(QLatin1Char(':')) ? report::Bold : report::Regular);
        banda.add<report::Shape>(QRectF(x, yy + px(14), largura, px(1)), report::ShapeType::HorizontalLine);
        yy += px(18);
    }
    return yy - y;
}

TGinecoVersoGestacao::TGinecoVersoGestacao()
{
    using report::px;
    title = QStringLiteral("GinecoVersoGestacao");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    auto* d = addBand(report::BandType::Detail, px(1000));
    d->name = QStringLiteral("DetailBand1");
    qreal y = 0;
    y += FormularioEmBranco(*d, 0, y, largura,
                            {QStringLiteral("GRAVIDEZ ATUAL :"), QStringLiteral("Sintomas:"),
                             QStringLiteral("EXAME FISÍCO GERAL :"), QStringLiteral("EXAME TOCOGINECOLÓGICO :"),
                             QStringLiteral("Altura uterina:"), QStringLiteral("Apresentação do feto:"),
                             QStringLiteral("BCF:"), QStringLiteral("Movimentos fetais:")});
    y += FormularioEmBranco(*d, 0, y, largura,
                            {QStringLiteral("VACINAÇÃO :"), QStringLiteral("1ª dose"), QStringLiteral("2ª dose"),
                             QStringLiteral("3ª dose")});
    const QStringList colunas{QStringLiteral("Data"), QStringLiteral("IG"), QStringLiteral("Peso"),
                              QStringLiteral("PA"), QStringLiteral("AU"), QStringLiteral("BCF"),
                              QStringLiteral("Edema"), QStringLiteral("Observação")};
    // The width follows the number of captions, so another column narrows them all.
    const qreal w = largura / colunas.size();
    for (int i = 0; i < colunas.size(); ++i)
        d->addLabel(QRectF(w * i, y, w, px(14)), colunas.at(i))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    y += px(16);
    for (int linha = 0; linha < 10; ++linha) {
        d->add<report::Shape>(QRectF(0, y, largura, px(18)), report::ShapeType::Rectangle);
        y += px(18);
    }
    y += px(8);
    // An empty item draws just its rule, which gives two extra lines to write on under both
    // headings.
    y += FormularioEmBranco(*d, 0, y, largura,
                            {QStringLiteral("ORIENTAÇÃO / PRESCRIÇÕES :"), QString(), QString(),
                             QStringLiteral("REVISÃO DE PARTO :"), QString(), QString()});
    // The blocks end at 144, 216, 232, 412, 420 and 528 units, and the last replaces the
    // provisional 1000.
    d->height = y;
}
