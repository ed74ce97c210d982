/*
 * Builds SOAP requests with Writer, posts them, and takes replies apart through Element views. A
 * wrapped call runs from wrappedRequest, which writes inside envelope, to call, and then to
 * wrappedResult. Both call and wrappedResult pass the reply through replyBody, where faults and
 * documents that are not envelopes turn into exceptions. Port types live in one list for the whole
 * process that has no lock, so registration has to be over before other threads look them up.
 */
#include "platform/xml/Soap.h"

#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlWriter.h"

#include <deque>

namespace xml::soap {

namespace {
namespace WS_UNIDADE {

// In a WSDL the service and port elements belong to the first namespace, the address element
// inside a port to the second.
constexpr char kWsdlNamespace[] = "http://schemas.xmlsoap.org/wsdl/";
constexpr char kWsdlSoapNamespace[] = "http://schemas.xmlsoap.org/wsdl/soap/";

XmlError notAnEnvelope()
{
    return XmlError(QStringLiteral("A resposta do serviço não é um envelope SOAP."));
}

// A deque: registering never moves the port types handed out before.
std::deque<PortType>& registry()
{
    // Built on first use, so registering works even from the initialiser of another static object.
    static std::deque<PortType> ports;
    return ports;
}

}  // namespace WS_UNIDADE
}  // namespace

// The pointer leads into the operations vector and lasts only until that vector is changed or its
// port type is registered again. Null when no name matches exactly.
const Operation* PortType::operation(const QString& wanted) const
{
    for (const Operation& op : operations)
        if (op.name == wanted)
            return &op;
    return nullptr;
}

void registerPortType(const PortType& port)
{
    auto& registry = WS_UNIDADE::registry();
    for (PortType& existing : registry)
        if (existing.name == port.name) {
            // Assigning in place keeps pointers from registeredPortType valid: their holders see
            // the new contents.
            existing = port;
            return;
        }
    registry.push_back(port);
}

const PortType* registeredPortType(const QString& name)
{
    for (const PortType& port : WS_UNIDADE::registry())
        if (port.name == name)
            return &port;
    return nullptr;
}

// The text is kept twice, as UTF-8 for what() and as a QString for faultString().
SoapFault::SoapFault(QString faultCode, const QString& faultString)
    : std::runtime_error(faultString.toStdString()), code_(std::move(faultCode)), message_(faultString)
{
}

// The callback runs while Body is open and must close each element it opens: the two endElement
// calls close whatever is innermost, so one left open would be closed in place of Body.
QByteArray envelope(const std::function<void(Writer&)>& body)
{
    Writer writer;
    writer.startElement(QStringLiteral("SOAP-ENV"), QStringLiteral("Envelope"), QString::fromLatin1(kEnvelopeNamespace));
    // Declared on the envelope so that the body can use xsd and xsi names without declaring them.
    // They are attributes, so they must be written before Body starts.
    writer.declareNamespace(QStringLiteral("xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    writer.declareNamespace(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    // No namespace is passed because the envelope has already bound the SOAP-ENV prefix.
    writer.startElement(QStringLiteral("SOAP-ENV"), QStringLiteral("Body"), {});
    body(writer);
    writer.endElement();
    writer.endElement();
    return writer.finish();
}

QByteArray wrappedRequest(const PortType& port, const QString& operation, const Parameters& parameters)
{
    // Capturing by reference is enough, since envelope runs the callback before it returns.
    return envelope([&](Writer& writer) {
        if (port.targetNamespace.isEmpty())
            writer.startElement(operation);
        else
            writer.startElement(QStringLiteral("ns1"), operation, port.targetNamespace);
        // With no prefix, and no default namespace declared around them, these elements are in no
        // namespace even when the operation is in ns1.
        for (const auto& [name, value] : parameters)
            writer.textElement(name, value);
        writer.endElement();
    });
}

// An empty Body gives a null element, not an error.
Element replyBody(const Document& reply)
{
    const QString soapNs = QString::fromLatin1(kEnvelopeNamespace);
    const Element root = reply.root();
    // A Document that was never parsed has a null root with empty names, so it fails here too. So
    // does an envelope of another SOAP version, whose namespace differs.
    if (root.localName() != QLatin1String("Envelope") || root.namespaceUri() != soapNs)
        throw WS_UNIDADE::notAnEnvelope();
    const Element body = root.child(QStringLiteral("Body"), soapNs);
    if (!body)
        throw WS_UNIDADE::notAnEnvelope();
    const Element first = body.firstChild();
    if (first && first.localName() == QLatin1String("Fault") && first.namespaceUri() == soapNs) {
        // In SOAP 1.1 faultcode and faultstring carry no namespace, so they are looked up by local
        // name. Without a faultstring, the text of the whole fault is the message.
        const QString text = first.child(QStringLiteral("faultstring")).text().trimmed();
        throw SoapFault(first.child(QStringLiteral("faultcode")).text().trimmed(),
                        text.isEmpty() ? first.text().trimmed() : text);
    }
    return first;
}

// The wrapper's own name is not compared with the operation: the first element of Body is taken,
// whatever it is called.
Element wrappedResult(const PortType& port, const Document& reply)
{
    const Element wrapper = replyBody(reply);
    return wrapper ? wrapper.child(port.resultElement) : Element();
}

// The body is parsed before the status is judged, because SOAP 1.1 sends faults with status 500
// and the fault says more than the number.
Document call(const QString& url, const PortType& port, const QByteArray& request, int timeoutMs)
{
    const net::HttpResponse response =
        net::postSoap(url, port.defaultSoapAction, request, net::SoapVersion::Soap11, {}, timeoutMs);
    Document reply;
    try {
        reply = Document::parse(response.body);
    } catch (const XmlError&) {
        // An HTML page sent with status 502 is reported as HTTP error 502; the same page with
        // status 200 goes on as the parser's XmlError.
        if (!response.ok())
            throw net::NetError(net::NetErrorKind::HttpStatus,
                                QStringLiteral("O servidor %1 respondeu com o erro HTTP %2.")
                                    .arg(net::hostOf(url))
                                    .arg(response.status),
                                response.status);
        throw;
    }
    replyBody(reply);   // raises the fault of a 500 answer
    // Reached when the envelope holds no fault: an error status still makes the call fail.
    if (!response.ok())
        throw net::NetError(net::NetErrorKind::HttpStatus,
                            QStringLiteral("O servidor %1 respondeu com o erro HTTP %2.")
                                .arg(net::hostOf(url))
                                .arg(response.status),
                            response.status);
    return reply;
}

// Looks only at services directly under the root.
QString wsdlAddress(const Document& wsdl, const QString& service, const QString& port)
{
    const QString wsdlNs = QString::fromLatin1(WS_UNIDADE::kWsdlNamespace);
    for (const Element& s : wsdl.root().children()) {
        if (s.localName() != QLatin1String("service") || s.namespaceUri() != wsdlNs ||
            s.attribute(QStringLiteral("name")) != service)
            continue;
        for (const Element& p : s.children()) {
            if (p.localName() != QLatin1String("port") || p.attribute(QStringLiteral("name")) != port)
                continue;
            const Element address =
                p.child(QStringLiteral("address"), QString::fromLatin1(WS_UNIDADE::kWsdlSoapNamespace));
            // A matching port without a SOAP 1.1 address, such as one for another binding, is
            // passed over and the search goes on.
            if (address)
                return address.attribute(QStringLiteral("location")).trimmed();
        }
    }
    return {};
}

QString wsdlTargetNamespace(const Document& wsdl)
{
    return wsdl.root().attribute(QStringLiteral("targetNamespace"));
}

}  // namespace xml::soap
