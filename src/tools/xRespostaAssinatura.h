// How the answers of the record e-signature service are read. The service answers JSON;
// an answer that is not JSON is read by the text rules the client has always used.
#pragma once

#include <QByteArray>
#include <QString>

// The answer's code ("202", "404" ...), a text or a number; empty when it has none.
QString CodigoRespostaAssinatura(const QByteArray& resposta);
// The message of a code that ends the exchange; empty for any other code.
QString MensagemCodigoAssinatura(const QString& codigo);

// The address of the signing page the answer carries, its escaped slashes undone;
// empty when it carries none.
QString LinkRespostaAssinatura(const QByteArray& resposta);
// Only a page of the service itself is shown: https on the host of the base address.
bool LinkAssinaturaAceito(const QString& link, const QString& enderecoBase);
// The register number: the 12 characters after "reg=" (fewer at the end), empty without.
QString RegistroAssinatura(const QString& link);

// The hash of the register answer: the member "hash" wherever it stands, when it has
// 1 to 64 characters; empty otherwise.
QString HashRespostaAssinatura(const QByteArray& resposta);

// The signing window's rule for the address it is given: the first backslash is removed,
// eight times over.
QString RemoveBarrasInvertidas(QString link);
