/*
 * Checks the rules that turn a procedure's code, date and hour into a price factor or amount,
 * along with two small time calculations. The urgency tests expect 1.3 where the surcharge applies
 * and 1.0 where it does not, for outpatient items with a plan's hours and for inpatient items
 * without them. Most cases come in pairs a minute or a code apart, on either side of a limit, so a
 * changed comparison shows up at once. The fixed dates and the hour helper are shared by these
 * tests.
 */
#include "core/xRotinasFatores.h"

#include <gtest/gtest.h>

namespace {

using util::Currency;

// 2024-06-08 is a Saturday, 2024-06-09 a Sunday, 2024-06-11 a Tuesday, 2024-06-12 a Wednesday.
const QDate kSabado(2024, 6, 8);
const QDate kDomingo(2024, 6, 9);
const QDate kTerca(2024, 6, 11);
const QDate kQuarta(2024, 6, 12);

// The sixth character tells the two formats apart. In "18:00" it is the terminating null, so a
// text shorter than five characters must not be passed.
QTime h(const char* texto) { return QTime::fromString(texto, texto[5] == ':' ? "HH:mm:ss" : "HH:mm"); }

struct UrgenciaCase {
    int tipo;
    QDate data;
    const char* hora;
    bool feriado;
    double fator;
};

// Hours ending in 1 start the surcharge and those ending in 2 end it: on weekdays it runs from
// 18:00 through 07:00, on Saturdays from 13:00 through 08:00. adcAmb keeps its default, which the
// consultation test changes.
HorarioConvenio horarioDasSeis()
{
    HorarioConvenio c;
    c.normal1 = h("18:00");
    c.normal2 = h("07:00");
    c.sabado1 = h("13:00");
    c.sabado2 = h("08:00");
    return c;
}

class Urgencia : public ::testing::TestWithParam<UrgenciaCase> {};

// The item's code stays the same throughout, so only the kind, date, hour and holiday flag can
// move the factor.
TEST_P(Urgencia, outpatientItem)
{
    const auto& c = GetParam();
    const MomentoItem item{c.data, h(c.hora), "10101012"};
    EXPECT_DOUBLE_EQ(FatorUrgencia(c.tipo, item, horarioDasSeis(), c.feriado), c.fator)
        << c.tipo << " " << c.data.toString().toStdString() << " " << c.hora;
}

// For kinds 3, 15 and 39 the limits themselves are normal time: 19:00 on a weekday gives 1.0 and
// 19:01 gives 1.3, although the plan's evening starts at 18:00. Seconds are dropped before
// comparing, so 12:00:59 still counts as 12:00 and 06:59:59 as 06:59. For kind 1 the plan's limits
// belong to the surcharge, so 18:00 and 07:00 both give 1.3. Sundays and holidays give 1.3 even at
// midday.
INSTANTIATE_TEST_SUITE_P(Tabela, Urgencia, ::testing::Values(
    // Fixed windows of the kinds 3, 15 and 39.
    UrgenciaCase{3, kSabado, "12:00", false, 1.0},
    UrgenciaCase{3, kSabado, "12:00:59", false, 1.0},   // minute precision
    UrgenciaCase{3, kSabado, "12:01", false, 1.3},
    UrgenciaCase{3, kSabado, "23:59:30", false, 1.3},
    UrgenciaCase{3, kSabado, "07:00", false, 1.0},
    UrgenciaCase{15, kQuarta, "19:00", false, 1.0},
    UrgenciaCase{15, kQuarta, "19:01", false, 1.3},
    UrgenciaCase{39, kQuarta, "06:59", false, 1.3},
    UrgenciaCase{39, kQuarta, "06:59:59", false, 1.3},
    UrgenciaCase{3, kQuarta, "07:00", false, 1.0},
    UrgenciaCase{3, kQuarta, "00:00", false, 1.3},
    UrgenciaCase{3, kDomingo, "10:00", false, 1.3},
    UrgenciaCase{3, kQuarta, "10:00", true, 1.3},
    // Other kinds: the plan's hours, both ends included.
    UrgenciaCase{1, kTerca, "18:00", false, 1.3},
    UrgenciaCase{1, kTerca, "17:59", false, 1.0},
    UrgenciaCase{1, kTerca, "07:00", false, 1.3},
    UrgenciaCase{1, kTerca, "07:01", false, 1.0},
    UrgenciaCase{1, kSabado, "12:59", false, 1.0},
    UrgenciaCase{1, kSabado, "13:00", false, 1.3},
    UrgenciaCase{1, kSabado, "08:00", false, 1.3},
    UrgenciaCase{1, kSabado, "08:01", false, 1.0},
    UrgenciaCase{1, kDomingo, "12:00", false, 1.3},
    UrgenciaCase{1, kTerca, "12:00", true, 1.3}));

// With default-constructed hours the night includes both of its ends: 22:00 and 05:00 are charged,
// 21:59 and 05:01 are not.
TEST(Urgencia, withoutPlanHoursTheNightRuns22To05)
{
    const HorarioConvenio semHorario;
    auto fator = [&](const char* hora) { return FatorUrgencia(1, {kTerca, h(hora), "10101012"}, semHorario, false); };
    EXPECT_DOUBLE_EQ(fator("21:59"), 1.0);
    EXPECT_DOUBLE_EQ(fator("22:00"), 1.3);
    EXPECT_DOUBLE_EQ(fator("05:00"), 1.3);
    EXPECT_DOUBLE_EQ(fator("05:01"), 1.0);
}

// "N" exempts the consultation code even when Sunday, late night and holiday coincide, while
// another procedure at the same moment still gets 1.3. With "S" the consultation is charged like
// the rest.
TEST(Urgencia, consultationOfAPlanWithoutSurchargeStaysNormal)
{
    HorarioConvenio c = horarioDasSeis();
    c.adcAmb = "N";
    EXPECT_DOUBLE_EQ(FatorUrgencia(1, {kDomingo, h("23:00"), "00010014"}, c, true), 1.0);
    EXPECT_DOUBLE_EQ(FatorUrgencia(1, {kDomingo, h("23:00"), "10101012"}, c, true), 1.3);
    c.adcAmb = "S";
    EXPECT_DOUBLE_EQ(FatorUrgencia(1, {kDomingo, h("23:00"), "00010014"}, c, false), 1.3);
}

// The night for kind 1 ends later here than in the outpatient default: 05:59 is still charged and
// 06:00 is the first normal minute. Kinds 3 and 39 keep the outpatient windows, with 12:00 on
// Saturday and 07:00 on weekdays as normal time.
TEST(UrgenciaInternacao, inpatientItem)
{
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kQuarta, h("10:00"), true), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kDomingo, h("10:00"), false), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kQuarta, h("21:59"), false), 1.0);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kQuarta, h("22:00"), false), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kQuarta, h("05:59"), false), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(1, kQuarta, h("06:00"), false), 1.0);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(3, kSabado, h("12:00"), false), 1.0);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(3, kSabado, h("12:01"), false), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(39, kQuarta, h("19:01"), false), 1.3);
    EXPECT_DOUBLE_EQ(FatorUrgenciaInternacao(39, kQuarta, h("07:00"), false), 1.0);
}

