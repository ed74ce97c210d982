// The typing pace and the pattern a typed text becomes.
#include <gtest/gtest.h>

#include "data/consulta/xBuscaIncremental.h"
#include "platform/ui/testing/QtPrinters.h"

namespace {

// One typed text with its two options, and the pattern and kind of search expected from them.
// contem is checked twice, as the flag itself and through the operator it selects.
struct CasoTermo {
    const char* texto;
    bool parcial;
    bool maiusculas;
    const char* padrao;
    bool contem;
};

class TermoDeBusca : public ::testing::TestWithParam<CasoTermo> {};

TEST_P(TermoDeBusca, montaOPadrao)
{
    const CasoTermo& c = GetParam();
    const TermoBusca t = MontaTermoBusca(QString::fromUtf8(c.texto), c.parcial, c.maiusculas);
    // Read as UTF-8 because of the "ação" case: as Latin-1 each accented letter would become two
    // characters and the capitals would not match.
    EXPECT_EQ(t.padrao, QString::fromUtf8(c.padrao));
    EXPECT_EQ(t.contem, c.contem);
    // A contains search needs LIKE for its "%" signs; otherwise the list starts at the term, so
    // the comparison is ">=".
    EXPECT_EQ(t.operador(), c.contem ? QStringLiteral("LIKE") : QStringLiteral(">="));
}

// A typed "%" stays in the term and the wrapping adds its own, hence "%" + "%MAR" + "%" =
// "%%MAR%". In " %mar" the first character is a blank, so the text is only trimmed to "%MAR" and
// compared with ">=". With two blanks in "maria  da silva", the first turns into "%" and the
// second remains, giving "% DA".
INSTANTIATE_TEST_SUITE_P(
    Casos, TermoDeBusca,
    ::testing::Values(CasoTermo{"mar", false, true, "MAR", false},            // from the term on, in capitals
                      CasoTermo{"  mar  ", false, true, "MAR", false},        // surrounding blanks dropped
                      CasoTermo{"%mar", false, true, "%%MAR%", true},         // a leading "%" asks for contains
                      CasoTermo{"%mar   ", false, true, "%%MAR%", true},      // trailing blanks do not count
                      CasoTermo{" %mar", false, true, "%MAR", false},        // a leading blank does count
                      CasoTermo{"mar", true, true, "%MAR%", true},            // "Busca Parcial"
                      CasoTermo{"maria silva", true, true, "%MARIA%SILVA%", true},
                      CasoTermo{"maria  da silva", true, true, "%MARIA% DA SILVA%", true},   // only the first blank
                      CasoTermo{"maria silva", false, true, "MARIA SILVA", false},
                      CasoTermo{"ação", false, true, "AÇÃO", false},
                      CasoTermo{"10.01", false, false, "10.01", false},      // codes keep their case
                      CasoTermo{"ab", false, false, "ab", false}));

TEST(PausaDaBusca, buscaNoDecimoPrimeiroTiqueDepoisDaUltimaTecla)
{
    TBuscaIncremental busca;
    busca.Alterou();
    // Ten ticks must pass quietly; the eleventh, after the loop, is the one that searches.
    for (int tique = 1; tique <= 10; ++tique) {
        EXPECT_FALSE(busca.Tique(QStringLiteral("MAR"))) << "tique " << tique;
    }
    EXPECT_TRUE(busca.Tique(QStringLiteral("MAR")));
}

TEST(PausaDaBusca, teclasSeguidasFazemUmaBuscaSo)
{
    TBuscaIncremental busca;
    int buscas = 0;
    for (const char* texto : {"M", "MA", "MAR"}) {
        // Each key restarts the count. Without that, the fifteen ticks of this loop would reach
        // eleven on the first tick of "MAR" and search too early.
        busca.Alterou();
        for (int i = 0; i < 5; ++i)
            buscas += busca.Tique(QString::fromLatin1(texto));
    }
    // Five ticks have already passed since the last key, so the sixth one here is the eleventh and
    // searches. The fourteen left after Reinicia are enough for another full pause, so a second
    // search would be counted.
    for (int i = 0; i < 20; ++i) {
        if (busca.Tique(QStringLiteral("MAR"))) {
            ++buscas;
            busca.Reinicia();
        }
    }
    EXPECT_EQ(buscas, 1);
}

TEST(PausaDaBusca, textoVazioOuSemAlteracaoNaoBusca)
{
    TBuscaIncremental busca;
    // Twenty ticks go well past the eleventh, so a false result comes from the lack of a change
    // and not from a short wait.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(busca.Tique(QStringLiteral("MAR")));   // nothing changed
    }
    busca.Alterou();
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(busca.Tique(QStringLiteral("   ")));   // an emptied box keeps the list
    }
}

TEST(PausaDaBusca, enterAntecipaABusca)
{
    TBuscaIncremental busca;
    busca.Alterou();
    // Antecipa does not search by itself: it makes the very next tick do so, instead of the
    // eleventh.
    busca.Antecipa();
    EXPECT_TRUE(busca.Tique(QStringLiteral("MAR")));
}
}  // namespace
