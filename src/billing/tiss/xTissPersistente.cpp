/*
 * Builds the conversion error that a failed Assign raises, naming the source and target classes; a
 * null source appears as "nil".
 */
#include "billing/tiss/xTissPersistente.h"

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

void TPersistent::AssignError(const TPersistent* Source) const
{
    const QString origem = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Não é possível atribuir %1 a %2.").arg(origem, ClassName()));
}
