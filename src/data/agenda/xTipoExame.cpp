/*
 * Gives an exam code its kind from the first range that holds it, both ends included: 40812995
 * falls in the second range and gives 1, while 40813000 is in none and gives nothing.
 */
#include "data/agenda/xTipoExame.h"

#include <array>

namespace agenda {

namespace {

struct Faixa {
    const char* de;
    const char* ate;
    int tipo;
};

// First match wins.
constexpr std::array<Faixa, 8> faixas{{
    {"32000000", "32999999", 1},
    {"40801128", "40812995", 1},
    {"33010013", "33010242", 2},
    {"40902064", "40902129", 2},
    {"34010010", "34010130", 3},
    {"41001109", "41002016", 3},
    {"36010014", "36010189", 4},
    {"41101120", "41101170", 4},
}};

}  // namespace

std::optional<int> TipoDoExame(const QString& codigo)
{
    const QString c = codigo.trimmed();
    // Digit texts sort like numbers only at equal length, so other lengths are turned away first.
    if (c.size() != 8)
        return std::nullopt;
    for (const Faixa& f : faixas) {
        if (c >= QLatin1String(f.de) && c <= QLatin1String(f.ate))
            return f.tipo;
    }
    return std::nullopt;
}

}  // namespace agenda
