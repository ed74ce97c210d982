/*
 * Rounds to a given number of decimals and turns a porte code into money through a fixed table.
 * CalculaValorCBHPM chains the two: the table's value times CH, rounded to 2 decimals, then the
 * cost part on top. An unknown code counts as 0, so the cost part alone can still make a price.
 */
#include "billing/catalogue/procedures/xValoresCopia.h"

#include <cfenv>
#include <cmath>

namespace servicos {

double Arredonda(long double valor, int casas)
{
    const long double escala = std::pow(10.0L, casas);
    const int modo = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set for this one step and put
    // back after it: 8.625 to 2 decimals is 862.5, then 862, giving 8.62.
    std::fesetround(FE_TONEAREST);   // ties to even
    const long double r = std::nearbyint(valor * escala) / escala;
    std::fesetround(modo);
    return double(r);
}

double ValorDoPorte(const QString& porte)
{
    struct Porte {
        const char* codigo;
        int valor;
    };
    static constexpr Porte kPortes[] = {
        {"1A", 8},    {"1B", 16},   {"1C", 24},   {"2A", 32},   {"2B", 42},   {"2C", 50},   {"3A", 69},
        {"3B", 88},   {"3C", 100},  {"4A", 120},  {"4B", 132},  {"4C", 148},  {"5A", 160},  {"5B", 172},
        {"5C", 184},  {"6A", 200},  {"6B", 220},  {"6C", 240},  {"7A", 260},  {"7B", 280},  {"7C", 340},
        {"8A", 368},  {"8B", 384},  {"8C", 408},  {"9A", 436},  {"9B", 476},  {"9C", 524},  {"10A", 560},
        {"10B", 608}, {"10C", 676}, {"11A", 716}, {"11B", 784}, {"11C", 860}, {"12A", 892}, {"12B", 960},
        {"12C", 1176}, {"13A", 1292}, {"13B", 1420}, {"13C", 1570}, {"14A", 1750}, {"14B", 1900}, {"14C", 2100},
    };
    QString codigo = porte;
    while (codigo.endsWith(QLatin1Char(' ')))
        codigo.chop(1);
    // The match is case-sensitive: "3a" gives 0.
    for (const Porte& p : kPortes)
        if (codigo == QLatin1String(p.codigo))
            return p.valor;
    return 0;
}

double CalculaValorCBHPM(const QString& porte, double ch, double co)
{
    long double valor = Arredonda(static_cast<long double>(ValorDoPorte(porte)) * ch, 2);
    if (co != 0)
        valor += static_cast<long double>(kUCO) * co;
    return double(valor);
}

}  // namespace servicos
