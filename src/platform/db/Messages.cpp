/*
 * Holds the default refusal texts and chooses how a refusal names a field.
 */
#include "platform/db/Messages.h"

#include "platform/db/Field.h"

namespace db {

QString Messages::requiredField = QStringLiteral("O campo '%1' deve ser preenchido.");
QString Messages::recordNotFound = QStringLiteral("Registro não encontrado");
std::function<QString(const QString&)> Messages::columnCaption;

QString Messages::nameOf(const Field& field)
{
    // An empty answer from the hook falls through to label(), which then gives the field name.
    if (field.displayLabel.isEmpty() && columnCaption)
        if (const QString legenda = columnCaption(field.fieldName()); !legenda.isEmpty())
            return legenda;
    return field.label();
}

}  // namespace db