// The first field selects which code ranges count as tomography. With true, 41000000 to 41199999
// take the second price and 41200000 falls back to the first. With false, codes starting with 34
// or 36 take it, but 35000000 between them does not.
TEST(ValorFilme, tomographyRanges)
{
    FilmeConvenio cbhpm{true, Currency::parse("10,00"), Currency::parse("25,00")};
    EXPECT_EQ(ValorFilme("41000000", cbhpm), Currency::parse("25,00"));
    EXPECT_EQ(ValorFilme("41199999", cbhpm), Currency::parse("25,00"));
    EXPECT_EQ(ValorFilme("41200000", cbhpm), Currency::parse("10,00"));
    EXPECT_EQ(ValorFilme("34000000", cbhpm), Currency::parse("10,00"));
    FilmeConvenio amb{false, Currency::parse("10,00"), Currency::parse("25,00")};
    EXPECT_EQ(ValorFilme("34000000", amb), Currency::parse("25,00"));
    EXPECT_EQ(ValorFilme("36999999", amb), Currency::parse("25,00"));
    EXPECT_EQ(ValorFilme("35000000", amb), Currency::parse("10,00"));
    EXPECT_EQ(ValorFilme("41000000", amb), Currency::parse("10,00"));
    // A zero tomography price means the plan has none, so the ordinary film price applies even to
    // a tomography code.
    amb.filmeTom = Currency();
    EXPECT_EQ(ValorFilme("34000000", amb), Currency::parse("10,00"));
}

// The last two entries show the fallback: a code outside the list and an empty code both come to
// 1170.
TEST(ValorPorteApto, fixedAmounts)
{
    const std::vector<std::pair<const char*, int>> casos = {{"65620224", 255}, {"65620119", 400}, {"65620127", 577},
                                                            {"65620135", 699}, {"65620143", 866}, {"65620232", 1020},
                                                            {"65620000", 1170}, {"", 1170}};
    for (const auto& [codigo, valor] : casos) {
        EXPECT_EQ(ValorPorteApto(codigo), Currency::fromInteger(valor)) << codigo;
    }
}

// A numbered interval gives 24 divided by its hours, so "8/8 horas" gives 3. One character is not
// enough to decide: "1/1" and "12/12" start alike but give 24 and 2. Texts without a number, and
// the empty one, count as one dose.
TEST(DosesPorDia, byTheIntervalsFirstCharacters)
{
    const std::vector<std::pair<const char*, int>> casos = {
        {"Se necessário", 1}, {"A critério médico", 1}, {"1/1 hora", 24}, {"2/2 horas", 12}, {"3/3 horas", 8},
        {"4/4 horas", 6},     {"6/6 horas", 4},         {"8/8 horas", 3}, {"12/12 horas", 2}, {"24/24 horas", 1},
        {"", 1}};
    for (const auto& [intervalo, doses] : casos) {
        EXPECT_EQ(DosesPorDia(QString::fromUtf8(intervalo)), doses) << intervalo;
    }
}

// The later moment goes first and the result is cut down to full hours: 08:00 to 10:59 gives 2,
// and 08:00 to 07:59 two days later gives 47. Crossing midnight adds nothing by itself, as 23:30
// to 01:10 is 1.
TEST(HorasEntre, wholeHoursAlsoAcrossMidnight)
{
    const auto m = [](int dia, const char* hora) { return QDateTime(QDate(2024, 6, dia), h(hora)); };
    EXPECT_EQ(HorasEntre(m(10, "10:59"), m(10, "08:00")), 2);
    EXPECT_EQ(HorasEntre(m(10, "08:30"), m(10, "08:00")), 0);
    EXPECT_EQ(HorasEntre(m(11, "01:10"), m(10, "23:30")), 1);
    EXPECT_EQ(HorasEntre(m(11, "00:00"), m(10, "23:00")), 1);
    EXPECT_EQ(HorasEntre(m(11, "08:00"), m(10, "08:00")), 24);
    EXPECT_EQ(HorasEntre(m(12, "07:59"), m(10, "08:00")), 47);
}

}  // namespace
