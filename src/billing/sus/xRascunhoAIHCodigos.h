// The code tables of the AIH draft, verbatim as the billing staff know them (typos
// included): AIH type, character of the admission, discharge reason, clinic and the
// patient's document type. An unknown code reads as an empty text.
#pragma once

#include <QString>

namespace rascunhoaih {

QString TipoAIH(const QString& ident);
QString CaraterAtendimento(const QString& codigo);
QString MotivoSaida(const QString& codigo);
QString Especialidade(const QString& clinica);
QString TipoDocumento(const QString& tipo);

}  // namespace rascunhoaih
