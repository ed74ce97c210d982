/*
 * Converts between colour text, Windows colour numbers and QColor. TextoParaCor finds a name in
 * the table or parses a number, checks its range and hands it to NumeroParaCor, which splits on
 * the high byte: $FF goes to the application palette through corDoSistema, the rest to CorBGR as
 * plain colour bytes. NumeroBGR is the way back for plain colours only, since a system colour has
 * by then become an ordinary RGB value.
 */
#include "data/xCores.h"

#include <QApplication>
#include <QHash>
#include <QPalette>

namespace {

// The system colour indexes of Windows and the palette roles that stand for them here.
QColor corDoSistema(int indice)
{
    // The palette is read on each call, so a later palette change shows in the next conversion but
    // not in a QColor already returned.
    const QPalette p = QApplication::palette();
    switch (indice) {
    case 1: case 12: return p.color(QPalette::Window);          // background, application workspace
    case 2: case 27: return p.color(QPalette::Highlight);       // active caption
    case 3: case 28: return p.color(QPalette::Mid);             // inactive caption
    case 4: case 30: return p.color(QPalette::Window);          // menu, menu bar
    case 5: return p.color(QPalette::Base);                     // window
    case 6: case 10: case 11: return p.color(QPalette::Shadow); // frames and borders
    case 7: case 8: return p.color(QPalette::Text);             // menu and window text
    case 9: return p.color(QPalette::HighlightedText);          // caption text
    case 13: case 29: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: case 0: return p.color(QPalette::Button);          // button face, scroll bar
    case 16: return p.color(QPalette::Dark);
    case 17: case 19: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link);
    // Index 25, which has no case, and indexes above 30 fall back to the window background.
    default: return p.color(QPalette::Window);
    }
}

// Keys are lower case because TextoParaCor lowers the text before the lookup. System entries are
// negative so that their 32-bit form carries $FF in the high byte: -0x1000000 + 15 becomes
// $FF00000F, index 15, the button face.
const QHash<QString, qint64>& nomes()
{
    static const QHash<QString, qint64> n = {
        {"clblack", 0x000000}, {"clmaroon", 0x000080}, {"clgreen", 0x008000}, {"clolive", 0x008080},
        {"clnavy", 0x800000}, {"clpurple", 0x800080}, {"clteal", 0x808000}, {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0}, {"clred", 0x0000FF}, {"cllime", 0x00FF00}, {"clyellow", 0x00FFFF},
        {"clblue", 0xFF0000}, {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00}, {"clwhite", 0xFFFFFF},
        {"clltgray", 0xC0C0C0}, {"cldkgray", 0x808080}, {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xF0CAA6},
        {"clcream", 0xF0FBFF}, {"clmedgray", 0xA4A0A0},
        {"clscrollbar", -0x1000000 + 0}, {"clbackground", -0x1000000 + 1}, {"clactivecaption", -0x1000000 + 2},
        {"clinactivecaption", -0x1000000 + 3}, {"clmenu", -0x1000000 + 4}, {"clwindow", -0x1000000 + 5},
        {"clwindowframe", -0x1000000 + 6}, {"clmenutext", -0x1000000 + 7}, {"clwindowtext", -0x1000000 + 8},
        {"clcaptiontext", -0x1000000 + 9}, {"clactiveborder", -0x1000000 + 10},
        {"clinactiveborder", -0x1000000 + 11}, {"clappworkspace", -0x1000000 + 12},
        {"clhighlight", -0x1000000 + 13}, {"clhighlighttext", -0x1000000 + 14}, {"clbtnface", -0x1000000 + 15},
        {"clbtnshadow", -0x1000000 + 16}, {"clgraytext", -0x1000000 + 17}, {"clbtntext", -0x1000000 + 18},
        {"clinactivecaptiontext", -0x1000000 + 19}, {"clbtnhighlight", -0x1000000 + 20},
        {"cl3ddkshadow", -0x1000000 + 21}, {"cl3dlight", -0x1000000 + 22}, {"clinfotext", -0x1000000 + 23},
        {"clinfobk", -0x1000000 + 24}, {"clhotlight", -0x1000000 + 26},
        {"clgradientactivecaption", -0x1000000 + 27}, {"clgradientinactivecaption", -0x1000000 + 28},
        {"clmenuhighlight", -0x1000000 + 29}, {"clmenubar", -0x1000000 + 30},
    };
    return n;
}

}  // namespace

QColor NumeroParaCor(qint64 numero)
{
    // The cast keeps the low 32 bits, so -16777201 and 4278190095 both give $FF00000F and reach
    // the same system colour.
    const quint32 v = quint32(numero);
    if ((v & 0xFF000000u) == 0xFF000000u)
        return corDoSistema(int(v & 0xFFu));
    return CorBGR(v);
}

QColor CorBGR(quint32 numero)
{
    // Red sits in the lowest byte: $F0CAA6 gives red 166, green 202, blue 240.
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

qint32 NumeroBGR(const QColor& cor)
{
    // A colour held in another model, such as HSV, is converted first so that its RGB parts can be
    // read. Alpha is dropped and the high byte stays zero, so the result cannot pass for a system
    // colour.
    const QColor rgb = cor.toRgb();
    return qint32(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

std::optional<QColor> TextoParaCor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto it = nomes().constFind(t.toLower());
    if (it != nomes().constEnd())
        return NumeroParaCor(*it);

    bool ok = false;
    qint64 n = 0;
    if (t.startsWith(QLatin1Char('$')))
        n = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = t.mid(2).toLongLong(&ok, 16);
    else
        n = t.toLongLong(&ok, 10);
    // Checked before the narrowing below, which would otherwise turn $1000000FF into $000000FF, a
    // valid red. The range admits both the signed and the unsigned 32-bit forms.
    if (!ok || n < -0x80000000LL || n > 0xFFFFFFFFLL)
        return std::nullopt;
    const quint32 v = quint32(n);
    // Above $00FFFFFF only the system colours are colours.
    if ((v & 0xFF000000u) != 0 && (v & 0xFF000000u) != 0xFF000000u)
        return std::nullopt;
    return NumeroParaCor(n);
}
