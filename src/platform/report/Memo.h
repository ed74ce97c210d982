// Several lines of text, wrapped to the control's width; with autoStretch it grows
// and pushes the bands after it down (and on to the next page when it must).
#pragma once

#include <QStringList>

#include "platform/report/TextControl.h"

namespace report {

class Memo : public TextControl {
public:
    Memo(Band& band, const QRectF& geometry, QStringList lines = {})
        : TextControl(band, geometry), lines(std::move(lines))
    {
        wordWrap = true;
    }

    QStringList lines;

    QString value(RenderContext&) const override { return lines.join(QLatin1Char('\n')); }
};

}  // namespace report
