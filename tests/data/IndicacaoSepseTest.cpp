/*
 * Checks how the vital signs of an attendance become a sepsis level and then an indication.
 * NivelSepse turns an optional assessment into a number, and IndicaSepse and IndicaFebre decide
 * from that number. UltimaAvaliacaoSepse supplies the assessment from the EVOLUCAOENF rows. The
 * first two tests work on plain values; the last one needs the database and passes the row it
 * finds on to NivelSepse.
 */
#include <gtest/gtest.h>

#include "data/xIndicacaoSepse.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

struct Caso {
    const char* nome;
    std::optional<AvaliacaoSepse> avaliacao;
    int nivel;
};

// A sign left out stays without a value and adds nothing to the level, so 34.9 alone gives 1.
AvaliacaoSepse sinais(std::optional<double> temperatura, std::optional<int> fc = {}, std::optional<int> so2 = {},
                      std::optional<int> pas = {}, const QString& dispneia = {})
{
    AvaliacaoSepse a;
    a.temperatura = temperatura;
    a.fc = fc;
    a.so2 = so2;
    a.pas = pas;
    a.dispneia = dispneia;
    return a;
}

TEST(IndicacaoSepse, levelFromTheLatestAssessment)
{
    // Temperature 38.0, FC 95, SO2 90 and FR 24 count one each, which makes 4. Adding PAS 90 gives
    // 2, not 5: that sign sets the level instead of adding to it.
    AvaliacaoSepse quatro = sinais(38.0, 95, 90);
    quatro.fr = 24;
    const Caso casos[] = {
        {"38.0, FC 95, SO2 92", sinais(38.0, 95, 92), 2},
        {"the same with dyspnoea", sinais(38.0, 95, 92, {}, "S"), 2},
        {"36.5 with PAS 85", sinais(36.5, {}, {}, 85), 2},
        {"34.9 alone", sinais(34.9), 1},
        {"37.8 is no fever for the count", sinais(37.8), 0},
        {"SO2 90 counts", sinais(36.0, {}, 90), 1},
        {"a count of four", quatro, 4},
        {"a count of four with PAS 90 becomes 2", [&] { AvaliacaoSepse a = quatro; a.pas = 90; return a; }(), 2},
        {"dyspnoea N counts nothing", sinais(36.0, {}, {}, {}, "N"), 0},
        {"no assessment", std::nullopt, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NivelSepse(c.avaliacao), c.nivel);
    }
}

TEST(IndicacaoSepse, sepsisAndFeverIndications)
{
    EXPECT_TRUE(IndicaSepse(2));
    EXPECT_FALSE(IndicaSepse(1));
    // The limit itself is not fever: 37.9 indicates it, 37.8 does not.
    EXPECT_TRUE(IndicaFebre(1, 37.9));
    EXPECT_FALSE(IndicaFebre(1, 37.8));
    EXPECT_FALSE(IndicaFebre(2, 39.0));   // the sepsis indication stands in its place
}

class UltimaAvaliacao : public support::DatabaseTest {};

TEST_F(UltimaAvaliacao, newestVitalSignRowOfTheAttendance)
{
    const QDateTime agora = QDateTime::currentDateTime();
    EXPECT_FALSE(UltimaAvaliacaoSepse(db(), nullptr, 5).has_value());
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", 5}, {"TIPO", "7"}, {"DATAHORA", agora.addSecs(-60)}, {"TEMPERATURA", 38.5}});
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", 5}, {"TIPO", "7"}, {"DATAHORA", agora}, {"TEMPERATURA", 36.4},
                                             {"FC", 80}, {"COMA", "S"}});
    // The latest row of the three, but its TIPO is not "7", so it must be passed over.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", 5}, {"TIPO", "2"}, {"DATAHORA", agora.addSecs(60)}});
    const std::optional<AvaliacaoSepse> a = UltimaAvaliacaoSepse(db(), nullptr, 5);
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(a->temperatura.has_value());
    EXPECT_DOUBLE_EQ(*a->temperatura, 36.4);
    EXPECT_EQ(a->fc, 80);
    EXPECT_FALSE(a->fr.has_value());
    // The level is 2 although 36.4 is no fever, so COMA was read from the row as well.
    EXPECT_EQ(NivelSepse(a), 2);
}

}  // namespace
