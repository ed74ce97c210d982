// The printable controls: bar codes and QR codes, fonts, value masks, word wrap,
// pictures, shapes and system data.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "ReportFixture.h"
#include "platform/report/Barcode.h"
#include "platform/report/BarcodeEncoder.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueFormat.h"

using namespace report;
using namespace reporttest;

namespace {

// A one-band report with the given controls; returns its first page.
struct OneBand {
    Report report;
    Band* band;
    // The detail band has no dataset and still prints once, so a test finds one item for each
    // thing it added. Its 80 mm leave 20 mm of the page free below it.
    OneBand()
    {
        report.page.setCustomSize(100, 100);
        report.page.margins = {0, 0, 0, 0};   // band and page coordinates coincide
        band = report.addBand(BandType::Detail, 80);
    }
    // Renders at the moment of the call, so controls, hooks and the report title must be set
    // before it. The items read from the page are used while the OneBand is still in scope.
    const Page& page() { return report.render().page(0); }
};

// One row of the symbol table. The text is UTF-8 and is decoded before encoding, and ok tells
// whether bars or an error are expected.
struct SymbolCase {
    Symbology symbology;
    const char* text;
    bool ok;
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

// Both results must agree: a text that encodes gives bars, and a refused one gives none. The error
// text is streamed out so that a failing row explains itself.
TEST_P(Symbols, encodeOrExplain)
{
    const EncodedSymbol s = encodeSymbol(GetParam().symbology, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(s.ok(), GetParam().ok) << s.error.toStdString();
    EXPECT_EQ(s.bars.empty(), !GetParam().ok);
}

// EAN-13 takes 12 digits and adds the check digit, or takes 13 and verifies it. For 789100031550
// the weights 1 and 3 alternate: 7+24+9+3+0+0+0+9+1+15+5+0 = 73, so the check digit is 7; the row
// ending in 7 passes and the one ending in 0 fails. Interleaved 2 of 5 refuses letters, and an
// empty text is refused even by Code 128.
INSTANTIATE_TEST_SUITE_P(Table, Symbols,
                         ::testing::Values(SymbolCase{Symbology::Code128, "CPS 123456", true},
                                           SymbolCase{Symbology::Code128B, "abc-123", true},
                                           SymbolCase{Symbology::Ean13, "789100031550", true},
                                           SymbolCase{Symbology::Ean13, "7891000315507", true},
                                           SymbolCase{Symbology::Ean13, "7891000315500", false},   // check digit
                                           SymbolCase{Symbology::Ean13, "78910A", false},
                                           SymbolCase{Symbology::Code39, "PAC-42", true},
                                           SymbolCase{Symbology::Interleaved2of5, "12345678", true},
                                           SymbolCase{Symbology::Interleaved2of5, "12AB", false},
                                           SymbolCase{Symbology::QrCode, "https://exemplo.com.br/laudo?id=Ação", true},
                                           SymbolCase{Symbology::Code128, "", false}));

TEST(BarcodeControl, itemKeepsTheSymbolTextAndFillsTheControl)
{
    OneBand r;
    auto* code = r.band->add<Barcode>(QRectF(10, 10, 60, 15), Symbology::Code128);
    code->name = "CodBarra";
    code->showText = true;
    // The control is created without text, so the bars can only come from what this hook sets. It
    // has to run before the symbol is encoded.
    code->beforePrint = [code](Control&, bool&) { code->text = "000123"; };
    const Page& p = r.page();
    const auto barcodes = p.itemsOf<BarcodeItem>();
    ASSERT_EQ(barcodes.size(), 1u);
    const BarcodeItem& b = *barcodes.front();
    EXPECT_EQ(b.text, "000123");
    EXPECT_EQ(b.name, "CodBarra");
    EXPECT_TRUE(b.error.isEmpty());
    ASSERT_FALSE(b.bars.empty());
    // The start values lie far outside the page, so the first bar replaces them and the loop ends
    // with the outer edges of the symbol.
    qreal left = 1e9, right = -1e9;
    for (const QRectF& bar : b.bars) {
        left = std::min(left, bar.left());
        right = std::max(right, bar.right());
        EXPECT_LE(bar.bottom(), b.box.height() + 1e-6);
    }
    // Bars are measured from the item's own box: the first starts at 0 although the control stands
    // at x = 10, and the last ends at the control's width of 60.
    EXPECT_NEAR(left, 0, 1e-6);
    EXPECT_NEAR(right, 60, 1e-6);
    // The human-readable text prints under the bars.
    ASSERT_NE(p.findText("000123"), nullptr);
    // The item's box covers the bars alone, so the text line may start at its bottom edge but not
    // above it.
    EXPECT_GE(p.findText("000123")->box.top(), b.box.bottom() - 1e-6);
}

TEST(BarcodeControl, qrCodeStaysSquareAndCentred)
{
    OneBand r;
    r.band->add<Barcode>(QRectF(0, 0, 60, 30), Symbology::QrCode, "12345");
    const BarcodeItem& b = *r.page().itemsOf<BarcodeItem>().front();
    // Collects the rectangle that encloses all modules: left, top, right and bottom.
    qreal l = 1e9, t = 1e9, rr = -1e9, bb = -1e9;
    for (const QRectF& bar : b.bars) {
        l = std::min(l, bar.left());
        t = std::min(t, bar.top());
        rr = std::max(rr, bar.right());
        bb = std::max(bb, bar.bottom());
    }
    // The control is 60 x 30, so a symbol stretched to fill it would fail here: width and height
    // must be equal.
    EXPECT_NEAR(rr - l, bb - t, 1e-6);
    // Equal room on both sides. A symbol 30 mm wide, for example, would run from 15 to 45, and 60
    // - 45 gives 15 again.
    EXPECT_NEAR(l, 60 - rr, 1e-6);
}

TEST(BarcodeControl, invalidTextPrintsNoBarsAndSaysWhy)
{
    OneBand r;
    r.band->add<Barcode>(QRectF(0, 0, 60, 30), Symbology::Ean13, "ABC");
    // The item must be on the page even for a refused text, because it carries the error; front()
    // relies on that.
    const BarcodeItem& b = *r.page().itemsOf<BarcodeItem>().front();
    EXPECT_TRUE(b.bars.empty());
    // Only the start of the message is fixed, with the refused text in parentheses; whatever
    // follows it may change without breaking the test.
    EXPECT_TRUE(b.error.startsWith("Código de barras inválido (ABC)")) << b.error.toStdString();
}

TEST(Fonts, windowsFamiliesPrintInTheirMetricCompatibleSubstitutes)
{
    const std::pair<const char*, const char*> table[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    for (const auto& [design, used] : table) {
        const QFont f = font(design, 10, Bold | Italic);
        // QFont keeps the family that was asked for, while QFontInfo reports the one really used.
        // The check therefore needs the substitute fonts to be installed where the tests run.
        EXPECT_EQ(QFontInfo(f).family(), used) << design;
        EXPECT_TRUE(f.bold());
        EXPECT_TRUE(f.italic());
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 10);
        // The substitution also holds for fonts named the Windows way.
        EXPECT_EQ(QFontInfo(QFont(design)).family(), used) << design;
    }
}

TEST(Fonts, pointSizesMeasureInMillimetres)
{
    // Liberation Mono is monospaced: 10 characters of 10 points are 6 em-tenths wide.
    const QFont mono = font("Courier New", 10);
    // 10 points are 10 / 72 x 25.4 = 3.53 mm, so the ten characters should measure about 21.17 mm.
    // The tolerance leaves room for rounding in the font metrics.
    EXPECT_NEAR(TextMeasure::instance().width(mono, "0123456789"), 10 * 0.6 * pt(10), 0.05);
}

// A value, the mask applied to it and the text expected. An empty mask asks for the default format
// of the value's type.
struct FormatCase {
    QVariant value;
    const char* mask;
    const char* text;
};

TEST(ValueFormat, masksAndDefaults)
{
    // In a mask the comma groups thousands and the point marks decimals, but the output uses the
    // Brazilian signs: 1234.5 under #,##0.0 becomes 1.234,5. In date masks mm is the month and nn
    // the minutes. By default a currency shows two decimals, a date and time at midnight shows the
    // date alone, and a null value gives an empty text even under a numeric mask.
    const FormatCase table[] = {
        {QVariant::fromValue(util::Currency::parse("1234,5")), "", "1.234,50"},
        {QVariant::fromValue(util::Currency::parse("1234,5")), "#,##0.00", "1.234,50"},
        {1234.5, "#,##0.0", "1.234,5"},
        {0.25, "", "0,25"},
        {42, "", "42"},
        {42, "000000", "000042"},
        {QDate(2026, 3, 9), "", "09/03/2026"},
        {QDate(2026, 3, 9), "dd/mm/yy", "09/03/26"},
        {QDateTime(QDate(2026, 3, 9), QTime(0, 0)), "", "09/03/2026"},
        {QDateTime(QDate(2026, 3, 9), QTime(14, 5)), "dd/mm/yyyy hh:nn", "09/03/2026 14:05"},
        {QTime(7, 30), "hh:nn", "07:30"},
        {QString("texto"), "", "texto"},
        {QVariant(), "#,##0.00", ""},
    };
    for (const FormatCase& c : table) {
        EXPECT_EQ(formatValue(c.value, c.mask), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(WordWrap, breaksBetweenWordsAndInsideWordsTooLongForTheLine)
{
    TextMeasure& m = TextMeasure::instance();
    const QFont mono = font("Courier New", 10);
    // The character width is measured, not assumed, so the widths below can be given in
    // characters. The extra half character keeps each limit clear of rounding.
    const qreal ch = m.width(mono, "0");
    // Room for nine characters: "um dois" takes 7, adding "tres" would make 12, and "tres quatro"
    // would be 11, so each of the last two words gets its own line.
    EXPECT_EQ(m.lines(mono, "um dois tres quatro", 9.5 * ch, true), (QStringList{"um dois", "tres", "quatro"}));
    // A single word longer than the line is cut every four characters, the most that fit in 4.5,
    // and the rest goes on the last line.
    EXPECT_EQ(m.lines(mono, "abcdefghij", 4.5 * ch, true), (QStringList{"abcd", "efgh", "ij"}));
    // A lone CR, a CR LF pair and a lone LF each end one line; the pair must not produce an empty
    // line between its two characters.
    EXPECT_EQ(m.lines(mono, "linha 1\rlinha 2\r\nlinha 3\nlinha 4", 100, true),
              (QStringList{"linha 1", "linha 2", "linha 3", "linha 4"}));
    // With wrapping off the width is ignored, although the text is far wider than three
    // characters.
    EXPECT_EQ(m.lines(mono, "sem quebra de palavras", 3 * ch, false), QStringList{"sem quebra de palavras"});
    // An empty text still counts as one line, not as none.
    EXPECT_EQ(m.lines(mono, "", 10, true), QStringList{""});
}

TEST(TextControls, alignmentAndHookChangeTheText)
{
    OneBand r;
    auto* label = r.band->addLabel(QRectF(10, 0, 50, 5), "Total");
    label->alignment = Qt::AlignRight;
    // The hook receives the text by reference while printing, so the page holds "Total:" and the
    // search below finds the changed text.
    label->onPrint = [](TextControl&, QString& text) { text += ":"; };
    const TextItem* t = r.page().findText("Total:");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->alignment, Qt::AlignRight);
    // The item keeps the control's full width, since right alignment is stored and not worked into
    // the box. Its height is one line of the font, not the designed 5 mm.
    EXPECT_EQ(t->box, QRectF(10, 0, 50, TextMeasure::instance().lineHeight(label->font)));
}

TEST(SystemDataControl, datesAndTitle)
{
    OneBand r;
    r.report.title = "Relatório de Alta";
    r.band->add<SystemData>(QRectF(0, 0, 50, 5), SystemKind::Date, "Data: ");
    r.band->add<SystemData>(QRectF(0, 5, 50, 5), SystemKind::ReportTitle);
    auto* custom = r.band->add<SystemData>(QRectF(0, 10, 50, 5), SystemKind::Date);
    // A format replaces the default dd/MM/yyyy, so this control prints the year alone.
    custom->format = "yyyy";
    // The texts come in the order the controls were added, which the indexes below rely on.
    const QStringList texts = r.page().texts();
    EXPECT_EQ(texts[0], "Data: " + QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(texts[1], "Relatório de Alta");
    EXPECT_EQ(texts[2], QString::number(QDate::currentDate().year()));
}

TEST(PictureControl, stretchKeepRatioCentreAndClip)
{
    QImage img(192, 96, QImage::Format_RGB32);   // 50.8 x 25.4 mm at 96 per inch
    img.fill(Qt::red);
    // The box is in millimetres on the page, the source in pixels of the image. The image is twice
    // as wide as high, so keeping the ratio in a 40 x 40 control gives 40 x 20, and centring moves
    // it down by (40 - 20) / 2 = 10. Without stretching it keeps its natural size and is cut at 40
    // mm, which leaves 40 / 50.8 x 192, about 151 of its 192 pixels across.
    struct Case {
        bool stretch, keepRatio, center;
        QRectF box;
        QRectF source;
    } table[] = {
        {true, false, false, {0, 0, 40, 40}, {0, 0, 192, 96}},
        {true, true, false, {0, 0, 40, 20}, {0, 0, 192, 96}},
        {true, true, true, {0, 10, 40, 20}, {0, 0, 192, 96}},
        {false, false, false, {0, 0, 40, 25.4}, {0, 0, 40 / 50.8 * 192, 96}},
    };
    for (const Case& c : table) {
        // A new report for each case, so that exactly one picture is on the page.
        OneBand r;
        auto* pic = r.band->add<Picture>(QRectF(0, 0, 40, 40));
        pic->image = img;
        pic->stretch = c.stretch;
        pic->keepRatio = c.keepRatio;
        pic->center = c.center;
        const auto items = r.page().itemsOf<PictureItem>();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0]->box.left(), c.box.left(), 1e-6);
        EXPECT_NEAR(items[0]->box.top(), c.box.top(), 1e-6);
        EXPECT_NEAR(items[0]->box.width(), c.box.width(), 1e-6);
        EXPECT_NEAR(items[0]->box.height(), c.box.height(), 1e-6);
        EXPECT_NEAR(items[0]->source.width(), c.source.width(), 1e-6);
    }
}

TEST(PictureControl, unreadableDataLeavesNoPicture)
{
    OneBand r;
    auto* pic = r.band->add<Picture>(QRectF(0, 0, 40, 40));
    EXPECT_FALSE(pic->loadFromData("not an image"));
    EXPECT_FALSE(pic->load("/nonexistent/logo.bmp"));
    // Both loaders report failure by returning false, and a control left without an image adds no
    // item to the page.
    EXPECT_TRUE(r.page().itemsOf<PictureItem>().empty());
}

TEST(ShapeControl, linesRunThroughTheMiddle)
{
    OneBand r;
    r.band->add<Shape>(QRectF(10, 10, 50, 4), ShapeType::HorizontalLine);
    r.band->add<Shape>(QRectF(10, 20, 4, 30), ShapeType::VerticalLine);
    r.band->add<Shape>(QRectF(10, 60, 20, 10), ShapeType::Circle)->brush = Qt::gray;
    const Page& p = r.page();
    const auto lines = p.itemsOf<LineItem>();
    ASSERT_EQ(lines.size(), 2u);
    // A line shape takes its position from its box: the middle of a box 4 mm high at y = 10 is y =
    // 12, and it runs the full width from 10 to 60.
    EXPECT_EQ(lines[0]->from, QPointF(10, 12));
    EXPECT_EQ(lines[0]->to, QPointF(60, 12));
    // The vertical line does the same across its width: 10 + 4 / 2 = 12.
    EXPECT_EQ(lines[1]->from, QPointF(12, 20));
    const auto shapes = p.itemsOf<ShapeItem>();
    ASSERT_EQ(shapes.size(), 1u);
    // A circle is drawn as an ellipse item, so it is not counted among the lines above.
    EXPECT_EQ(shapes[0]->kind, ShapeKind::Ellipse);
    EXPECT_EQ(shapes[0]->brush, QColor(Qt::gray));
}

TEST(Decoration, bandColourAndControlFrame)
{
    OneBand r;
    r.band->color = QColor(0xE2, 0xE2, 0xE2);
    auto* label = r.band->addLabel(QRectF(5, 5, 30, 5), "moldura");
    label->frame.setAll(true);
    const Page& p = r.page();
    const auto shapes = p.itemsOf<ShapeItem>();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->box, QRectF(0, 0, 100, 80));   // the band, the page's width
    // The frame is made of four separate lines, one for each side, which is why the band's
    // background is the only shape on the page.
    EXPECT_EQ(p.itemsOf<LineItem>().size(), 4u);
}

}  // namespace
