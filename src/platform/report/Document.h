// What a report renders to: pages of positioned items, in millimetres from the page's
// top-left corner. The preview, the printer and the PDF writer draw it; tests read it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

#include "platform/report/PageSetup.h"

class QTextDocument;

namespace report {

enum class Symbology { Code128, Code128B, Code128A, Ean13, Code39, Interleaved2of5, QrCode };

// One line of text in its box; drawn on the box's first line, aligned in its width.
struct TextItem {
    QRectF box;
    QString text;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString name;   // the control that printed it
};

struct LineItem {
    QPointF from;
    QPointF to;
    qreal width = 0.2;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    QString name;
};

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse };

// A closed shape; no pen when penWidth is 0, no fill when brush is invalid.
struct ShapeItem {
    QRectF box;
    ShapeKind kind = ShapeKind::Rectangle;
    qreal penWidth = 0.2;
    QColor penColor = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brush;
    qreal radius = 0;   // rounded rectangle
    QString name;
};

// The part `source` (in image pixels) of an image drawn into `box`.
struct PictureItem {
    QRectF box;
    QImage image;
    QRectF source;
    QString name;
};

// A bar code or QR code: its symbol text and its dark modules, relative to the box.
struct BarcodeItem {
    QRectF box;
    Symbology symbology = Symbology::Code128;
    QString text;
    std::vector<QRectF> bars;
    QColor color = Qt::black;
    QString error;   // why the text could not be encoded (no bars then)
    QString name;
};

// A slice of a laid-out rich text: the document's part from `sourceTop` (mm) drawn in
// `box`. `text` is the plain text of the lines in the slice.
struct RichTextItem {
    QRectF box;
    std::shared_ptr<const QTextDocument> document;
    qreal sourceTop = 0;
    qreal docUnitsPerMm = 1;   // the document's layout resolution
    QString text;
    QString name;
};

using Item = std::variant<TextItem, LineItem, ShapeItem, PictureItem, BarcodeItem, RichTextItem>;

QRectF boundsOf(const Item& item);
const QString& nameOf(const Item& item);

struct Page {
    QSizeF size;                    // millimetres, as the page stands
    Orientation orientation = Orientation::Portrait;
    std::vector<Item> items;

    // Texts in print order: text lines, rich-text slices and bar-code texts.
    QStringList texts() const;
    QString text() const { return texts().join(u'\n'); }
    bool contains(const QString& text) const;   // some text holds it

    template <class T>
    std::vector<const T*> itemsOf() const
    {
        std::vector<const T*> out;
        for (const Item& item : items)
            if (auto* p = std::get_if<T>(&item))
                out.push_back(p);
        return out;
    }
    // Items printed by the control of that name.
    std::vector<const Item*> itemsNamed(const QString& name) const;
    // The first text line holding `text`, or null.
    const TextItem* findText(const QString& text) const;
};

struct Document {
    std::vector<Page> pages;
    QString title;
    int copies = 1;
    bool duplex = false;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    const Page& page(int index) const { return pages.at(index); }
    QStringList texts() const;
    void append(const Document& other);
};

}  // namespace report
