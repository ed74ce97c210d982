// Colours as the installation stores them in text: a colour constant name ("clSilver",
// "clHighlight"), or a number in decimal or "$" hexadecimal in the Windows order
// $00BBGGRR, where negative numbers ($FF0000nn) name the system colours.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Nothing when the text is no colour.
std::optional<QColor> TextoParaCor(const QString& texto);
// A colour number in the Windows order (system colours from the application's palette).
QColor NumeroParaCor(qint64 numero);
// A colour number in the Windows order $00BBGGRR, its high byte left out, and back.
QColor CorBGR(quint32 numero);
qint32 NumeroBGR(const QColor& cor);
