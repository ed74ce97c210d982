/*
 * Validates XML against an XSD by handing a parsed tree, or one element of it, to libxml2.
 * Complaints from the parser and from the validator go through one callback into one vector, which
 * becomes the result; a schema that cannot be used or a missing inner element is thrown instead.
 * Compiled schemas sit in a process-wide cache behind a mutex. The libxml2 hooks are swapped for
 * the length of a scope, first while compiling and then again while validating.
 */
#include "platform/xml/SchemaValidator.h"

#include "platform/xml/XmlError.h"

#include <QFile>
#include <QFileInfo>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>
#include <mutex>

namespace xml {

namespace {
namespace WS_UNIDADE {

struct SchemaDeleter {
    void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
using SchemaPtr = std::shared_ptr<xmlSchema>;

// The target must point to a std::vector<SchemaError>, since the cast from void* is unchecked.
// libxml2 ends its messages with a line feed, hence the trimming.
void collect(void* target, xmlError* error)
{
    if (!error)
        return;
    auto* errors = static_cast<std::vector<SchemaError>*>(target);
    const QString message = error->message ? QString::fromUtf8(error->message).trimmed() : QString();
    errors->push_back({error->line, message});
}

// The loader and the error hook of libxml2 are per thread; both are put back on every path.
class QuietNoNet {
public:
    // The initialiser list saves the current loader before the body replaces it. The vector has to
    // outlive the guard, because the hook keeps its address.
    explicit QuietNoNet(std::vector<SchemaError>* errors) : previous_(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        xmlSetStructuredErrorFunc(errors, &collect);
    }
    ~QuietNoNet()
    {
        // This clears the hook and does not bring back an earlier one, so a second guard on the
        // same thread would silence the first when it ends.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetExternalEntityLoader(previous_);
    }
    QuietNoNet(const QuietNoNet&) = delete;
    QuietNoNet& operator=(const QuietNoNet&) = delete;

private:
    xmlExternalEntityLoader previous_;
};

// The separator goes in only once there is text: "a" and "b" give "a\rb", and no errors give an
// empty string.
QString joined(const std::vector<SchemaError>& errors)
{
    QString text;
    for (const SchemaError& e : errors)
        text += (text.isEmpty() ? QString() : QStringLiteral("\r")) + e.message;
    return text;
}

// The lock is held through the compilation, so threads asking for the same schema compile it once.
// A failure throws before the cache is touched, and the next call tries again; a schema file
// changed after a success is not reread.
SchemaPtr compiled(const QString& schemaPath)
{
    static std::mutex mutex;
    static std::map<QString, SchemaPtr> cache;
    // With the absolute path as key, a relative path and its absolute form share one entry.
    const QString key = QFileInfo(schemaPath).absoluteFilePath();
    std::lock_guard lock(mutex);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (!QFileInfo(key).isFile())
        throw XmlError(QStringLiteral("Esquema XSD não encontrado: %1").arg(key));
    std::vector<SchemaError> errors;
    SchemaPtr schema;
    {
        QuietNoNet guard(&errors);
        const QByteArray path = QFile::encodeName(key);
        xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.constData());
        if (parser) {
            // Schema complaints come through the context's own handler as well as the thread's
            // hook; both fill the same vector.
            xmlSchemaSetParserStructuredErrors(parser, &collect, &errors);
            // The compiled schema does not depend on the parser context, which can be freed at
            // once.
            schema = SchemaPtr(xmlSchemaParse(parser), SchemaDeleter());
            xmlSchemaFreeParserCtxt(parser);
        }
    }
    if (!schema)
        throw XmlError(QStringLiteral("O esquema XSD %1 não pôde ser lido.\r%2").arg(key, joined(errors)));
    cache.emplace(key, schema);
    return schema;
}

// Accepts null, so the result of findElement can be passed straight in.
xmlNode* firstChildElement(xmlNode* node)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return child;
    return nullptr;
}

// Searches depth first through the node, its descendants and its following siblings, so an outer
// match wins over one nested in it. Prefixes are not part of the name: "Body" finds soap:Body.
xmlNode* findElement(xmlNode* node, const QByteArray& localName)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (qstrcmp(reinterpret_cast<const char*>(node->name), localName.constData()) == 0)
            return node;
        if (xmlNode* found = findElement(node->children, localName))
            return found;
    }
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<SchemaError> validate(const QByteArray& document, const QString& schemaPath, const QString& innerOf)
{
    using namespace WS_UNIDADE;
    // Must come before the guard below: compiled makes a guard of its own, whose end would clear
    // this one's hook.
    const SchemaPtr schema = compiled(schemaPath);
    std::vector<SchemaError> errors;
    QuietNoNet guard(&errors);
    // No DTD loading and no entity substitution: only the document's own text counts.
    xmlDoc* doc = xmlReadMemory(document.constData(), int(document.size()), "documento.xml", nullptr,
                                XML_PARSE_NONET);
    // An empty result means a valid document, so a failed parse must leave at least one entry even
    // when the library reported nothing.
    if (!doc) {
        if (errors.empty())
            errors.push_back({0, QStringLiteral("O documento não é XML.")});
        return errors;
    }
    // Frees the tree on the throws below as well as on return.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> owner(doc, xmlFreeDoc);
    xmlSchemaValidCtxt* context = xmlSchemaNewValidCtxt(schema.get());
    if (!context)
        throw XmlError(QStringLiteral("Não foi possível validar com o esquema %1.").arg(schemaPath));
    xmlSchemaSetValidStructuredErrors(context, &collect, &errors);
    if (innerOf.isEmpty()) {
        xmlSchemaValidateDoc(context, doc);
    } else {
        // With innerOf "Body", an Envelope holding Body holding Pedido has Pedido checked, which
        // the schema must declare as a global element.
        xmlNode* element = firstChildElement(findElement(xmlDocGetRootElement(doc), innerOf.toUtf8()));
        if (!element) {
            // The validation context is a plain pointer, so it is freed by hand before the throw.
            xmlSchemaFreeValidCtxt(context);
            throw XmlError(QStringLiteral("O documento não tem conteúdo em %1.").arg(innerOf));
        }
        xmlSchemaValidateOneElement(context, element);
    }
    xmlSchemaFreeValidCtxt(context);
    return errors;
}

// The bytes are passed on undecoded, which leaves the encoding to the file's own XML declaration.
std::vector<SchemaError> validateFile(const QString& documentPath, const QString& schemaPath, const QString& innerOf)
{
    QFile file(documentPath);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(documentPath));
    return validate(file.readAll(), schemaPath, innerOf);
}

}  // namespace xml
