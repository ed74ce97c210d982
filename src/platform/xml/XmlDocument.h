// A parsed XML document and read-only views of its elements (libxml2). The parser never
// reaches the network and refuses documents with a DTD, so no entity of the sender's
// choosing is expanded.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

class Element {
public:
    Element() = default;

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return !isNull(); }

    QString localName() const;
    QString namespaceUri() const;   // empty when the element has none
    // The text of the element and of everything inside it, entities resolved.
    QString text() const;
    // An attribute without namespace (or in the given one); empty when absent.
    QString attribute(const QString& name, const QString& namespaceUri = {}) const;
    bool hasAttribute(const QString& name, const QString& namespaceUri = {}) const;

    // Child elements in document order (text and comments skipped).
    std::vector<Element> children() const;
    // The first child element with that local name (in any namespace, or in the given
    // one); null when there is none.
    Element child(const QString& localName) const;
    Element child(const QString& localName, const QString& namespaceUri) const;
    Element firstChild() const;
    Element nextSibling() const;

private:
    friend class Document;
    Element(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<_xmlDoc> doc_;   // keeps the tree alive as long as a view exists
    _xmlNode* node_ = nullptr;
};

class Document {
public:
    // Raises XmlError "O XML recebido não é válido." (with the parser's reason) on text
    // that is not well-formed, or that carries a DTD.
    static Document parse(const QByteArray& text);

    Element root() const;

private:
    std::shared_ptr<_xmlDoc> doc_;
};

}  // namespace xml
