// Bar codes and QR codes through libzint: the dark modules of a symbol as rectangles
// in module units, or why the text cannot be encoded.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "platform/report/Document.h"

namespace report {

struct EncodedSymbol {
    QSizeF size;                 // module units
    std::vector<QRectF> bars;    // module units
    QString error;               // empty when encoded
    bool ok() const { return error.isEmpty(); }
};

// The error-correction level of a QR code: the engine's choice raises it as far as the
// symbol's size allows; a level asked for is kept.
enum class QrLevel { Auto, L, M, Q, H };

EncodedSymbol encodeSymbol(Symbology symbology, const QString& text, QrLevel qrLevel = QrLevel::Auto);

}  // namespace report
