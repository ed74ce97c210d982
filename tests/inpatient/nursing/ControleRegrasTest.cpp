// The rules of the control tabs that need no window: the device's due change, the
// vital-signs period, the knee-height formula and the target weight, the drains text, the
// grid's pictures and hints.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <cmath>

#include "inpatient/nursing/xBalancoHidrico.h"
#include "inpatient/nursing/xRegrasControleEnf.h"

namespace {

// Blanks around the number are ignored, but anything other than a whole, non-negative count of
// hours yields no due moment. "0" is valid and returns the start itself. For "130", five days and
// ten hours after 10 March 08:00 is 15 March 18:00.
TEST(TrocaDeDispositivo, dueMomentIsTheStartPlusWholeHours)
{
    const QDateTime inicio(QDate(2026, 3, 10), QTime(8, 0));
    const struct {
        const char* intervalo;
        std::optional<QDateTime> devida;
    } casos[] = {
        {"12", QDateTime(QDate(2026, 3, 10), QTime(20, 0))},
        {" 12 ", QDateTime(QDate(2026, 3, 10), QTime(20, 0))},
        {"0", inicio},
        {"24", QDateTime(QDate(2026, 3, 11), QTime(8, 0))},
        {"72", QDateTime(QDate(2026, 3, 13), QTime(8, 0))},
        {"130", QDateTime(QDate(2026, 3, 15), QTime(18, 0))},
        {"72h", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
    };
    // The interval is printed on failure, since the cases share one assertion.
    for (const auto& c : casos)
        EXPECT_EQ(TrocaDispositivo(inicio, QString::fromLatin1(c.intervalo)), c.devida) << c.intervalo;
}

TEST(PeriodoDosSinais, anEndBeforeTheStartOnOneDateIsOnTheNextDay)
{
    const QDate hoje(2026, 3, 10);
    // 05:59 lies before 06:00 on the same date, so the end moves to the next day. Its seconds
    // become 59, so a reading taken within the last minute still falls in the period.
    const PeriodoSinaisVitais turno = PeriodoDosSinaisVitais(hoje, "06:00", hoje, "05:59");
    EXPECT_EQ(turno.inicio, QDateTime(hoje, QTime(6, 0)));
    EXPECT_EQ(turno.fim, QDateTime(hoje.addDays(1), QTime(5, 59, 59)));
    // The dates already differ, so the end stays on its own date although its clock time is
    // earlier than the start's.
    const PeriodoSinaisVitais dias = PeriodoDosSinaisVitais(hoje.addDays(-2), "06:00", hoje, "05:59");
    EXPECT_EQ(dias.fim, QDateTime(hoje, QTime(5, 59, 59)));
    const PeriodoSinaisVitais tarde = PeriodoDosSinaisVitais(hoje, "07:00", hoje, "19:00");
    EXPECT_EQ(tarde.fim, QDateTime(hoje, QTime(19, 0, 59)));
}

TEST(FormulaNutricao, kneeHeightByTableRow)
{
    // Sex and age choose the row, and the older row begins at 65 itself: for a woman with knee
    // height 50, age 64 gives 164.303 and age 65 gives 160.78. An unknown sex or an age of zero
    // gives no height.
    const struct {
        const char* sexo;
        int idade;
        double kh;
        std::optional<double> altura;
    } casos[] = {
        {"F", 64, 50, 164.303},
        {"F", 65, 50, 1.83 * 50 + 84.88 - 0.24 * 65},
        {"M", 40, 50, 2.184 * 50 + 51.875},
        {"M", 70, 50, 2.08 * 50 + 64.19 - 0.04 * 70},
        {"X", 40, 50, std::nullopt},
        {"F", 0, 50, std::nullopt},
    };
    for (const auto& c : casos) {
        const std::optional<double> a = AlturaEstimadaJoelho(QString::fromLatin1(c.sexo), c.idade, c.kh);
        // Presence is asserted first, so the expected value is not dereferenced when the case has
        // none.
        ASSERT_EQ(a.has_value(), c.altura.has_value()) << c.sexo << c.idade;
        if (a) {
            EXPECT_NEAR(*a, *c.altura, 1e-9) << c.sexo << c.idade;
        }
    }
    // Pins the row for 65 to a plain number, 91.5 + 84.88 - 15.6, apart from the expression in the
    // table.
    EXPECT_NEAR(*AlturaEstimadaJoelho("F", 65, 50), 160.78, 1e-9);
}

TEST(FormulaNutricao, targetWeightAndIndexAreTakenInMetres)
{
    // The factor depends on the state, and for "E" also on age: 22 at 40 and 24 at 66.
    EXPECT_DOUBLE_EQ(FatorPesoAlvo("E", 40), 22);
    EXPECT_DOUBLE_EQ(FatorPesoAlvo("E", 66), 24);
    EXPECT_DOUBLE_EQ(FatorPesoAlvo("D", 40), 18.5);
    EXPECT_DOUBLE_EQ(FatorPesoAlvo("O", 70), 27);
    // Height comes in centimetres and is turned into metres before squaring: 22 * 1.7 * 1.7 =
    // 63.58. The index for 70 is likewise 70 / 2.89, about 24.22.
    EXPECT_NEAR(PesoAlvo(22, 170), 22 * 1.7 * 1.7, 1e-9);
    EXPECT_NEAR(*IMCPeloPeso(70, 170), 70 / (1.7 * 1.7), 1e-9);
    // A weight of zero means that no index is returned, rather than an index of zero.
    EXPECT_FALSE(IMCPeloPeso(0, 170));
    EXPECT_EQ(EstadoNutricionalImpresso("O"), "OBESO");
    EXPECT_EQ(EstadoNutricionalImpresso("E"), "Risco Nutricional");
    EXPECT_EQ(EstadoNutricionalImpresso(""), "");
}

TEST(BalancoDaLinha, drugsCountWithIntravenousVolume)
{
    // Intake is 500 + 1000 + 100 + 0 = 1600 and output 800 + 100 + 50 + 30 = 980, hence 620. The
    // null HEMODIALISE counts as zero, and the two drains add up to 80.
    const QVariantMap linha{{"VO", 500}, {"IV", 1000}, {"MED", 100}, {"SANGUE", 0}, {"DIURESE", 800},
                            {"GI", 100}, {"HEMODIALISE", QVariant()}, {"DRENOTORAXD", 50}, {"VAC", 30}};
    ValoresBalanco v = ValoresDaLinha(linha);
    EXPECT_EQ(v.drenos, 80);
    EXPECT_EQ(v.balanco(), 620);
    QVariantMap comDroga = linha;
    // The drug volume joins the intravenous one, 1000 + 100, and raises the balance by the same
    // 100, from 620 to 720.
    comDroga.insert("DROGASBALANCO", 100);
    v = ValoresDaLinha(comDroga);
    EXPECT_EQ(v.ivComDrogas(), 1100);
    EXPECT_EQ(v.balanco(), 720);
}

TEST(BalancoDaLinha, drainsTextNamesEachFilledDrain)
{
    // With no drain filled even the "Dreno(s):" prefix is left out. Otherwise the comparison is
    // exact, including the comma and blank after the last drain.
    EXPECT_EQ(TextoDrenosBalanco({}), "");
    EXPECT_EQ(TextoDrenosBalanco({{"DRENOPORTOVACD", 20}}), "Dreno(s):Portovac direito20, ");
    EXPECT_EQ(TextoDrenosBalanco({{"DRENOTORAXD", 100}, {"VAC", 50}}), "Dreno(s):Torax direito 100, VAC 50, ");
}

TEST(GradeControle, painPicturesFollowTheScaleBands)
{
    // Neighbouring scores share a picture, 3 with 4 and 9 with 10, while 4 and 5 fall on two sides
    // of a band limit. Zero has its own picture, and an empty cell has none.
    EXPECT_EQ(IconeCelulaControle("DOR", "10"), IconeCelulaControle("DOR", "9"));
    EXPECT_EQ(IconeCelulaControle("DOR", "4"), IconeCelulaControle("DOR", "3"));
    EXPECT_NE(IconeCelulaControle("DOR", "4"), IconeCelulaControle("DOR", "5"));
    EXPECT_EQ(IconeCelulaControle("DOR", "0"), "dor0");
    EXPECT_EQ(IconeCelulaControle("DOR", ""), "");
    EXPECT_EQ(IconeCelulaControle("IMPRESSO", "S"), "impresso");
    EXPECT_EQ(IconeCelulaControle("IMPRESSO", "N"), "");
    // "Nada" shows no picture, a known colour is appended to "news", and a colour outside the
    // known ones falls back to plain "news".
    EXPECT_EQ(IconeCelulaControle("COR", "Nada"), "");
    EXPECT_EQ(IconeCelulaControle("COR", "Laranja"), "newsLaranja");
    EXPECT_EQ(IconeCelulaControle("COR", "Roxo"), "news");
}

TEST(GradeControle, hintsByColumn)
{
    // Three outcomes are told apart: a hint text, a column whose hint is deliberately empty, and a
    // column with no entry, which returns no value.
    EXPECT_EQ(DicaColunaControleEnf("IV"), QString("Via intravenoso"));
    EXPECT_EQ(DicaColunaControleEnf("DIURESE"), QString());
    EXPECT_FALSE(DicaColunaControleEnf("PAD").has_value());
}

}  // namespace
