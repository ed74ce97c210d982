/*
 * Streams XML through a libxml2 text writer into a memory buffer, checking names and values for
 * forbidden characters before they are written. The default constructor gives compact UTF-8. The
 * one with options writes its own declaration, can convert to another encoding and, when a line
 * end is set, puts elements on separate lines by way of beforeStart and beforeEnd. Elements must
 * nest, attributes must follow their startElement before any content, and finish completes the
 * output and returns it.
 */
#include "platform/xml/XmlWriter.h"

#include "platform/xml/XmlError.h"

#include <libxml/encoding.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlwriter.h>

#include <vector>

namespace xml {

namespace {
namespace WS_UNIDADE {

// The pointer lasts as long as the byte array. A temporary such as name.toUtf8() lives to the end
// of the full expression, which covers the call it is passed to.
const xmlChar* chars(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// The writer functions return a byte count or a negative error, so zero is a success.
void check(int result)
{
    if (result < 0)
        throw XmlError(QStringLiteral("Não foi possível escrever o documento XML."));
}

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace WS_UNIDADE
}  // namespace

void checkXmlText(const QString& value)
{
    // Whole code points are checked because a character above 0xFFFF is stored as two surrogates,
    // each refused on its own: D83D DE00 becomes 1F600, which is allowed. The message gives the
    // code in decimal, so 0x0B shows as 11.
    for (const char32_t c : value.toUcs4())
        if (!WS_UNIDADE::allowedInXml(c))
            throw XmlError(QStringLiteral("O texto contém um caractere que não pode ser enviado em XML (código %1).")
                               .arg(quint32(c)));
}

struct Writer::Impl {
    xmlBufferPtr buffer = nullptr;
    xmlTextWriterPtr writer = nullptr;
    bool finished = false;
    // When this is not empty the writer is in line mode; when empty, beforeStart and beforeEnd do
    // nothing.
    QByteArray lineEnd;
    bool ownAttributes = false;      // attribute values escaped here, the rest left to the encoder
    bool lineStarted = false;        // something was written on the current line
    std::vector<bool> withChildren;  // per open element, in line mode

