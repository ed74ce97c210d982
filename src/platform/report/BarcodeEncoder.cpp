/*
 * Turns text into dark rectangles plus the overall size, both in the same units, so a caller can
 * scale them to any box. Code set A is built here from a pattern table, while the other
 * symbologies go through libzint. Either way a failure comes back as a message in the result with
 * no bars, so callers test ok() before using the size.
 */
#include "platform/report/BarcodeEncoder.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

// Code128A has an entry only to keep the switch complete, since encodeSymbol branches off to
// encodeCode128A before calling this.
int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Code128B: return BARCODE_CODE128B;
    case Symbology::Code128A: return BARCODE_CODE128;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    case Symbology::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// Code 128 patterns (bar, space, bar, space, bar, space widths in modules) of the symbol
// values 0 to 106; the last is the stop, with a closing bar of 2.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Code 128 in code set A throughout (upper case, digits, punctuation and control
// characters), which the engine cannot be told to keep to.
EncodedSymbol encodeCode128A(const QString& text)
{
    // Works in two passes: characters become symbol values first, then values become bars. A bad
    // character therefore returns before any bar exists. For "A" the values are 103 (start), 33,
    // check 33 and 106 (stop), 46 modules wide.
    EncodedSymbol out;
    std::vector<int> valores{103};
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        // Codes 32 to 95 map to values 0 to 63 and control codes 0 to 31 to values 64 to 95, so a
        // tab (9) becomes 73. Lower case and anything above is refused.
        if (c >= 32 && c <= 95)
            valores.push_back(c - 32);
        else if (c < 32)
            valores.push_back(c + 64);
        else {
            out.error = QStringLiteral("Código de barras inválido (%1): caractere fora do conjunto A").arg(text);
            return out;
        }
    }
    int soma = valores[0];
    // The start value counts once and each character is weighted by its position from 1. For "A"
    // that is 103 + 33 * 1 = 136, and 136 % 103 = 33.
    for (std::size_t i = 1; i < valores.size(); ++i)
        soma += valores[i] * int(i);
    valores.push_back(soma % 103);
    valores.push_back(106);
    constexpr qreal altura = 50;
    qreal x = 0;
    for (int v : valores) {
        const char* p = kCode128[v];
        for (int i = 0; p[i]; ++i) {
            const int w = p[i] - '0';
            // Even positions in a pattern are bars and odd ones spaces; a space only moves x
            // forward.
            if (i % 2 == 0)
                out.bars.emplace_back(x, 0, w, altura);
            x += w;
        }
    }
    out.size = QSizeF(x, altura);
    return out;
}

// Lets unique_ptr free the symbol on every return path, along with the vector and error text it
// owns.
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
    if (symbology == Symbology::Code128A)
        return encodeCode128A(text);
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = QStringLiteral("Memória insuficiente para o código de barras");
        return out;
    }
    symbol->symbology = zintSymbology(symbology);
    // Tells the engine the bytes are UTF-8, which must match the toUtf8() conversion below.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;   // the control prints the text itself
    symbol->scale = 1;
    if (symbology == Symbology::QrCode && qrLevel != QrLevel::Auto)
        symbol->option_1 = int(qrLevel);   // 1 L ... 4 H
    const QByteArray data = text.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are success or warnings, and a warning still leaves a usable symbol,
    // so drawing goes ahead.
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
    // The rectangles are a linked list owned by the symbol, so they are copied out before it is
    // freed on return.
    out.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out.bars.emplace_back(r->x, r->y, r->width, r->height);
    return out;
}

}  // namespace report
