/*
 * Gives a procedure code its class by the coding its fee table follows, and a type letter its
 * print order. ReclassificaCodigo only picks the table; the search itself is ClasseNaTabela, where
 * the first matching line wins, so line order is part of the data. Nothing is written here: the
 * caller gets optionals, and an empty one means no change.
 */
#include "billing/catalogue/procedures/xReclassificacao.h"

namespace servicos {

namespace {

// The single code "32080050" has to stand before the range around it: it gives M, while "32080051"
// gives R. The line without bounds matches anything, so it must stay last; a code in a gap, such
// as "00015800", ends there as H with DHE "S".
constexpr FaixaDeCodigo kAMB[] = {
    {"00010103", "00015600", "B", nullptr, nullptr}, {"00016004", "00049999", "V", nullptr, nullptr},
    {"28010019", "28170130", "E", "N", nullptr},      {"32080050", "32080050", "M", "N", nullptr},
    {"32000000", "32999999", "R", "N", nullptr},      {"29020158", "29020174", "N", "N", nullptr},
    {"19010079", "20204086", "P", "N", nullptr},      {"25000000", "25129999", "S", "N", nullptr},
    {"33000000", "33999999", "U", "N", nullptr},      {"39000000", "39999999", "Q", "N", nullptr},
    {"34000000", "34999999", "Q", "N", nullptr},      {nullptr, nullptr, "H", "S", nullptr},   // any other code
};

// There is no catch-all line, so a code outside these ranges gets an empty class. Narrow ranges
// come first: "31602223" is C with no degree, while "31602224" falls to H with degree "00".
constexpr FaixaDeCodigo kCBHPM[] = {
    {"10101012", "10101012", "B", nullptr, "12"},     {"10102019", "20101198", "V", nullptr, nullptr},
    {"30101018", "31602223", "C", "S", nullptr},      {"30000000", "39999999", "H", "S", "00"},
    {"20103018", "20103719", "S", "N", nullptr},      {"40100000", "40209999", "P", "N", nullptr},
    {"40300000", "40399999", "E", "N", nullptr},      {"40808033", "40808041", "M", "N", nullptr},
    {"40800000", "40809999", "R", "N", nullptr},      {"40700000", "40709999", "P", "N", nullptr},
    {"40900000", "40909999", "U", "N", nullptr},      {"41101170", "41102010", "Q", "N", nullptr},
    {"41001095", "41002016", "Q", "N", nullptr},
};

}  // namespace

ClasseDoCodigo ReclassificaCodigo(const QString& padrao, const QString& codigo)
{
    if (padrao == QLatin1String("2"))
        return ClasseNaTabela(kAMB, codigo);
    if (padrao == QLatin1String("5") || padrao == QLatin1String("6") || padrao == QLatin1String("9") ||
        padrao == QLatin1String("T"))
        return ClasseNaTabela(kCBHPM, codigo);
    return {};
}

std::optional<int> OrdemDoTipo(const QString& tipo)
{
    struct Ordem {
        char tipo;
        int ordem;
    };
    static constexpr Ordem kOrdens[] = {
        {'B', 50},  {'D', 100}, {'T', 200},  {'A', 250},  {'G', 275},  {'V', 300},  {'C', 400},  {'S', 600},
        {'O', 700}, {'N', 900}, {'R', 1000}, {'U', 1010}, {'Q', 1015}, {'M', 1020}, {'E', 1100}, {'P', 1200},
        {'H', 1300},
    };
    // Guards the at(0) below against an empty text, and keeps longer texts from matching by their
    // first letter.
    if (tipo.size() != 1)
        return std::nullopt;
    // The comparison is exact, so a lower-case "b" finds nothing while "B" gives 50.
    for (const Ordem& o : kOrdens)
        if (tipo.at(0) == QLatin1Char(o.tipo))
            return o.ordem;
    return std::nullopt;
}

}  // namespace servicos
