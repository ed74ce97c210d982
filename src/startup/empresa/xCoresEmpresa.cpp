/*
 * Converts between QColor and numbers that hold red in the lowest byte, and names a colour for the
 * grid settings. Maroon, red 128, is therefore 0x000080.
 */
#include "startup/empresa/xCoresEmpresa.h"

#include "data/xCores.h"

const QList<CorPadrao>& CoresPadrao()
{
    static const QList<CorPadrao> cores = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},
        {"clOlive", 0x008080},      {"clNavy", 0x800000},    {"clPurple", 0x800080},
        {"clTeal", 0x808000},       {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},
        {"clBtnFace", qint32(0xFF00000F)}, {"clWindow", qint32(0xFF000005)},
        {"clWindowText", qint32(0xFF000008)}, {"clHighlight", qint32(0xFF00000D)},
    };
    return cores;
}

qint32 NumeroDaCor(const QColor& cor)
{
    const QColor rgb = cor.toRgb();
    return qint32(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QColor CorDoNumero(qint32 numero)
{
    return NumeroParaCor(numero);
}

QString TextoDaCorGrade(const QColor& cor)
{
    const qint32 numero = NumeroDaCor(cor);
    // Entries with 0xFF in the top byte never match here, since NumeroDaCor leaves that byte zero.
    for (const CorPadrao& c : CoresPadrao())
        if (c.numero == numero)
            return QString::fromLatin1(c.nome);
    // Red 18, green 52, blue 86 gives 0x563412 and the text "$00563412"; the zero padding keeps
    // eight digits.
    return QStringLiteral("$%1").arg(quint32(numero), 8, 16, QLatin1Char('0')).toUpper();
}
