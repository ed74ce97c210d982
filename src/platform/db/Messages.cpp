#include "platform/db/Messages.h"

namespace db {

QString Messages::requiredField = QStringLiteral("O campo '%1' deve ser preenchido.");
QString Messages::recordNotFound = QStringLiteral("Registro não encontrado");

}  // namespace db
