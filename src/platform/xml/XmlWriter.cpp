#include "platform/xml/XmlWriter.h"

#include "platform/xml/XmlError.h"

#include <libxml/xmlwriter.h>

namespace xml {

namespace {
namespace WS_UNIDADE {

const xmlChar* chars(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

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
    for (const char32_t c : value.toUcs4())
        if (!WS_UNIDADE::allowedInXml(c))
            throw XmlError(QStringLiteral("O texto contém um caractere que não pode ser enviado em XML (código %1).")
                               .arg(quint32(c)));
}

struct Writer::Impl {
    xmlBufferPtr buffer = nullptr;
    xmlTextWriterPtr writer = nullptr;
    bool finished = false;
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

Writer::~Writer()
{
    if (d->writer)
        xmlFreeTextWriter(d->writer);
    if (d->buffer)
        xmlBufferFree(d->buffer);
}

void Writer::startElement(const QString& name)
{
    checkXmlText(name);
    WS_UNIDADE::check(xmlTextWriterStartElement(d->writer, WS_UNIDADE::chars(name.toUtf8())));
}

void Writer::startElement(const QString& prefix, const QString& name, const QString& namespaceUri)
{
    using namespace WS_UNIDADE;
    checkXmlText(prefix + name + namespaceUri);
    const QByteArray p = prefix.toUtf8(), n = name.toUtf8(), u = namespaceUri.toUtf8();
    check(xmlTextWriterStartElementNS(d->writer, prefix.isEmpty() ? nullptr : chars(p), chars(n),
                                      namespaceUri.isEmpty() ? nullptr : chars(u)));
}

void Writer::declareNamespace(const QString& prefix, const QString& namespaceUri)
{
    attribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, namespaceUri);
}

void Writer::attribute(const QString& name, const QString& value)
{
    using namespace WS_UNIDADE;
    checkXmlText(name + value);
    check(xmlTextWriterWriteAttribute(d->writer, chars(name.toUtf8()), chars(value.toUtf8())));
}

void Writer::text(const QString& value)
{
    using namespace WS_UNIDADE;
    checkXmlText(value);
    check(xmlTextWriterWriteString(d->writer, chars(value.toUtf8())));
}

void Writer::endElement()
{
    WS_UNIDADE::check(xmlTextWriterEndElement(d->writer));
}

void Writer::textElement(const QString& name, const QString& value)
{
    startElement(name);
    text(value);
    endElement();
}

QByteArray Writer::finish()
{
    if (!d->finished) {
        WS_UNIDADE::check(xmlTextWriterEndDocument(d->writer));
        xmlTextWriterFlush(d->writer);
        d->finished = true;
    }
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer));
}

}  // namespace xml
