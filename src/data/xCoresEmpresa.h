// Colours as the company record stores them: the report colours as the colour's number
// in decimal text, the grid colours as a standard colour name ("clRed") or "$" and the
// eight hexadecimal digits of the number. Numbers are in the Windows order $00BBGGRR;
// the system colours are the negative numbers $FF0000nn.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct CorPadrao {
    const char* nome;      // "clRed", as stored
    qint32 numero;         // 0x000000FF
    const char* legenda;   // "Vermelho", as shown (UTF-8)
};
// The standard colours and the system colours the colour boxes offer, in their order.
const QList<CorPadrao>& CoresPadrao();

qint32 NumeroDaCor(const QColor& cor);   // $00BBGGRR of an RGB colour
QColor CorDoNumero(qint32 numero);       // system colours from the application's palette

// What the user sees of a stored grid colour text: a standard name's Portuguese name,
// anything else as it is; and back, a Portuguese name (any case) to its stored name.
QString LegendaDaCorGrade(const QString& texto);
QString TextoDaLegendaCor(const QString& legenda);

// The grid colour text of a colour: its standard name when it has one, else "$00BBGGRR".
QString TextoDaCorGrade(const QColor& cor);
