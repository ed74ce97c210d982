// The schema's complaints about a TISS message in the billing clerk's words: each names the
// field and, inside a guide, the guide by its number in the provider's series
// ("Guia 123: o campo numeroCarteira é obrigatório.").
#pragma once

#include "platform/xml/SchemaValidator.h"

#include <QByteArray>
#include <QStringList>

QStringList errosLegiveisTISS(const std::vector<xml::SchemaError>& erros, const QByteArray& documento);

// The number of the guide that holds each line of the message (1-based; empty outside a
// guide), as the writers lay guides out: the guide's opening, then its own
// numeroGuiaPrestador before any other guide's.
QStringList guiasPorLinha(const QByteArray& documento);