    // The bytes go out unescaped, so they must already be valid markup, in UTF-8 even when the
    // output is converted.
    void raw(const QByteArray& bytes)
    {
        WS_UNIDADE::check(xmlTextWriterWriteRaw(writer, WS_UNIDADE::chars(bytes)));
    }
    // Must run before the start tag is written. For a holding b with text x, the parent is marked,
    // a line end goes out and b starts; b ends on its own line, then a's end tag takes a new one:
    // <a>, <b>x</b>, </a>.
    void beforeStart()
    {
        if (lineEnd.isEmpty())
            return;
        if (!withChildren.empty())
            withChildren.back() = true;
        // False only for the first element, because the declaration has already ended its line.
        // The raw write also makes libxml2 finish the parent's open start tag, so the line end
        // falls after its ">".
        if (lineStarted)
            raw(lineEnd);
        withChildren.push_back(false);
        lineStarted = true;
    }
    // An element that had no child elements gets no line end, which keeps <b>x</b> together and
    // adds no white space to its text.
    void beforeEnd()
    {
        if (lineEnd.isEmpty() || withChildren.empty())
            return;
        if (withChildren.back())
            raw(lineEnd);
        withChildren.pop_back();
    }
};

Writer::Writer() : d(std::make_unique<Impl>())
{
    using namespace WS_UNIDADE;
    d->buffer = xmlBufferCreate();
    d->writer = d->buffer ? xmlNewTextWriterMemory(d->buffer, 0) : nullptr;
    if (!d->writer)
        throw XmlError(QStringLiteral("Não foi possível escrever o documento XML."));
    check(xmlTextWriterStartDocument(d->writer, "1.0", "utf-8", nullptr));
}

Writer::Writer(const WriterOptions& options) : d(std::make_unique<Impl>())
{
    using namespace WS_UNIDADE;
    const QByteArray encoding = options.encoding.toLatin1();
    d->buffer = xmlBufferCreate();
    xmlCharEncodingHandlerPtr encoder = nullptr;
    // UTF-8 needs no encoder, as that is what the writer is fed; the name is compared without
    // regard to case.
    if (encoding.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        encoder = xmlFindCharEncodingHandler(encoding.constData());
        if (!encoder)
            throw XmlError(QStringLiteral("Codificação de XML desconhecida: %1").arg(options.encoding));
    }
    // The output buffer passes to the writer, which frees it, while the memory buffer stays with
    // Impl.
    xmlOutputBufferPtr out = d->buffer ? xmlOutputBufferCreateBuffer(d->buffer, encoder) : nullptr;
    d->writer = out ? xmlNewTextWriter(out) : nullptr;
    if (!d->writer)
        throw XmlError(QStringLiteral("Não foi possível escrever o documento XML."));
    // Set before the declaration is written, which ends with it.
    d->lineEnd = options.lineEnd;
    // libxml2 writes every non-ASCII character of an attribute as a reference when it has
    // no document tree; a reader of a Latin-1 file expects the letters themselves.
    d->ownAttributes = encoder != nullptr;
    // libxml2 writes its own declaration with "?>" and a bare line feed: this one follows
    // the options and takes the line end of the document.
    d->raw("<?xml version=\"1.0\" encoding=\"" + encoding + "\"" + (options.blankBeforeDeclarationEnd ? " ?>" : "?>") +
           (d->lineEnd.isEmpty() ? QByteArray("\n") : d->lineEnd));
}

Writer::~Writer()
{
    // The writer goes first: freeing it flushes what is pending into the memory buffer, which must
    // still exist.
    if (d->writer)
        xmlFreeTextWriter(d->writer);
    if (d->buffer)
        xmlBufferFree(d->buffer);
}

void Writer::startElement(const QString& name)
{
    // Checked before beforeStart, so a refused name leaves neither a stray line end nor an extra
    // entry in withChildren.
    checkXmlText(name);
    d->beforeStart();
    WS_UNIDADE::check(xmlTextWriterStartElement(d->writer, WS_UNIDADE::chars(name.toUtf8())));
}

void Writer::startElement(const QString& prefix, const QString& name, const QString& namespaceUri)
{
    using namespace WS_UNIDADE;
    checkXmlText(prefix + name + namespaceUri);
    const QByteArray p = prefix.toUtf8(), n = name.toUtf8(), u = namespaceUri.toUtf8();
    d->beforeStart();
    // With a prefix but no URI the prefix is written without a declaration, so an enclosing
    // element must have bound it.
    check(xmlTextWriterStartElementNS(d->writer, prefix.isEmpty() ? nullptr : chars(p), chars(n),
                                      namespaceUri.isEmpty() ? nullptr : chars(u)));
}

// Written as an ordinary attribute, so the start tag must still be open. Prefix "xsd" gives
// xmlns:xsd; an empty one gives xmlns, the default namespace.
void Writer::declareNamespace(const QString& prefix, const QString& namespaceUri)
{
    attribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, namespaceUri);
}

void Writer::attribute(const QString& name, const QString& value)
{
    using namespace WS_UNIDADE;
    checkXmlText(name + value);
    if (!d->ownAttributes) {
        check(xmlTextWriterWriteAttribute(d->writer, chars(name.toUtf8()), chars(value.toUtf8())));
        return;
    }
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        // Line breaks and tabs become references because an XML reader turns literal ones in an
        // attribute value into spaces.
        case '\r': escaped += QLatin1String("&#13;"); break;
        case '\n': escaped += QLatin1String("&#10;"); break;
        case '\t': escaped += QLatin1String("&#9;"); break;
        default: escaped += c;
        }
    }
    check(xmlTextWriterStartAttribute(d->writer, chars(name.toUtf8())));
    // Written raw since the value is already escaped: xmlTextWriterWriteAttribute would turn &amp;
    // into &amp;amp;.
    d->raw(escaped.toUtf8());
    check(xmlTextWriterEndAttribute(d->writer));
}

// libxml2 does the escaping here. Text does not mark the element as having children, so its end
// tag stays on the same line.
void Writer::text(const QString& value)
{
    using namespace WS_UNIDADE;
    checkXmlText(value);
    check(xmlTextWriterWriteString(d->writer, chars(value.toUtf8())));
}

void Writer::endElement()
{
    // Comes before the end tag, so that the tag lands on the new line.
    d->beforeEnd();
    WS_UNIDADE::check(xmlTextWriterEndElement(d->writer));
}

void Writer::textElement(const QString& name, const QString& value)
{
    startElement(name);
    text(value);
    endElement();
}

// Only the first call completes the document; later ones return the same bytes again. The result
// is a copy that outlives the Writer.
QByteArray Writer::finish()
{
    if (!d->finished && !d->lineEnd.isEmpty()) {
        // Open elements are closed through endElement, so each gets its line end; each call pops
        // one entry, which ends the loop. xmlTextWriterEndDocument is not used here, as it would
        // add a bare line feed of its own.
        while (!d->withChildren.empty())
            endElement();
        if (d->lineStarted)
            d->raw(d->lineEnd);
        // Without the flush, bytes still held in the output buffer would be missing from the
        // result.
        WS_UNIDADE::check(xmlTextWriterFlush(d->writer));
        d->finished = true;
    }
    if (!d->finished) {
        WS_UNIDADE::check(xmlTextWriterEndDocument(d->writer));
        xmlTextWriterFlush(d->writer);
        d->finished = true;
    }
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer));
}

}  // namespace xml
