/*
 * Answers questions about rendered items and pages by looking inside the item variant, and joins
 * documents. The lookups scan items in print order and return pointers into the page, which hold
 * only while its item list is unchanged.
 */
#include "platform/report/Document.h"

namespace report {

QRectF boundsOf(const Item& item)
{
    return std::visit(
        [](const auto& i) -> QRectF {
            using T = std::decay_t<decltype(i)>;
            // A line may run right to left or upwards, so its box is normalized; a horizontal line
            // gets zero height.
            if constexpr (std::is_same_v<T, LineItem>)
                return QRectF(i.from, i.to).normalized();
            else
                return i.box;
        },
        item);
}

const QString& nameOf(const Item& item)
{
    // The explicit reference return type avoids returning a copy that would dangle; the result
    // lives as long as the item.
    return std::visit([](const auto& i) -> const QString& { return i.name; }, item);
}

QStringList Page::texts() const
{
    QStringList out;
    for (const Item& item : items) {
        if (auto* t = std::get_if<TextItem>(&item))
            out << t->text;
        else if (auto* r = std::get_if<RichTextItem>(&item))
            out << r->text;
        else if (auto* b = std::get_if<BarcodeItem>(&item))
            out << b->text;
    }
    return out;
}

bool Page::contains(const QString& text) const
{
    // The match must lie within a single text; words split over two items are not found.
    for (const QString& t : texts())
        if (t.contains(text))
            return true;
    return false;
}

std::vector<const Item*> Page::itemsNamed(const QString& name) const
{
    std::vector<const Item*> out;
    for (const Item& item : items)
        if (nameOf(item) == name)
            out.push_back(&item);
    return out;
}

const TextItem* Page::findText(const QString& text) const
{
    for (const Item& item : items)
        if (auto* t = std::get_if<TextItem>(&item); t && t->text.contains(text))
            return t;
    return nullptr;
}

QStringList Document::texts() const
{
    QStringList out;
    for (const Page& p : pages)
        out << p.texts();
    return out;
}

void Document::append(const Document& other)
{
    // Only pages are copied; title, copies and duplex stay as they were.
    pages.insert(pages.end(), other.pages.begin(), other.pages.end());
}

}  // namespace report
