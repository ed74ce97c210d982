/*
 * Chooses the provider element's tag by testing the value as stored, CNPJ before CPF, while the
 * text between the tags is trimmed and passed through removeAcentos and textoXML.
 */
#include "billing/tiss/xTissCabecalho.h"

#include "billing/tiss/xTissRotinas.h"

QString TidentificacaoPrestador::getIdentificacaoPrestador() const
{
    const QString valor = textoXML(removeAcentos(identificacaoPrestador.trimmed()));
    QString elemento = QStringLiteral("codigoPrestadorNaOperadora");
    if (cnpjValido(identificacaoPrestador))
        elemento = QStringLiteral("CNPJ");
    else if (cpfValido(identificacaoPrestador))
        elemento = QStringLiteral("CPF");
    return QStringLiteral("<ans:%1>%2</ans:%1>\r\n").arg(elemento, valor);
}
