/*
 * Maps the kind to its name by a fixed switch; as 3 and 7 share one, the name cannot be turned
 * back into the kind.
 */
#include "data/xNomeTipoAtendimento.h"

QString NomeTipoAtendimento(int codigopla)
{
    switch (codigopla) {
    case 1:
        return QStringLiteral("Eletivo");
    case 2:
        return QStringLiteral("Emergência");
    case 3:
    case 7:
        return QStringLiteral("Internamento");
    default:
        return {};
    }
}
