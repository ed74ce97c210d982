/*
 * Maps prescription values to picture numbers and draws those pictures in list cells. The number
 * is an index into the list from IconesPrescricao, and -1 means no picture. The delegate asks its
 * rule for the number on each paint, then either draws the picture or falls back to the standard
 * text.
 */
#include "data/xImagensPrescricao.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "platform/ui/StandardIcons.h"

QList<QIcon> IconesPrescricao()
{
    // The style's shared icons, which go with the application: pictures outliving it break
    // the program's exit.
    const QStyle* s = QApplication::style();
    // The position here is the number the rules below return, so inserting or reordering entries
    // changes the picture of every later number.
    return QList<QIcon>{
        ui::standardIcon(s, QStyle::SP_DialogNoButton),         // 0 not given
        ui::standardIcon(s, QStyle::SP_BrowserReload),          // 1 scheduled
        ui::standardIcon(s, QStyle::SP_DialogApplyButton),      // 2 given
        ui::standardIcon(s, QStyle::SP_DialogCancelButton),     // 3 circled
        ui::standardIcon(s, QStyle::SP_MessageBoxCritical),     // 4 allergy
        ui::standardIcon(s, QStyle::SP_MessageBoxWarning),      // 5 high alert
        ui::standardIcon(s, QStyle::SP_MessageBoxInformation),  // 6 as needed / printed
        ui::standardIcon(s, QStyle::SP_DirHomeIcon),            // 7 for home
    };
}

int IconeCelulaPrescricao(const QString& coluna, const QString& valor)
{
    const QString c = coluna.toUpper();
    const QString v = valor.trimmed();
    if (c == QLatin1String("SENECESSARIO") || c == QLatin1String("IMPRESSO"))
        return v == QLatin1String("S") ? 6 : -1;
    if (c == QLatin1String("PARACASA"))
        return v == QLatin1String("S") ? 7 : -1;
    if (c == QLatin1String("ESTADO"))
        return v == QLatin1String("A") ? 4 : v == QLatin1String("V") ? 5 : -1;
    bool ok = false;
    // "OK7" gives slot 7. "OK13" is out of range and "OKX" fails the conversion, so both end at
    // -1.
    const int slot = c.startsWith(QLatin1String("OK")) ? c.mid(2).toInt(&ok) : 0;
    // The position in "NHSC" is the picture number: "H" gives 1, an unlisted letter -1. The length
    // test matters because an empty value would be found at 0 and "HS" at 1.
    if (ok && slot >= 1 && slot <= 12 && v.size() == 1)
        return int(QStringLiteral("NHSC").indexOf(v));
    return -1;
}

int IconeImpressoEvolucao(const QString& valor)
{
    return valor.trimmed() == QLatin1String("S") ? 6 : 0;
}

bool ColunaComIconePrescricao(const QString& coluna)
{
    // Tries each letter the rule above knows, so a new letter there must be added here too, or a
    // column that uses only that letter would count as text.
    for (const char* v : {"S", "A", "V", "N", "H", "C"})
        if (IconeCelulaPrescricao(coluna, QString::fromLatin1(v)) >= 0)
            return true;
    return false;
}

// The lambda copies the column name, so the caller's string need not outlive the delegate.
TIconesPrescricaoDelegate::TIconesPrescricaoDelegate(const QString& coluna, QObject* parent)
    : TIconesPrescricaoDelegate([coluna](const QString& valor) { return IconeCelulaPrescricao(coluna, valor); }, parent)
{
}

TIconesPrescricaoDelegate::TIconesPrescricaoDelegate(std::function<int(const QString& valor)> icone, QObject* parent)
    : QStyledItemDelegate(parent), icone_(std::move(icone)), icones_(IconesPrescricao())
{
}

void TIconesPrescricaoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const int icone = icone_(index.data(Qt::DisplayRole).toString());
    if (icone < 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // With text and icon cleared, the style draws only the cell's background and state, and the
    // picture then goes on top.
    o.text.clear();
    o.icon = QIcon();
    const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    const QRect r = option.rect;
    // value() gives an empty icon for a number past the list's end, so such a cell shows only its
    // background.
    painter->drawPixmap(r, icones_.value(icone).pixmap(r.size()));
}
