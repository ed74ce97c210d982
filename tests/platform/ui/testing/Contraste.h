// Captions a user cannot read: the text colour of each shown label, check box or radio
// button below a window against the background it is drawn on (the nearest panel that
// fills its own, or the window's), below the WCAG AA ratio of 4.5:1. Disabled controls are
// left out.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include "platform/ui/Background.h"

namespace uitest {

constexpr double kContrasteMinimo = 4.5;

inline QColor fundoDe(const QWidget& w)
{
    for (const QWidget* p = &w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    }
    return w.palette().color(QPalette::Window);
}

// Each caption below `raiz` that reads badly: its text, colours and ratio.
inline QStringList contrasteBaixo(const QWidget& raiz)
{
    QStringList r;
    const auto confere = [&](const QWidget& w, const QString& texto) {
        // A disabled control is drawn greyed on purpose, and the guideline leaves it out.
        if (texto.trimmed().isEmpty() || !w.isVisibleTo(&raiz) || !w.isEnabled())
            return;
        const QColor frente = w.palette().color(w.foregroundRole());
        const QColor fundo = fundoDe(w);
        const double razao = ui::contrastRatio(frente, fundo);
        if (razao < kContrasteMinimo)
            r << QStringLiteral("'%1' (%2): %3 sobre %4, %5:1")
                     .arg(texto, w.objectName(), frente.name(), fundo.name())
                     .arg(razao, 0, 'f', 1);
    };
    for (const QLabel* l : raiz.findChildren<QLabel*>())
        if (l->pixmap().isNull())
            confere(*l, l->text());
    for (const QAbstractButton* b : raiz.findChildren<QAbstractButton*>())
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            confere(*b, b->text());
    return r;
}

}  // namespace uitest
