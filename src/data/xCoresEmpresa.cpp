/*
 * Translates grid colours between a QColor, the stored text and the Portuguese caption, all
 * through the one CoresPadrao table. A colour becomes text by its number, while names and captions
 * are matched ignoring case and outer spaces. Text with no entry passes through unchanged, so a
 * "$" colour survives the trip to the caption and back.
 */
#include "data/xCoresEmpresa.h"

#include "data/xCores.h"

const QList<CorPadrao>& CoresPadrao()
{
    static const QList<CorPadrao> cores = {
        {"clBlack", 0x000000, "Preto"},
        {"clMaroon", 0x000080, "Marrom"},
        {"clGreen", 0x008000, "Verde"},
        {"clOlive", 0x008080, "Oliva"},
        {"clNavy", 0x800000, "Azul-marinho"},
        {"clPurple", 0x800080, "Roxo"},
        {"clTeal", 0x808000, "Azul-petróleo"},
        {"clGray", 0x808080, "Cinza"},
        {"clSilver", 0xC0C0C0, "Prata"},
        {"clRed", 0x0000FF, "Vermelho"},
        {"clLime", 0x00FF00, "Verde-limão"},
        {"clYellow", 0x00FFFF, "Amarelo"},
        {"clBlue", 0xFF0000, "Azul"},
        {"clFuchsia", 0xFF00FF, "Fúcsia"},
        {"clAqua", 0xFFFF00, "Ciano"},
        {"clWhite", 0xFFFFFF, "Branco"},
        {"clMoneyGreen", 0xC0DCC0, "Verde-claro"},
        {"clSkyBlue", 0xF0CAA6, "Azul-celeste"},
        {"clCream", 0xF0FBFF, "Creme"},
        {"clMedGray", 0xA4A0A0, "Cinza-médio"},
        {"clBtnFace", qint32(0xFF00000F), "Face dos botões"},
        {"clWindow", qint32(0xFF000005), "Fundo das janelas"},
        {"clWindowText", qint32(0xFF000008), "Texto das janelas"},
        {"clHighlight", qint32(0xFF00000D), "Seleção"},
    };
    return cores;
}

qint32 NumeroDaCor(const QColor& cor)
{
    return NumeroBGR(cor);
}

QColor CorDoNumero(qint32 numero)
{
    return NumeroParaCor(numero);
}

QString TextoDaCorGrade(const QColor& cor)
{
    // The number of a QColor has a zero high byte, so only the plain entries can match here; a
    // colour that came from clBtnFace is written by its RGB value, not by that name.
    const qint32 numero = NumeroDaCor(cor);
    for (const CorPadrao& c : CoresPadrao())
        if (c.numero == numero)
            return QString::fromLatin1(c.nome);
    // Padded to eight digits: red 255, green 128, blue 0 is the number $80FF and gives
    // "$000080FF".
    return QStringLiteral("$%1").arg(quint32(numero), 8, 16, QLatin1Char('0')).toUpper();
}

QString LegendaDaCorGrade(const QString& texto)
{
    for (const CorPadrao& c : CoresPadrao())
        if (texto.trimmed().compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.legenda);
    return texto;
}

QString TextoDaLegendaCor(const QString& legenda)
{
    for (const CorPadrao& c : CoresPadrao())
        if (legenda.trimmed().compare(QString::fromUtf8(c.legenda), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.nome);
    return legenda;
}
