// Writes one XML document through libxml2 (UTF-8 unless the options name another
// encoding): elements with or without a namespace, attributes and text, every value
// escaped. A character that XML 1.0 cannot carry
// (control characters other than tab and line breaks) raises XmlError instead of being
// dropped or written as a reference no reader accepts.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace xml {

// How a document is laid out for a reader that expects one form of file.
struct WriterOptions {
    // Declared in the document and used for its bytes; a character the encoding lacks is
    // written as a character reference.
    QString encoding = QStringLiteral("UTF-8");
    // The declaration ends in " ?>" instead of "?>".
    bool blankBeforeDeclarationEnd = false;
    // When set, every element starts a line, a closing tag after children has its own
    // line, and each line (the last too) ends with these bytes; no indentation.
    QByteArray lineEnd;
};

class Writer {
public:
    // Starts the document with its declaration (version 1.0, encoding UTF-8).
    Writer();
    explicit Writer(const WriterOptions& options);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Opens an element. With a namespace the element is written as prefix:name and the
    // prefix is declared on it; an empty prefix makes it the default namespace there.
    void startElement(const QString& name);
    void startElement(const QString& prefix, const QString& name, const QString& namespaceUri);
    // A further namespace declaration on the element just opened.
    void declareNamespace(const QString& prefix, const QString& namespaceUri);
    void attribute(const QString& name, const QString& value);
    void text(const QString& value);
    void endElement();
    // <name>value</name>, without namespace.
    void textElement(const QString& name, const QString& value);

    // Closes what is still open and returns the document.
    QByteArray finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Raises XmlError when the text holds a character XML 1.0 does not allow.
void checkXmlText(const QString& value);

}  // namespace xml
