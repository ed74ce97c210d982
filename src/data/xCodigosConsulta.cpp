/*
 * Matches a code by its exact text: "10101012" is found, the masked "10.10.101-2" is not.
 */
#include "data/xCodigosConsulta.h"

#include <QStringList>

bool CodigoDeConsulta(const QString& codigoamb)
{
    static const QStringList codigos{QStringLiteral("00010014"), QStringLiteral("10101012"), QStringLiteral("10101020"),
                                     QStringLiteral("10101039")};
    return codigos.contains(codigoamb);
}
