// A bar code (Code 128, EAN-13, Code 39, Interleaved 2 of 5) or a QR code of `text`.
// The bars fill the control (a QR code stays square, centred); with showText the
// text prints under the bars. The printed item keeps the symbol's text.
#pragma once

#include <QFont>

#include "platform/report/BarcodeEncoder.h"
#include "platform/report/Control.h"
#include "platform/report/Fonts.h"

namespace report {

class Barcode : public Control {
public:
    Barcode(Band& band, const QRectF& geometry, Symbology symbology = Symbology::Code128, QString text = {})
        : Control(band, geometry), symbology(symbology), text(std::move(text))
    {
    }

    Symbology symbology;
    QString text;
    bool showText = false;
    QrLevel qrLevel = QrLevel::Auto;
    QFont font = report::font(QStringLiteral("Arial"), 7);
    QColor color = Qt::black;

    void layout(RenderContext& context, Piece& piece) override;

protected:
    virtual QString value() const { return text; }
};

}  // namespace report
