// A fixed caption; hooks change `caption` per print.
#pragma once

#include "platform/report/TextControl.h"

namespace report {

class Label : public TextControl {
public:
    Label(Band& band, const QRectF& geometry, QString caption = {})
        : TextControl(band, geometry), caption(std::move(caption))
    {
    }

    QString caption;

    QString value(RenderContext&) const override { return caption; }
};

}  // namespace report
