/*
 * Accepts an answer only if every character is a digit, so "12 " or "-5" is refused.
 */
#include "billing/tiss_guides/xCodigoDigitado.h"

bool CodigoProfissionalDigitado(const QString& resposta)
{
    if (resposta.isEmpty() || resposta == QLatin1String("Todos"))
        return false;
    for (QChar c : resposta)
        if (!c.isDigit())
            return false;
    return true;
}
