// The installation parameters as the prints and the account desks read them. The switches
// ("S" on) are compared in two ways the desks keep apart: on the value without its blanks, or
// on the value exactly as stored.
#pragma once

#include <QString>

#include "core/xParametros.h"

// The value without the blanks around it; empty when the parameter is absent.
inline QString ParametroAparado(const char* chave)
{
    return ValorParametro(QString::fromLatin1(chave)).trimmed();
}

// The switch is on: "S" once the blanks around it are gone.
inline bool ParametroSim(const char* chave)
{
    return ParametroAparado(chave) == QLatin1String("S");
}

// The stored value is "S" itself: blanks and a lower-case "s" leave the switch off.
inline bool ParametroSimExato(const char* chave)
{
    return ValorParametro(QString::fromLatin1(chave)) == QLatin1String("S");
}
