// Data of the run: page number, page count, date, time, the detail's row number, the
// report's title. `text` goes before the value ("Página: "); `format` overrides the
// date and time patterns.
#pragma once

#include "platform/report/TextControl.h"

namespace report {

enum class SystemKind { PageNumber, PageCount, PageNumberOfCount, Date, Time, DateTime, DetailNumber, ReportTitle };

class SystemData : public TextControl {
public:
    SystemData(Band& band, const QRectF& geometry, SystemKind kind, QString text = {})
        : TextControl(band, geometry), kind(kind), text(std::move(text))
    {
    }

    SystemKind kind;
    QString text;
    QString format;

    QString value(RenderContext& context) const override;
};

}  // namespace report
