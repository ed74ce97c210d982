// Panels painted in the installation's colours keep their captions legible: the text is
// written in black or white, whichever stands out more from the panel's colour (the WCAG
// contrast ratio).
#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever reads better on `background`.
QColor readableTextOn(const QColor& background);
// The red of an alert (a value out of its range) that still reads on `background` (4.5:1):
// pure red where it does, else lightened on a dark colour or darkened on a light one.
QColor readableAlertOn(const QColor& background);
// Fills the widget's background with `color`; the captions inside it that take their
// colour from it (labels, check boxes, group titles) are written in readableTextOn(color).
void paintBackground(QWidget* w, const QColor& color);

}  // namespace ui
