// What a user meets in a window's arrangement beyond its size: a group box drawn smaller
// than it needs (its rows crushed), two sibling controls drawn over each other, an input
// a screen reader cannot name (no caption of its own, no label that is its buddy), and a
// selected tab whose caption does not read on its colour (WCAG AA, 4.5:1, measured on the
// pixels the tab bar draws, so that painted tabs and style sheets count). Each finding is
// one line, for a failure's message.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "platform/ui/Background.h"
#include "platform/ui/testing/Contraste.h"

namespace uitest {

inline QString nomeDoControle(const QWidget& w)
{
    QString nome = w.objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w); b && nome.isEmpty())
        nome = b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w); g && nome.isEmpty())
        nome = g->title();
    return QStringLiteral("%1 (%2)").arg(nome, QString::fromLatin1(w.metaObject()->className()));
}

// Group boxes shown smaller than the least size their rows ask for.
inline QStringList caixasEsmagadas(const QWidget& raiz)
{
    QStringList r;
    for (const QGroupBox* g : raiz.findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(&raiz) || !g->layout())
            continue;
        const QSize minimo = g->minimumSizeHint();
        if (g->height() + 1 < minimo.height() || g->width() + 1 < minimo.width())
            r << QStringLiteral("caixa esmagada: '%1' %2x%3, pede %4x%5")
                     .arg(g->title(), QString::number(g->width()), QString::number(g->height()),
                          QString::number(minimo.width()), QString::number(minimo.height()));
    }
    return r;
}

// Widgets whose children Qt itself places, one over another by design (a scroll area's
// viewport and bars, a spin box's editor, a tab widget's bar and stack).
inline bool arranjoProprioDoQt(const QWidget& pai)
{
    return qobject_cast<const QAbstractScrollArea*>(&pai) || qobject_cast<const QAbstractSpinBox*>(&pai) ||
           qobject_cast<const QComboBox*>(&pai) || qobject_cast<const QTabWidget*>(&pai) ||
           qobject_cast<const QTabBar*>(&pai) || qobject_cast<const QStackedWidget*>(&pai) ||
           qobject_cast<const QCalendarWidget*>(&pai) || qobject_cast<const QSplitter*>(&pai) ||
           qobject_cast<const QToolBar*>(&pai) || qobject_cast<const QMdiArea*>(&pai) ||
           qobject_cast<const QLineEdit*>(&pai) ||
           pai.objectName().startsWith(QLatin1String("qt_"));
}

// A picture that controls are placed on (a body map under its regions).
inline bool figuraDeFundo(const QWidget& w)
{
    const auto* l = qobject_cast<const QLabel*>(&w);
    return l && !l->pixmap().isNull();
}

// Captions, buttons and boxes drawn shorter than their text needs (their text cut).
inline QStringList controlesAchatados(const QWidget& raiz)
{
    QStringList r;
    for (const QWidget* w : raiz.findChildren<QWidget*>()) {
        const auto* rotulo = qobject_cast<const QLabel*>(w);
        const bool alvo = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                          (rotulo && rotulo->pixmap().isNull() && !rotulo->text().trimmed().isEmpty());
        if (!alvo || !w->isVisibleTo(&raiz) || w->objectName().startsWith(QLatin1String("qt_")) ||
            (w->parentWidget() && arranjoProprioDoQt(*w->parentWidget())))
            continue;
        // The regions of a picture are sized to the picture.
        const QWidget* pai = w->parentWidget();
        if (pai && std::any_of(pai->children().cbegin(), pai->children().cend(), [](const QObject* o) {
                return o->isWidgetType() && figuraDeFundo(*static_cast<const QWidget*>(o));
            }))
            continue;
        const int pede = w->minimumSizeHint().height();
        if (pede > 0 && w->height() + 2 < pede)
            r << QStringLiteral("achatado: %1 %2 px, pede %3").arg(nomeDoControle(*w)).arg(w->height()).arg(pede);
    }
    return r;
}

