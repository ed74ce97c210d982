/*
 * Runs a table of amounts through ValorExtensoRecibo with "REAL " and "REAIS " as unit words and
 * compares the whole returned string, so a lost trailing space fails a case.
 */
#include <gtest/gtest.h>

#include "billing/recibos/xExtensoRecibo.h"

namespace {

TEST(ExtensoRecibo, readsTheScreensWordsUntrimmedWithHum)
{
    struct Caso {
        const char* valor;
        const char* texto;
    };
    // Whole amounts keep the unit word's trailing space, while cents end without one. 0.005 gives
    // no words and 0.015 gives two cents, which fits halves rounding to the even cent.
    const Caso casos[] = {
        {"1.00", "HUM REAL "},
        {"1000.00", "HUM MIL REAIS "},
        {"0.01", "UM CENTAVO"},
        {"17.00", "DEZESSETE REAIS "},
        {"117.00", "CENTO E DEZESSETE REAIS "},
        {"1.50", "HUM REAL E CINQUENTA CENTAVOS"},
        {"1000000.00", "HUM MILHAO DE REAIS "},
        {"1050000.00", "HUM MILHAO E CINQUENTA MIL REAIS "},
        {"1200000.00", "HUM MILHAO E DUZENTOS MIL REAIS "},
        {"1000000000.00", "HUM BILHAO DE REAIS "},
        {"2017000000.00", "DOIS BILHOES E DEZESSETE MILHOES DE REAIS "},
        {"21.00", "VINTE E UM REAIS "},
        {"0.005", ""},
        {"0.015", "DOIS CENTAVOS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorExtensoRecibo(QStringLiteral("REAL "), QStringLiteral("REAIS "),
                                     util::Currency::parse(QString::fromLatin1(c.valor))),
                  QString::fromLatin1(c.texto))
            << c.valor;
}

}  // namespace
