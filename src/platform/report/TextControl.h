// The common part of the text controls: font, colour, alignment, word wrap and the
// stretch of the control (and so of its band) to the height its text needs.
#pragma once

#include <QFont>

#include "platform/report/Control.h"
#include "platform/report/Fonts.h"

namespace report {

class TextControl : public Control {
public:
    TextControl(Band& band, const QRectF& geometry);

    QFont font = report::font();
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    bool autoStretch = false;   // grows downwards with its lines; its band grows with it

    // Last word on the printed text, just before it prints: may change `text`.
    std::function<void(TextControl& control, QString& text)> onPrint;

    // The text this print shows, before onPrint.
    virtual QString value(RenderContext& context) const = 0;

    void layout(RenderContext& context, Piece& piece) override;
};

}  // namespace report
