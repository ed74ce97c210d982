/*
 * Describes the eligibility service to the SOAP layer as plain data: one operation, its argument
 * and its result; nothing is registered or called here.
 */
#include "tools/xTissVerificaElegibilidade.h"

xml::soap::PortType tissVerificaElegibilidade_PortType()
{
    xml::soap::PortType porta;
    porta.name = QStringLiteral("tissVerificaElegibilidade_PortType");
    porta.targetNamespace = QString::fromLatin1(kNamespaceTissElegibilidade);
    porta.encoding = QStringLiteral("UTF-8");
    porta.style = xml::soap::ParameterStyle::Literal;
    porta.resultElement.clear();
    porta.operations = {{QStringLiteral("tissVerificaElegibilidade_Operation"),
                         {{QStringLiteral("pedidoElegibilidade"), QStringLiteral("pedidoElegibilidadeWS")}},
                         QStringLiteral("respostaElegibilidadeWS")}};
    // Just the two message types; RegistraTiposElegibilidade appends the names of the types inside
    // them.
    porta.types = {QStringLiteral("pedidoElegibilidadeWS"), QStringLiteral("respostaElegibilidadeWS")};
    return porta;
}
