// Report fonts. The layouts name Windows families; they print in the metric-compatible
// free families installed with the system (Arial, Times New Roman and Courier New in
// Liberation, Verdana in DejaVu Sans), so text keeps the width it was designed for.
#pragma once

#include <QFont>
#include <QString>

namespace report {

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// Registers the substitutes once per process; font() calls it.
void installFontSubstitutes();

// The family actually used for a design family ("Arial" -> "Liberation Sans").
QString substituteFamily(const QString& family);

// A report font: family, size in points, styles or-ed together. Hinting is off so the
// text measures the same in the layout, the preview and the PDF.
QFont font(const QString& family = QStringLiteral("Arial"), qreal pointSize = 8, int styles = Regular);

}  // namespace report
