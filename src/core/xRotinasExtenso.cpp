/*
 * Writes an amount in Portuguese words. The amount is reduced to whole cents and split into groups
 * of three digits; ExtensoGrupo words each group, and the caller adds scale words, the joining
 * "E", the currency name and the cents. The word tables end each word with a blank so that pieces
 * can simply be appended, and the last blank is trimmed by ValorExtenso. An amount of zero gives
 * an empty text.
 */
#include "core/xRotinasExtenso.h"

#include <array>
#include <cstdint>

namespace {

const std::array<const char*, 10> kUnidades = {"", "UM ", "DOIS ", "TRES ", "QUATRO ", "CINCO ",
                                               "SEIS ", "SETE ", "OITO ", "NOVE "};
const std::array<const char*, 10> kDezenas = {"", "DEZ ", "VINTE ", "TRINTA ", "QUARENTA ", "CINQUENTA ",
                                              "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
const std::array<const char*, 10> kDezADezenove = {"DEZ ", "ONZE ", "DOZE ", "TREZE ", "QUATORZE ",
                                                   "QUINZE ", "DEZESSEIS ", "DEZESSETE ", "DEZOITO ", "DEZENOVE "};
// Entry 1 is the form used before other digits; an exact 100 is written "CEM" by ExtensoGrupo
// instead.
const std::array<const char*, 10> kCentenas = {"", "CENTO ", "DUZENTOS ", "TREZENTOS ", "QUATROCENTOS ",
                                               "QUINHENTOS ", "SEISCENTOS ", "SETECENTOS ", "OITOCENTOS ",
                                               "NOVECENTOS "};

// Scale words of the groups above the units, from the thousands up.
struct Escala {
    const char* singular;
    const char* plural;
};
const std::array<Escala, 4> kEscalas = {{{"MIL ", "MIL "},
                                         {"MILHAO ", "MILHOES "},
                                         {"BILHAO ", "BILHOES "},
                                         {"TRILHAO ", "TRILHOES "}}};

}  // namespace

QString ExtensoGrupo(int grupo)
{
    // Also keeps the table indexes below within 0 to 9.
    if (grupo <= 0 || grupo > 999)
        return {};
    const int c = grupo / 100;
    const int du = grupo % 100;
    const int d = du / 10;
    const int u = du % 10;
    QString texto;
    if (c != 0)
        texto += (c == 1 && du == 0) ? QStringLiteral("CEM ") : QString::fromLatin1(kCentenas[c]);
    // 10 to 19 have words of their own, so the function returns before the tens and units: 115
    // gives "CENTO E QUINZE ".
    if (du >= 10 && du <= 19) {
        if (c != 0)
            texto += QStringLiteral("E ");
        texto += QString::fromLatin1(kDezADezenove[du - 10]);
        return texto;
    }
    if (d >= 2) {
        if (c != 0)
            texto += QStringLiteral("E ");
        texto += QString::fromLatin1(kDezenas[d]);
    }
    if (u != 0) {
        if (c != 0 || d != 0)
            texto += QStringLiteral("E ");
        texto += QString::fromLatin1(kUnidades[u]);
    }
    return texto;
}

QString ValorExtensoSemAparar(const QString& singular, const QString& plural, util::Currency valor)
{
    // Whole cents, so that no binary fraction ever decides a digit.
    int64_t centavos = valor.roundedToCents().raw() / 100;
    if (centavos < 0)
        centavos = -centavos;
    int64_t inteiro = centavos / 100;
    const int fracao = int(centavos % 100);

    // Groups of three digits, units first.
    std::array<int, 5> grupos{};
    // Five groups reach the trillions, matching the four scale entries above the units.
    for (int i = 0; i < int(grupos.size()); ++i) {
        grupos[i] = int(inteiro % 1000);
        inteiro /= 1000;
    }
    // Worked out again because the loop above has divided `inteiro` down.
    const int64_t totalInteiro = centavos / 100;

    QString texto;
    bool primeiro = true;
    for (int i = int(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        // True when no lower group will be written. 1,200,000 gives "UM MILHAO E DUZENTOS MIL ",
        // while 1,200,500 gives "UM MILHAO DUZENTOS MIL E QUINHENTOS ".
        bool restoZero = true;
        for (int j = i - 1; j >= 0; --j)
            restoZero = restoZero && grupos[j] == 0;
        // "E" before the units group always; before a higher group when it is the last
        // one written and round ("UM MILHAO E DUZENTOS MIL"), or when it is 100 or less
        // ("UM MILHAO E CINQUENTA MIL").
        if (!primeiro && (i == 0 || g <= 100 || (g % 100 == 0 && restoZero)))
            texto += QStringLiteral("E ");
        texto += ExtensoGrupo(g);
        if (i > 0) {
            const Escala& e = kEscalas[i - 1];
            texto += QString::fromLatin1(g == 1 ? e.singular : e.plural);
        }
        primeiro = false;
    }

    if (totalInteiro > 0) {
        // Round millions take "DE" before the currency: 2,000,000 gives "DOIS MILHOES DE REAIS",
        // but 2,001,000 has a thousands group and goes without it. With an empty plural the "DE"
        // is dropped as well, or it would hang at the end.
        if (grupos[0] == 0 && grupos[1] == 0 && totalInteiro >= 1000000) {
            if (!plural.isEmpty())
                texto += QStringLiteral("DE ") + plural;
        } else {
            texto += totalInteiro == 1 ? singular : plural;
        }
    }

    if (fracao > 0) {
        // The trim removes the blank left by a number word when the currency names are empty,
        // which would otherwise double up before the "E". Below one unit there is nothing to join,
        // so 0.50 is just "CINQUENTA CENTAVOS".
        if (totalInteiro > 0)
            texto = texto.trimmed() + QStringLiteral(" E ");
        texto += ExtensoGrupo(fracao);
        texto += fracao == 1 ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS");
    }
    return texto;
}

QString ValorExtenso(const QString& singular, const QString& plural, util::Currency valor)
{
    return ValorExtensoSemAparar(singular, plural, valor).trimmed();
}
