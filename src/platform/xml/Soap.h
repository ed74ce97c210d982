// SOAP 1.1 messages of document style: the envelope of a call, the body of its reply,
// faults, and the service address a WSDL names. A port type describes a service as the
// program registers it: its namespace, its encoding, the default SOAPAction, whether
// parameters are wrapped in an element named after the operation, and the name of
// the result element.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace xml {

class Writer;

namespace soap {

inline constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";

enum class ParameterStyle {
    Wrapped,   // one element named after the operation, in the target namespace, one child per parameter
    Literal,   // the parameter element itself is the body
};

struct Parameter {
    QString name;   // element name
    QString type;   // "string", "double" or a registered type
};

struct Operation {
    QString name;
    std::vector<Parameter> parameters;   // in order
    QString result;                      // type of the result
};

struct PortType {
    QString name;
    QString targetNamespace;
    QString encoding = QStringLiteral("UTF-8");
    QString defaultSoapAction;   // empty: the header carries ""
    ParameterStyle style = ParameterStyle::Wrapped;
    QString resultElement = QStringLiteral("return");
    std::vector<Operation> operations;
    std::vector<QString> types;   // XML type names registered in the target namespace

    const Operation* operation(const QString& name) const;
};

// The port types registered at start-up, by interface name; registering a name again
// replaces it. They live for the whole run.
void registerPortType(const PortType& port);
const PortType* registeredPortType(const QString& name);

// A fault of the peer: its faultstring (or the fault's text when it has none) and its code.
class SoapFault : public std::runtime_error {
public:
    SoapFault(QString faultCode, const QString& faultString);
    const QString& faultCode() const { return code_; }
    const QString& faultString() const { return message_; }

private:
    QString code_;
    QString message_;
};

using Parameters = std::vector<std::pair<QString, QString>>;

// The envelope around a body written by `body`.
QByteArray envelope(const std::function<void(Writer&)>& body);
// A wrapped call: <ns1:operation xmlns:ns1="namespace"><p1>v1</p1>...</ns1:operation>,
// the parameter elements unqualified, in the given order.
QByteArray wrappedRequest(const PortType& port, const QString& operation, const Parameters& parameters);

// The first element inside the reply's Body. A Fault raises SoapFault; a document that
// is not a SOAP envelope raises XmlError.
Element replyBody(const Document& reply);
// The result element of a wrapped reply (the wrapper's child named port.resultElement);
// null when the reply has none.
Element wrappedResult(const PortType& port, const Document& reply);

// POSTs the envelope to the address (SOAP 1.1, text/xml; charset=utf-8, the port's
// SOAPAction) and returns the parsed reply. Faults raise SoapFault, transport and HTTP
// failures net::NetError, an answer that is not XML XmlError.
Document call(const QString& url, const PortType& port, const QByteArray& request, int timeoutMs = 30000);

// The soap:address location of a service's port in a WSDL; empty when it names none.
QString wsdlAddress(const Document& wsdl, const QString& service, const QString& port);
QString wsdlTargetNamespace(const Document& wsdl);

}  // namespace soap
}  // namespace xml
