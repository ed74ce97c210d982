// The SOAP client of the outside triage service (IntegracaoWS): its port type, the XML
// form of its answer types, and the proxy that GetIntegracaoWS hands out. Document
// style with wrapped parameters: one element named after the operation in the service's
// namespace, one unqualified child per parameter, the result in "return".
#pragma once

#include <QString>
#include <memory>

#include "data/xIntegracaoWS.h"
#include "platform/xml/Soap.h"

namespace xml {
class Writer;
}

// The interface as it is registered: the eleven operations with their parameters in the
// service's order and spelling, under the given target namespace.
xml::soap::PortType PortTypeIntegracaoWS(const QString& namespaceAlvo);

// The answer types in XML. Only specified members are written; reading specifies the
// members whose elements are present (an element marked xsi:nil is absent).
void EscrevePacienteResposta(xml::Writer& writer, const QString& elemento, const pacienteResposta& paciente);
void EscreveIntegracaoPacienteRetornoDTO(xml::Writer& writer, const QString& elemento,
                                         const integracaoPacienteRetornoDTO& resposta);
std::unique_ptr<pacienteResposta> LePacienteResposta(const xml::Element& elemento);
std::unique_ptr<integracaoPacienteRetornoDTO> LeIntegracaoPacienteRetornoDTO(const xml::Element& elemento);

// A double as xsd:double writes it ("1.5", "INF", "NaN").
QString TextoXsdDouble(double valor);

// The service address of config.ini [triagemws]: host (https unless an "http://" in
// front asks for http), porta (8080), caminho ("/api/access/connect"); empty while no
// host is set.
QString EnderecoPadraoIntegracaoWS();
// Whether the calls, which carry patients' names, CPF and addresses, may go to an
// address: https always; http only to this machine (localhost, a loopback address) or
// while config.ini [triagemws] permitehttp is "S". GetIntegracaoWS hands out no proxy
// for another address, configured, passed or read from the WSDL.
bool EnderecoPermitidoIntegracaoWS(const QString& endereco);

// GetIntegracaoWS as the tools library installs it.
std::unique_ptr<IntegracaoWS> CriaIntegracaoWS(bool UseWSDL, const QString& Addr, ClienteSoap* HTTPRIO);
