/*
 * Writes a provider's identification as one element line ended by CRLF, its tag chosen by the CNPJ
 * check.
 */
#include "billing/tiss/xTissSIBModelo.h"

#include "billing/tiss/xTissRotinas.h"

QString TidentificacaoPrestadorSIB::getIdentificacaoPrestador() const
{
    // Folded before escaping, so the entities are added last.
    const QString valor = textoXML(removeAcentos(identificacaoPrestador.trimmed()));
    const QString elemento = cnpjValido(identificacaoPrestador) ? QStringLiteral("cnpj") : QStringLiteral("registroANS");
    return QStringLiteral("<%1>%2</%1>\r\n").arg(elemento, valor);
}
