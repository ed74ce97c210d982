/*
 * Lays the footer out from left to right in px units and reads the user's name from the open
 * Vendedor dataset; the caller passes that name in, because RodapeCCIH doesn't fetch it.
 */
#include "support/ccih/xRodapeCCIH.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

report::Band* RodapeCCIH(report::Report& r, const QString& identificacao, const QString& usuario)
{
    using report::px;
    const qreal largura = r.page.contentWidth();
    report::Band* b = r.addBand(report::BandType::PageFooter, px(18));
    qreal x = 0;
    const struct {
        const char* rotulo;
        report::SystemKind tipo;
    } sistema[] = {{"Horário: ", report::SystemKind::Time},
                   {"Data: ", report::SystemKind::Date},
                   {"Página:", report::SystemKind::PageNumber}};
    // Each pair is a 42-wide caption and a 58-wide value, stepped by 105, so the pairs start at 0,
    // 105 and 210 and the user label at 315.
    for (const auto& s : sistema) {
        b->addLabel(QRectF(px(x), px(2), px(42), px(13)), QString::fromUtf8(s.rotulo));
        b->add<report::SystemData>(QRectF(px(x + 42), px(2), px(58), px(13)), s.tipo);
        x += 105;
    }
    b->addLabel(QRectF(px(x), px(2), px(170), px(13)), usuario)->name = QStringLiteral("Usuario");
    b->addLabel(QRectF(largura - px(95), px(2), px(95), px(13)), identificacao)->alignment = Qt::AlignRight;
    return b;
}

QString UsuarioCCIH(const TDados& dados)
{
    // The order matters: the pointer, then the open state, then the row count are tested before
    // the field is read.
    if (dados.Vendedor && dados.Vendedor->active() && !dados.Vendedor->isEmpty())
        return dados.Vendedor->field(QStringLiteral("A_NOME")).asString();
    return {};
}
