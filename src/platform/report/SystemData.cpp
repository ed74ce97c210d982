/*
 * Builds the printed text from what the render context holds at the moment of the call, choosing
 * the value by kind and putting the fixed text in front of it.
 */
#include "platform/report/SystemData.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/util/BrFormat.h"

namespace report {

QString SystemData::value(RenderContext& context) const
{
    // A format that is set replaces the pattern of the three date and time kinds; numbers and the
    // title ignore it.
    auto dated = [&](const QString& pattern) {
        return util::formatDateTimePattern(format.isEmpty() ? pattern : format, context.now);
    };
    QString v;
    switch (kind) {
    case SystemKind::PageNumber: v = QString::number(context.pageNumber); break;
    case SystemKind::PageCount: v = QString::number(context.pageCount); break;
    case SystemKind::PageNumberOfCount:
        // On page 2 of 5, with the text "Página: ", the result is "Página: 2 de 5".
        v = QStringLiteral("%1 de %2").arg(context.pageNumber).arg(context.pageCount);
        break;
    case SystemKind::Date: v = dated(QStringLiteral("dd/mm/yyyy")); break;
    case SystemKind::Time: v = dated(QStringLiteral("hh:nn")); break;
    case SystemKind::DateTime: v = dated(QStringLiteral("dd/mm/yyyy hh:nn")); break;
    case SystemKind::DetailNumber: v = QString::number(context.detailNumber); break;
    case SystemKind::ReportTitle: v = context.report.title; break;
    }
    return text + v;
}

}  // namespace report
