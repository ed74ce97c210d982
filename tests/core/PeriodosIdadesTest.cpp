/*
 * Checks the period, age and age band rules with tables: a row holds fixed inputs and the exact
 * results wanted, and one parameterised test per table passes it to the functions. The period
 * table goes from a code and a day to a first and last date, the age table from two dates to a
 * number, a long text and a short text, and the band table from a count of days to a label. The
 * reference day is always an argument, so no result here depends on the clock.
 */
#include "core/globalpac.h"
#include "core/xRotinasDatas.h"

#include <gtest/gtest.h>

namespace {

// Takes day, month and year in the order the tables are written and turns them round for QDate,
// which wants the year first.
QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

// futuro picks the pair of functions: false calls InicioPeriodo and FimPeriodo, true the two
// Futuro ones. A codigo has its own meaning in each pair, so a row is read with both fields
// together.
struct PeriodoCase {
    bool futuro;
    int codigo;
    QDate hoje;
    QDate inicio;
    QDate fim;
};

class Periodos : public ::testing::TestWithParam<PeriodoCase> {};

TEST_P(Periodos, inicioEFim)
{
    const auto& c = GetParam();
    if (c.futuro) {
        EXPECT_EQ(InicioPeriodoFuturo(c.codigo, c.hoje), c.inicio);
        EXPECT_EQ(FimPeriodoFuturo(c.codigo, c.hoje), c.fim);
    } else {
        EXPECT_EQ(InicioPeriodo(c.codigo, c.hoje), c.inicio);
        EXPECT_EQ(FimPeriodo(c.codigo, c.hoje), c.fim);
    }
}

// Both ends belong to the period. Code 2 looking back from 5 January 2024 starts seven days
// earlier, on 29 December, and code 5 goes thirty days. Code 3 ends today when looking back but
// covers the whole month when looking ahead. The code -1 gives 30/12/1899 for both ends looking
// back and the given day looking ahead.
INSTANTIATE_TEST_SUITE_P(Tabela, Periodos, ::testing::Values(
    PeriodoCase{false, 0, d(15, 1, 2024), d(15, 1, 2024), d(15, 1, 2024)},
    PeriodoCase{false, 1, d(1, 3, 2024), d(29, 2, 2024), d(29, 2, 2024)},
    PeriodoCase{false, 2, d(5, 1, 2024), d(29, 12, 2023), d(5, 1, 2024)},
    PeriodoCase{false, 3, d(20, 2, 2024), d(1, 2, 2024), d(20, 2, 2024)},
    PeriodoCase{false, 4, d(15, 1, 2024), d(1, 12, 2023), d(31, 12, 2023)},
    PeriodoCase{false, 4, d(31, 3, 2024), d(1, 2, 2024), d(29, 2, 2024)},
    PeriodoCase{false, 5, d(10, 3, 2024), d(9, 2, 2024), d(10, 3, 2024)},
    PeriodoCase{false, -1, d(10, 3, 2024), d(30, 12, 1899), d(30, 12, 1899)},
    PeriodoCase{true, 0, d(10, 3, 2024), d(10, 3, 2024), d(10, 3, 2024)},
    PeriodoCase{true, 1, d(31, 12, 2023), d(1, 1, 2024), d(1, 1, 2024)},
    PeriodoCase{true, 2, d(28, 2, 2024), d(28, 2, 2024), d(6, 3, 2024)},
    PeriodoCase{true, 3, d(10, 2, 2023), d(1, 2, 2023), d(28, 2, 2023)},
    PeriodoCase{true, 4, d(10, 11, 2023), d(1, 12, 2023), d(31, 12, 2023)},
    PeriodoCase{true, 4, d(10, 12, 2023), d(1, 1, 2024), d(31, 1, 2024)},
    PeriodoCase{true, 4, d(10, 1, 2024), d(1, 2, 2024), d(29, 2, 2024)},
    PeriodoCase{true, 5, d(10, 1, 2024), d(10, 1, 2024), d(9, 2, 2024)},
    PeriodoCase{true, -1, d(10, 1, 2024), d(10, 1, 2024), d(10, 1, 2024)}));

struct IdadeCase {
    QDate referencia;
    QDate nascimento;
    int anos;
    const char* extenso;
    const char* abreviada;
};

class Idades : public ::testing::TestWithParam<IdadeCase> {};

TEST_P(Idades, anosExtensoEAbreviada)
{
    const auto& c = GetParam();
    EXPECT_EQ(IdadeAnos(c.referencia, c.nascimento), c.anos);
    EXPECT_EQ(IdadeExtenso(c.referencia, c.nascimento), QString::fromUtf8(c.extenso));
    EXPECT_EQ(IdadeAbreviada(c.referencia, c.nascimento), QString::fromUtf8(c.abreviada));
}

// Each part of an age ends in a space, so an age of zero days is an empty text, while "Não
// Informada" has no space after it. In the row of 5 March 2024, nine months from 20 May reach 20
// February, and the leap day makes the rest 14 days.
INSTANTIATE_TEST_SUITE_P(Tabela, Idades, ::testing::Values(
    // The day before and the day of the birthday.
    IdadeCase{d(15, 3, 2024), d(16, 3, 2000), 23, "23 Anos ", "23A "},
    IdadeCase{d(16, 3, 2024), d(16, 3, 2000), 24, "24 Anos ", "24A "},
    IdadeCase{d(10, 5, 2024), d(20, 4, 2024), 0, "20 Dias ", "20D "},
    IdadeCase{d(10, 5, 2024), d(10, 5, 2020), 4, "4 Anos ", "4A "},
    IdadeCase{d(10, 5, 2024), d(10, 5, 2024), 0, "", ""},
    IdadeCase{d(11, 5, 2024), d(10, 5, 2024), 0, "1 Dia ", "1D "},
    IdadeCase{d(10, 6, 2024), d(10, 5, 2024), 0, "1 Mês ", "1M "},
    IdadeCase{d(25, 8, 2022), d(10, 5, 2020), 2, "2 Anos 3 Meses ", "2A 3M "},
    // Months are written up to 5 years, days only under one year.
    IdadeCase{d(25, 8, 2026), d(10, 5, 2020), 6, "6 Anos ", "6A "},
    IdadeCase{d(25, 8, 2021), d(10, 5, 2020), 1, "1 Ano 3 Meses ", "1A 3M "},
    IdadeCase{d(5, 3, 2024), d(20, 5, 2023), 0, "9 Meses 14 Dias ", "9M 14D "},
    // Born on 29 February: the birthday of a common year comes on 1 March.
    IdadeCase{d(28, 2, 2021), d(29, 2, 2020), 0, "11 Meses 30 Dias ", "11M 30D "},
    IdadeCase{d(1, 3, 2021), d(29, 2, 2020), 1, "1 Ano ", "1A "},
    IdadeCase{d(29, 2, 2024), d(29, 2, 2020), 4, "4 Anos ", "4A "},
    IdadeCase{d(10, 5, 2024), QDate(), 0, "Não Informada", "Não Informada"},
    IdadeCase{d(10, 5, 2024), d(30, 12, 1899), 0, "Não Informada", "Não Informada"}));

TEST(IdadeAnosGlobalpac, emptyBirthDateCountsFromDayZero)
{
    // An empty date counts here as 30/12/1899: 2024 less 1899 is 125, less one because 30 December
    // has not come by 10 May. The unqualified IdadeAnos gives 0 for the same birth date.
    EXPECT_EQ(globalpac::IdadeAnos(d(10, 5, 2024), QDate()), 124);
    EXPECT_EQ(globalpac::IdadeAnos(d(10, 5, 2024), d(30, 12, 1899)), 124);
    EXPECT_EQ(globalpac::IdadeAnos(d(15, 3, 2024), d(16, 3, 2000)), 23);
}

struct FaixaCase {
    const char* sexo;
    int diasAntes;        // birth date this many days before the reference
    const char* faixa;
};

class Faixas : public ::testing::TestWithParam<FaixaCase> {};

TEST_P(Faixas, porDiasEAnos)
{
    const auto& c = GetParam();
    const QDate referencia = d(15, 6, 2024);
    EXPECT_EQ(FaixaEtaria(QString::fromUtf8(c.sexo), referencia, referencia.addDays(-c.diasAntes)),
              QString::fromUtf8(c.faixa))
        << c.diasAntes;
}

// The rows stand on both sides of the limits at 6/7, 14/15, 30/31, 60/61, 182/183 and 730/731
// days. Multiples of 365 leave out leap days: 365 * 50 days back is 28 June 1974, only 49
// completed years, and that already gives "acima de 49".
INSTANTIATE_TEST_SUITE_P(Tabela, Faixas, ::testing::Values(
    FaixaCase{"M", 0, "Nascimento"},
    FaixaCase{"M", 1, "1 a 5 dias"},
    FaixaCase{"M", 6, "1 a 5 dias"},
    FaixaCase{"M", 7, "1 semana"},
    FaixaCase{"M", 14, "1 semana"},
    FaixaCase{"M", 15, "2 semanas"},
    FaixaCase{"M", 30, "2 semanas"},
    FaixaCase{"M", 31, "1 mês"},
    FaixaCase{"M", 60, "1 mês"},
    FaixaCase{"M", 61, "2 meses"},
    FaixaCase{"M", 91, "3 a 6 meses"},
    FaixaCase{"M", 182, "3 a 6 meses"},
    FaixaCase{"M", 183, "0,5 a 2 anos"},
    FaixaCase{"M", 730, "0,5 a 2 anos"},
    FaixaCase{"M", 731, "2 a 6 anos"},
    FaixaCase{"M", 365 * 7, "6 a 12 anos"},
    FaixaCase{"M", 365 * 13, "12 a 18 anos Homens"},
    FaixaCase{"F", 365 * 13, "12 a 18 anos Mulheres"},
    FaixaCase{"M", 365 * 30, "18 a 49 anos Homens"},
    FaixaCase{"F", 365 * 30, "18 a 49 anos Mulheres"},
    FaixaCase{"F", 365 * 50, "acima de 49"}));

TEST(FaixaEtaria, emptyBirthDate)
{
    EXPECT_EQ(FaixaEtaria("F", d(15, 6, 2024), QDate()), QStringLiteral("Não Informada"));
}

}  // namespace
