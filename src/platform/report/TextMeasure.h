// Text metrics in millimetres, taken at a fixed high resolution so the layout does not
// depend on the screen; and the word wrapping of memos and labels.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace report {

class TextMeasure {
public:
    static TextMeasure& instance();

    qreal width(const QFont& font, const QString& text);
    qreal lineHeight(const QFont& font);
    qreal ascent(const QFont& font);

    // Lines of `text` within `width` mm: explicit breaks ("\r\n", "\r", "\n") always
    // break; with wordWrap long lines break between words, a word longer than the
    // width between characters.
    QStringList lines(const QFont& font, const QString& text, qreal width, bool wordWrap);

    // The resolution the layout measures at, and a device of that resolution (rich
    // texts are laid out on it).
    static constexpr int kDpi = 1200;
    static QPaintDevice* device();
    static constexpr qreal unitsPerMm() { return kDpi / 25.4; }

private:
    TextMeasure() = default;
    struct Metrics;
    const Metrics& metrics(const QFont& font);
    void wrapLine(const QFont& font, const QString& line, qreal width, QStringList& out);
};

// Splits on "\r\n", "\r" and "\n".
QStringList splitLines(const QString& text);

}  // namespace report
