/*
 * Turns colours into relative luminances and compares them as contrast ratios, which decide
 * between black and white text, how far an alert red is shifted, and the caption colour put into a
 * widget's palette.
 */
#include "platform/ui/Background.h"

#include <QPalette>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {

double luminance(const QColor& c)
{
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * canal(rgb.redF()) + 0.7152 * canal(rgb.greenF()) + 0.0722 * canal(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background)
{
    return contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

QColor readableAlertOn(const QColor& background)
{
    constexpr double kLegivel = 4.5;
    const bool claro = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    // Eleven steps run from pure red to black on a light background, or to white on a dark one. On
    // white, pure red gives about 4.0, so the next step, (230, 0, 0) at about 4.8, is returned.
    for (int passo = 0; passo <= 10; ++passo) {
        const int meio = 255 * passo / 10;
        const QColor vermelho = claro ? QColor(255 - meio, 0, 0) : QColor(255, meio, meio);
        if (contrastRatio(vermelho, background) >= kLegivel)
            return vermelho;
    }
    return readableTextOn(background);
}

void paintBackground(QWidget* w, const QColor& color)
{
    // An invalid colour leaves the widget's fill and palette as they were.
    if (!w || !color.isValid())
        return;
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::WindowText, readableTextOn(color));
    w->setPalette(p);
}

}  // namespace ui
