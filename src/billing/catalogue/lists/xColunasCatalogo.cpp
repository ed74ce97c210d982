/*
 * Lays out a catalogue list from one array of column descriptions. The same x and width place a
 * title on one band and its field on another, so both functions need the same array for the titles
 * to stand over their values.
 */
#include "billing/catalogue/lists/xColunasCatalogo.h"

#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

std::vector<report::Label*> TitulosColunasCatalogo(report::Band* banda, std::span<const ColunaCatalogo> colunas)
{
    using report::px;
    std::vector<report::Label*> rotulos;
    for (const ColunaCatalogo& c : colunas) {
        auto* l = banda->addLabel(QRectF(px(c.x), px(2), px(c.largura), px(12)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        // Only the first character is looked at, so the mask must not be null; an empty one keeps
        // the default alignment.
        if (*c.mascara == '#')
            l->alignment = Qt::AlignRight;
        rotulos.push_back(l);
    }
    return rotulos;
}

void DadosColunasCatalogo(report::Band* banda, db::DataSet* dados, std::span<const ColunaCatalogo> colunas)
{
    using report::px;
    for (const ColunaCatalogo& c : colunas) {
        auto* t = banda->add<report::DataText>(QRectF(px(c.x), 0, px(c.largura), px(12)), dados,
                                               QString::fromLatin1(c.campo), QString::fromLatin1(c.mascara));
        if (*c.mascara == '#')
            t->alignment = Qt::AlignRight;
    }
}
