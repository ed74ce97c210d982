/*
 * Parses XML into a libxml2 tree and reads it through small views. Document::parse decides what is
 * accepted, root gives the first view, and firstChild and nextSibling are the steps on which
 * children and both child lookups are built. Each non-null view shares ownership of the tree, so
 * it can outlive its Document. Null views answer with empty values or further null views, which
 * lets lookups be chained and checked once at the end.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace xml {

namespace {
namespace WS_UNIDADE {

// Copies the text, so a caller that owns the libxml2 string still has to free it.
QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// libxml2 keeps the prefix apart from the name, so ns1:item matches "item".
bool sameName(const xmlNode* node, const QByteArray& localName)
{
    return node->type == XML_ELEMENT_NODE && node->name &&
           qstrcmp(reinterpret_cast<const char*>(node->name), localName.constData()) == 0;
}

// An element without a namespace counts as having the URI "", so an empty argument matches just
// those elements.
bool inNamespace(const xmlNode* node, const QByteArray& uri)
{
    const char* href = node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
    return qstrcmp(href, uri.constData()) == 0;
}

// The given node itself may be the answer, so to move on callers must pass node->next; passing the
// current element would return it again.
xmlNode* nextElement(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

}  // namespace WS_UNIDADE
}  // namespace

QString Element::localName() const
{
    return node_ ? WS_UNIDADE::fromXml(node_->name) : QString();
}

QString Element::namespaceUri() const
{
    return node_ && node_->ns ? WS_UNIDADE::fromXml(node_->ns->href) : QString();
}

QString Element::text() const
{
    if (!node_)
        return {};
    // libxml2 allocates this string for the caller: it is copied into the QString and then
    // released with xmlFree.
    xmlChar* content = xmlNodeGetContent(node_);
    const QString text = WS_UNIDADE::fromXml(content);
    xmlFree(content);
    return text;
}

// Without a namespace, only attributes that have none are considered: asking for "type" does not
// return xsi:type. An attribute that is present but empty reads the same as a missing one;
// hasAttribute tells them apart.
QString Element::attribute(const QString& name, const QString& namespaceUri) const
{
    if (!node_)
        return {};
    // Named variables keep the UTF-8 bytes alive while libxml2 reads the pointers.
    const QByteArray n = name.toUtf8(), u = namespaceUri.toUtf8();
    xmlChar* value = namespaceUri.isEmpty()
                         ? xmlGetNoNsProp(node_, reinterpret_cast<const xmlChar*>(n.constData()))
                         : xmlGetNsProp(node_, reinterpret_cast<const xmlChar*>(n.constData()),
                                        reinterpret_cast<const xmlChar*>(u.constData()));
    const QString text = WS_UNIDADE::fromXml(value);
    xmlFree(value);
    return text;
}

bool Element::hasAttribute(const QString& name, const QString& namespaceUri) const
{
    if (!node_)
        return false;
    const QByteArray n = name.toUtf8(), u = namespaceUri.toUtf8();
    // A null namespace restricts the search to attributes without one, which matches the rule in
    // attribute().
    return xmlHasNsProp(node_, reinterpret_cast<const xmlChar*>(n.constData()),
                        namespaceUri.isEmpty() ? nullptr : reinterpret_cast<const xmlChar*>(u.constData())) !=
           nullptr;
}

std::vector<Element> Element::children() const
{
    std::vector<Element> list;
    for (Element e = firstChild(); e; e = e.nextSibling())
        list.push_back(e);
    return list;
}

Element Element::child(const QString& localName) const
{
    const QByteArray n = localName.toUtf8();
    for (Element e = firstChild(); e; e = e.nextSibling())
        if (WS_UNIDADE::sameName(e.node_, n))
            return e;
    return {};
}

// An empty URI here means "no namespace", unlike the overload above, which accepts whichever
// namespace the element has.
Element Element::child(const QString& localName, const QString& namespaceUri) const
{
    const QByteArray n = localName.toUtf8(), u = namespaceUri.toUtf8();
    for (Element e = firstChild(); e; e = e.nextSibling())
        if (WS_UNIDADE::sameName(e.node_, n) && WS_UNIDADE::inNamespace(e.node_, u))
            return e;
    return {};
}

Element Element::firstChild() const
{
    if (!node_)
        return {};
    xmlNode* first = WS_UNIDADE::nextElement(node_->children);
    return first ? Element(doc_, first) : Element();
}

// Starts from the node after this one, since nextElement may return its own argument.
Element Element::nextSibling() const
{
    if (!node_)
        return {};
    xmlNode* next = WS_UNIDADE::nextElement(node_->next);
    return next ? Element(doc_, next) : Element();
}

Document Document::parse(const QByteArray& text)
{
    // NOCDATA turns CDATA sections into ordinary text. NOERROR and NOWARNING stop libxml2 from
    // printing; the reason for a failure is still kept in the context.
    const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        throw XmlError(QStringLiteral("O XML recebido não é válido."));
    xmlDocPtr parsed = xmlCtxtReadMemory(context, text.constData(), int(text.size()), nullptr, nullptr, options);
    QString reason;
    if (!parsed) {
        // The error belongs to the context, so its message is copied before the context is freed.
        const xmlError* error = xmlCtxtGetLastError(context);
        if (error && error->message)
            reason = QString::fromUtf8(error->message).trimmed();
    }
    xmlFreeParserCtxt(context);
    if (!parsed)
        throw XmlError(reason.isEmpty() ? QStringLiteral("O XML recebido não é válido.")
                                        : QStringLiteral("O XML recebido não é válido: %1").arg(reason));
    // Ownership is taken before the checks below, so that their throws release the tree.
    Document document;
    document.doc_ = std::shared_ptr<_xmlDoc>(parsed, xmlFreeDoc);
    // A DOCTYPE leaves an internal subset on the tree even when it declares nothing, so its mere
    // presence is refused.
    if (parsed->intSubset || parsed->extSubset)
        throw XmlError(QStringLiteral("O XML recebido não é válido: declarações DTD não são aceitas."));
    if (!xmlDocGetRootElement(parsed))
        throw XmlError(QStringLiteral("O XML recebido não é válido."));
    return document;
}

// The view gets its own share of the tree; a default-constructed Document gives a null view.
Element Document::root() const
{
    return doc_ ? Element(doc_, xmlDocGetRootElement(doc_.get())) : Element();
}

}  // namespace xml
