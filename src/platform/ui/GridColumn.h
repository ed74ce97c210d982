// One column of a data grid: the field it shows and how. A grid without columns of its
// own shows every visible field of its dataset with the field's label and width.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

namespace db {
class Field;
}

namespace ui {

class GridColumn {
public:
    GridColumn() = default;
    explicit GridColumn(QString fieldName, QString title = {}, int width = 0)
        : fieldName(std::move(fieldName)), title(std::move(title)), width(width)
    {
    }
    virtual ~GridColumn() = default;

    QString fieldName;
    QString title;          // empty: the field's display label
    int width = 0;          // pixels; 0: from the field's display width
    bool readOnly = false;
    bool visible = true;
    Qt::Alignment alignment = {};   // none: the field's
    QStringList pickList;   // the cell editor offers these texts
    bool ellipsis = false;  // a "..." button at the cell's right edge (the grid's onEllipsis)
    // The title cell's own look; invalid colours: the grid's title colour, or the style's.
    QColor titleColor;
    QColor titleFontColor;
    bool titleBold = false;

    QString titleFor(const db::Field* field) const;

    // The caption of a column that has neither a title of its own nor a field label, by
    // the column's name: the program installs its list of captions, so that no grid shows
    // a column's name as its title. Unassigned or empty: the name.
    static std::function<QString(const QString& column)>& defaultTitle();
    Qt::Alignment alignmentFor(const db::Field* field) const;
};

}  // namespace ui