// Pairs of shown siblings whose rectangles share more than a pixel's edge.
inline QStringList irmaosSobrepostos(const QWidget& raiz)
{
    QStringList r;
    QList<const QWidget*> pais{&raiz};
    for (const QWidget* w : raiz.findChildren<QWidget*>())
        if (w->isVisibleTo(&raiz))
            pais << w;
    for (const QWidget* pai : pais) {
        if (arranjoProprioDoQt(*pai))
            continue;
        QList<const QWidget*> filhos;
        for (QObject* o : pai->children()) {
            const auto* f = qobject_cast<const QWidget*>(o);
            if (f && !f->isWindow() && f->isVisibleTo(&raiz) && !f->objectName().startsWith(QLatin1String("qt_")) &&
                f->width() > 0 && f->height() > 0 && !figuraDeFundo(*f))
                filhos << f;
        }
        for (int i = 0; i < filhos.size(); ++i)
            for (int j = i + 1; j < filhos.size(); ++j) {
                const QRect comum = filhos[i]->geometry().intersected(filhos[j]->geometry());
                if (comum.width() > 1 && comum.height() > 1)
                    r << QStringLiteral("sobrepostos: %1 e %2 em %3x%4")
                             .arg(nomeDoControle(*filhos[i]), nomeDoControle(*filhos[j]))
                             .arg(comum.width())
                             .arg(comum.height());
            }
    }
    return r;
}

// The input controls a user fills, less the editors Qt puts inside its own controls.
inline bool entrada(const QWidget& w)
{
    const QWidget* pai = w.parentWidget();
    if (pai && (qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QComboBox*>(pai)))
        return false;
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
           qobject_cast<const QPlainTextEdit*>(&w);
}

// Shown input controls whose accessible name, as a screen reader asks for it, is empty.
inline QStringList semNomeAcessivel(const QWidget& raiz)
{
    QStringList r;
    for (QWidget* w : raiz.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&raiz) || !entrada(*w) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            r << QStringLiteral("sem nome acessível: %1").arg(nomeDoControle(*w));
    }
    return r;
}

// The contrast of what a tab bar draws in the middle of its selected tab: the colour most
// of it is painted in against the one that stands out most from it (the caption's).
inline double contrasteDaAbaSelecionada(QTabBar& barra)
{
    const int i = barra.currentIndex();
    if (i < 0)
        return 21.0;
    const QRect aba = barra.tabRect(i);
    const QRect meio = aba.adjusted(aba.width() / 6, aba.height() / 4, -aba.width() / 6, -aba.height() / 4);
    if (meio.width() <= 0 || meio.height() <= 0)
        return 21.0;
    const QImage imagem = barra.grab(meio).toImage();
    QHash<QRgb, int> contagem;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            ++contagem[imagem.pixel(x, y) & 0xffffff];
    QRgb fundo = 0;
    int mais = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > mais) {
            mais = it.value();
            fundo = it.key();
        }
    double melhor = 1.0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        melhor = std::max(melhor, ui::contrastRatio(QColor(it.key()), QColor(fundo)));
    return melhor;
}

inline QStringList abasIlegiveis(const QWidget& raiz)
{
    QStringList r;
    for (QTabBar* barra : raiz.findChildren<QTabBar*>()) {
        if (!barra->isVisibleTo(&raiz) || barra->count() == 0 || !barra->isEnabled())
            continue;
        const double razao = contrasteDaAbaSelecionada(*barra);
        if (razao < kContrasteMinimo)
            r << QStringLiteral("aba selecionada ilegível: '%1' %2:1")
                     .arg(barra->tabText(barra->currentIndex()))
                     .arg(razao, 0, 'f', 1);
    }
    return r;
}

// Every check of the arrangement.
inline QStringList confereArranjo(const QWidget& janela)
{
    QStringList r;
    r << caixasEsmagadas(janela);
    r << controlesAchatados(janela);
    r << irmaosSobrepostos(janela);
    r << semNomeAcessivel(janela);
    r << abasIlegiveis(const_cast<QWidget&>(janela));
    return r;
}

}  // namespace uitest
