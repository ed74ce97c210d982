#include "platform/report/BarcodeEncoder.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Code128B: return BARCODE_CODE128B;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    case Symbology::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

EncodedSymbol encodeSymbol(Symbology symbology, const QString& text, QrLevel qrLevel)
{
    EncodedSymbol out;
    if (text.isEmpty()) {
        out.error = QStringLiteral("Código de barras sem conteúdo");
        return out;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = QStringLiteral("Memória insuficiente para o código de barras");
        return out;
    }
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;   // the control prints the text itself
    symbol->scale = 1;
    if (symbology == Symbology::QrCode && qrLevel != QrLevel::Auto)
        symbol->option_1 = int(qrLevel);   // 1 L ... 4 H
    const QByteArray data = text.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR) {
        out.error = QStringLiteral("Código de barras inválido (%1): %2")
                        .arg(text, QString::fromLatin1(symbol->errtxt));
        return out;
    }
    const zint_vector* v = symbol->vector;
    if (!v) {
        out.error = QStringLiteral("Código de barras inválido (%1)").arg(text);
        return out;
    }
    out.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out.bars.emplace_back(r->x, r->y, r->width, r->height);
    return out;
}

}  // namespace report
