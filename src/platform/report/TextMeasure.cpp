/*
 * Measures text on a tiny in-memory image of fixed resolution and converts the results to
 * millimetres. lines() splits at explicit breaks and hands the lines that are too wide to
 * wrapLine(), which asks width() about ever longer candidates. Metrics and measured widths are
 * kept for each font in static caches, so repeated texts cost a look-up.
 */
#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <memory>
#include <utility>
#include <vector>

namespace report {

// lineHeight, ascent and widths are already in millimetres; fm answers in device units and must be
// scaled by kMmPerUnit.
struct TextMeasure::Metrics {
    QFontMetricsF fm;
    qreal lineHeight;
    qreal ascent;
    QHash<QString, qreal> widths;   // words and lines seen before
};

namespace {
constexpr qreal kMmPerUnit = 25.4 / TextMeasure::kDpi;
constexpr size_t kFontesRecentes = 16;
}

TextMeasure& TextMeasure::instance()
{
    static TextMeasure measure;
    return measure;
}

QPaintDevice* TextMeasure::device()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        // QImage takes dots per metre: 1200 / 0.0254 rounds to 47244.
        const int dpm = qRound(kDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &image;
}

const TextMeasure::Metrics& TextMeasure::metrics(const QFont& font)
{
    // Asked for every control of every band; a report's fonts are few, and comparing a
    // font costs far less than spelling out its key.
    static std::vector<std::pair<QFont, const Metrics*>> recentes;
    for (const auto& [f, m] : recentes)
        if (f == font)
            return *m;
    static QHash<QString, std::shared_ptr<Metrics>> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFontMetricsF fm(font, device());
        auto m = std::make_shared<Metrics>(Metrics{fm, fm.height() * kMmPerUnit, fm.ascent() * kMmPerUnit, {}});
        it = cache.insert(key, m);
    }
    // Drops the entry added longest ago, as hits do not reorder the list. The metrics themselves
    // stay in cache.
    if (recentes.size() >= kFontesRecentes)
        recentes.erase(recentes.begin());
    // The plain pointer stays valid because cache owns the metrics through a shared_ptr and never
    // removes them, even when the hash grows.
    recentes.emplace_back(font, it->get());
    return **it;
}

qreal TextMeasure::width(const QFont& font, const QString& text)
{
    // metrics() returns a const reference, but the width cache inside has to be filled.
    auto& m = const_cast<Metrics&>(metrics(font));
    auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    const qreal w = m.fm.horizontalAdvance(text) * kMmPerUnit;
    // Past 20000 texts for a font, new ones are measured on each call and not stored.
    if (m.widths.size() < 20000)
        m.widths.insert(text, w);
    return w;
}

qreal TextMeasure::lineHeight(const QFont& font) { return metrics(font).lineHeight; }

qreal TextMeasure::ascent(const QFont& font) { return metrics(font).ascent; }

QStringList splitLines(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return {text};
    // The pair stands first so that it counts as one break: "a\r\n\r\nb" gives "a", an empty line
    // and "b".
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QStringList TextMeasure::lines(const QFont& font, const QString& text, qreal width, bool wordWrap)
{
    QStringList out;
    for (const QString& line : splitLines(text)) {
        if (!wordWrap || width <= 0 || this->width(font, line) <= width)
            out << line;
        else
            wrapLine(font, line, width, out);
    }
    return out;
}

// Fills each line greedily. When a word does not fit behind others, the line so far goes out and i
// stays before that word, which is then tried again on an empty line.
void TextMeasure::wrapLine(const QFont& font, const QString& line, qreal width, QStringList& out)
{
    QString current;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        // The next word with the blanks before it.
        int j = i;
        while (j < n && line[j].isSpace())
            ++j;
        while (j < n && !line[j].isSpace())
            ++j;
        const QString piece = line.mid(i, j - i);
        const QString candidate = current + piece;
        if (this->width(font, candidate) <= width) {
            current = candidate;
            i = j;
            continue;
        }
        if (!current.isEmpty()) {
            out << current;
            current.clear();
            // Blanks at the start of the next line are dropped.
            while (i < n && line[i].isSpace())
                ++i;
            continue;
        }
        // A word wider than the line: as many characters as fit, at least one.
        const QString word = piece.trimmed();
        // Starting at one character keeps i moving even when the width is less than a single
        // letter; otherwise the loop would not end.
        int k = 1;
        while (k < word.size() && this->width(font, word.left(k + 1)) <= width)
            ++k;
        out << word.left(k);
        // Skips the leading blanks that trimming took off as well as the characters printed: for
        // two blanks and a six-letter word with k = 4, i moves by 6.
        i += int(piece.size() - word.size()) + k;
    }
    if (!current.isEmpty() || out.isEmpty())
        out << current;
}

}  // namespace report
