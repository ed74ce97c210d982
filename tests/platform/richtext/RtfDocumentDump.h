// A document written out whole as text: every block with its formats and list, every
// fragment with its format, every frame and table cell, the pictures it holds and its
// HTML. Two documents with the same dump are the same to every reader of the document.
//
// Qt numbers its objects (lists, frames, tables) in the order they were made, counting
// those made and dropped again while the document was built; the dump numbers them in the
// order they first appear in it, lists and frames and the object index in formats alike,
// which is all a reader of the document can tell of them.
#pragma once

#include <QCryptographicHash>
#include <QDebug>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <map>

namespace rtftest {

// The number of each object of a document, in the order the dump meets them.
class DumpObjectNumbers {
public:
    // Numbers are handed out on the first call for each index, so the order of the calls decides
    // them: 7, 3, 7 gives 0, 1, 0. A dump must therefore use one instance from start to end and
    // walk the document in a fixed order.
    int operator()(int objectIndex)
    {
        // A negative index stands for no object; it passes through unchanged and uses up no
        // number.
        if (objectIndex < 0)
            return objectIndex;
        // The size is taken before the insertion, so a new index gets the count of those already
        // known. For a known index try_emplace changes nothing and returns the entry it has.
        return numbers_.try_emplace(objectIndex, int(numbers_.size())).first->second;
    }

private:
    std::map<int, int> numbers_;
};

// Picks the form by the exact type held in the variant. Lists call back into this function for
// each item, so nested values come out in the same form as single ones.
inline QString dumpValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QList<QVariant>>()) {
        QStringList items;
        for (const QVariant& item : value.toList())
            items << dumpValue(item);
        return u'[' + items.join(u", ") + u']';
    }
    // The delimiter is written as its character code, so one that is not set shows as 0. A
    // delimiter tab at 96 that stops at a comma gives "Tab(96 3 44)".
    if (value.metaType() == QMetaType::fromType<QTextOption::Tab>()) {
        const auto tab = value.value<QTextOption::Tab>();
        return QStringLiteral("Tab(%1 %2 %3)").arg(tab.position).arg(int(tab.type)).arg(tab.delimiter.unicode());
    }
    // The raw value is the number as stored, not worked out against a width: 50 percent gives
    // "Length(2 50)".
    if (value.metaType() == QMetaType::fromType<QTextLength>()) {
        const auto length = value.value<QTextLength>();
        return QStringLiteral("Length(%1 %2)").arg(int(length.type())).arg(length.rawValue());
    }
    if (value.metaType() == QMetaType::fromType<QList<QTextLength>>()) {
        QStringList items;
        for (const QTextLength& length : value.value<QList<QTextLength>>())
            items << dumpValue(QVariant::fromValue(length));
        return u'[' + items.join(u", ") + u']';
    }
    // Hex keeps bytes that are no text readable and distinct: the bytes 00 and FF give
    // "bytes(00ff)".
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return QStringLiteral("bytes(%1)").arg(QString::fromLatin1(value.toByteArray().toHex()));
    QString text;
    // The temporary QDebug writes into the string and is gone at the end of this statement, so the
    // text is complete before it is returned.
    QDebug(&text).nospace() << value;
    return text;
}

inline QString dumpFormat(const QTextFormat& format, DumpObjectNumbers& objects)
{
    QStringList properties{QStringLiteral("type=%1").arg(format.type())};
    // The map is sorted by property key, so the order in which the properties were set does not
    // show. The local copy also keeps both iterators of the loop on the same map.
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // Only the object index is renumbered; left as it is, two equal documents built in
        // different ways would differ here.
        const QVariant value = it.key() == QTextFormat::ObjectIndex ? QVariant(objects(it.value().toInt())) : it.value();
        properties << QStringLiteral("%1=%2").arg(it.key(), 0, 16).arg(dumpValue(value));
    }
    return u'{' + properties.join(u"; ") + u'}';
}

inline QString dumpText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'\\')
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

// Writes the frame before its children, depth first, which also fixes the order in which new
// frames get their numbers. The depth serves only the indent.
inline void dumpFrame(const QTextFrame* frame, int depth, QStringList& lines, DumpObjectNumbers& objects)
{
    const QString indent(depth * 2, u' ');
    lines << indent
                 + QStringLiteral("frame %1 [%2, %3] %4")
                       .arg(objects(frame->objectIndex()))
                       .arg(frame->firstPosition())
                       .arg(frame->lastPosition())
                       .arg(dumpFormat(frame->format(), objects));
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        lines << indent + QStringLiteral(" table %1x%2").arg(table->rows()).arg(table->columns());
        // Walks every grid position, so a merged cell appears once for each position it covers. A
        // cell over the first two columns gives "cell 0,0 at 0,0 span 1x2" and "cell 0,1 at 0,0
        // span 1x2".
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                lines << indent
                             + QStringLiteral(" cell %1,%2 at %3,%4 span %5x%6 [%7, %8] %9")
                                   .arg(r)
                                   .arg(c)
                                   .arg(cell.row())
                                   .arg(cell.column())
                                   .arg(cell.rowSpan())
                                   .arg(cell.columnSpan())
                                   .arg(cell.firstPosition())
                                   .arg(cell.lastPosition())
                                   .arg(dumpFormat(cell.format(), objects));
            }
    }
    for (const QTextFrame* child : frame->childFrames())
        dumpFrame(child, depth + 1, lines, objects);
}

// Blocks come first and frames after, with one set of numbers for both. The block walk is flat and
// includes the text inside tables, so the frame part needs only positions.
inline QString dumpDocument(const QTextDocument& doc)
{
    DumpObjectNumbers objects;
    QStringList lines;
    lines << QStringLiteral("blocks %1 characters %2").arg(doc.blockCount()).arg(doc.characterCount());
    lines << QStringLiteral("default font %1").arg(doc.defaultFont().toString());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString list = QStringLiteral("-");
        if (const QTextList* l = b.textList())
            list = QStringLiteral("%1 item %2 of %3 %4")
                       .arg(objects(l->objectIndex()))
                       .arg(l->itemNumber(b))
                       .arg(l->count())
                       .arg(dumpFormat(l->format(), objects));
        lines << QStringLiteral("block %1 at %2 length %3 list %4")
                     .arg(b.blockNumber())
                     .arg(b.position())
                     .arg(b.length())
                     .arg(list);
        lines << QStringLiteral(" block format %1").arg(dumpFormat(b.blockFormat(), objects));
        // An empty block has no fragments, so this line alone shows its character format.
        lines << QStringLiteral(" char format %1").arg(dumpFormat(b.charFormat(), objects));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            lines << QStringLiteral(" fragment at %1 length %2 \"%3\" %4")
                         .arg(f.position())
                         .arg(f.length())
                         .arg(dumpText(f.text()))
                         .arg(dumpFormat(f.charFormat(), objects));
            if (f.charFormat().isImageFormat()) {
                const QString name = f.charFormat().toImageFormat().name();
                // If no image is found under the name, the result is a null image: the line then
                // shows 0x0 and the digest of no bytes.
                const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
                lines << QStringLiteral("  image %1 %2x%3 format %4 %5")
                             .arg(name)
                             .arg(image.width())
                             .arg(image.height())
                             .arg(int(image.format()))
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(pixels, QCryptographicHash::Sha256).toHex()));
            }
        }
    }
    dumpFrame(doc.rootFrame(), 0, lines, objects);
    lines << QStringLiteral("html") << doc.toHtml();
    return lines.join(u'\n');
}

}  // namespace rtftest
