/*
 * Builds the fonts that reports print with, swapping design families for installed ones. font()
 * first registers the swaps with Qt, then asks substituteFamily() for the name to use; both read
 * the one table in substitutes().
 */
#include "platform/report/Fonts.h"

#include <QHash>

namespace report {

namespace {

// Keys are lower case, so callers must lower the name before looking it up.
const QHash<QString, QString>& substitutes()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
    };
    return table;
}

}  // namespace

void installFontSubstitutes()
{
    // The static initialiser runs the registration once, on the first call. A name added to this
    // list also needs a table entry, or an empty substitute is registered.
    static const bool done = [] {
        const QStringList designNames{QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("Courier New"), QStringLiteral("Verdana")};
        for (const QString& name : designNames)
            QFont::insertSubstitution(name, substitutes().value(name.toLower()));
        return true;
    }();
    Q_UNUSED(done);
}

QString substituteFamily(const QString& family)
{
    // A family without an entry comes back unchanged.
    return substitutes().value(family.toLower(), family);
}

QFont font(const QString& family, qreal pointSize, int styles)
{
    installFontSubstitutes();
    // The substitute is named directly: a family the font database lacks would
    // otherwise fall back to whatever the platform picks.
    QFont f(substituteFamily(family));
    f.setPointSizeF(pointSize);
    // Each style is one bit, so 3 means bold and italic together.
    f.setBold(styles & Bold);
    f.setItalic(styles & Italic);
    f.setUnderline(styles & Underline);
    f.setStrikeOut(styles & StrikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

}  // namespace report
