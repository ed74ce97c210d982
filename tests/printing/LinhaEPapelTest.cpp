// The manual prescription line and the paper and header a document prints with.
#include <gtest/gtest.h>

#include "printing/prescriptions/xLinhaReceita.h"
#include "printing/documents/xPapelImpresso.h"

namespace {

TEST(LinhaReceitaManual, gruposEscolhidosEmOrdem)
{
    // Looking the positions up by text keeps this case independent of the list order. A text
    // missing from its list gives -1, which counts as nothing chosen, so its group would drop out
    // and the comparison would fail.
    const int xarope = int(impresso::apresentacoes().indexOf(QStringLiteral("Xarope")));
    const int oral = int(impresso::vias().indexOf(QStringLiteral("Oral")));
    const int tres = int(impresso::posologias().indexOf(QStringLiteral("3 vezes ao Dia (8/8 horas)")));
    EXPECT_EQ(impresso::linhaReceita(QStringLiteral("Dipirona"), xarope, oral, tres),
              QStringLiteral("Dipirona, Xarope, uso oral, 3 vezes ao dia"));
    EXPECT_EQ(impresso::linhaReceita(QStringLiteral("Dipirona"), -1, -1, -1), QStringLiteral("Dipirona"));
    // These positions are fixed on purpose: entry 11 must be Colírio and entry 10 Tópico, so
    // reordering either list breaks this line. The posology at -1 leaves no trailing comma.
    EXPECT_EQ(impresso::linhaReceita(QStringLiteral("Colírio X"), 11, 10, -1),
              QStringLiteral("Colírio X, Colírio, uso Tópico"));
}

TEST(LinhaReceitaManual, codigosDeUmCaractere)
{
    // One character per position: digits up to 9, then letters, so 10 gives A and 11 gives B. No
    // choice, -1, gives an empty code.
    EXPECT_EQ(impresso::codigoIndice(0), QStringLiteral("0"));
    EXPECT_EQ(impresso::codigoIndice(9), QStringLiteral("9"));
    EXPECT_EQ(impresso::codigoIndice(10), QStringLiteral("A"));
    EXPECT_EQ(impresso::codigoIndice(11), QStringLiteral("B"));
    EXPECT_TRUE(impresso::codigoIndice(-1).isEmpty());
}

// The two settings differ only in letter case and are separate inputs.
struct CasoPapel {
    const char* papel;
    const char* papelreceita;
    const char* PapelReceita;
    impresso::Papel esperado;
};

class PapelDoImpresso : public ::testing::TestWithParam<CasoPapel> {};

TEST_P(PapelDoImpresso, documentoDepoisAjustes)
{
    const CasoPapel& c = GetParam();
    EXPECT_EQ(impresso::papelDoImpresso(c.papel, c.papelreceita, c.PapelReceita), c.esperado)
        << c.papel << "|" << c.papelreceita << "|" << c.PapelReceita;
}

using P = impresso::Papel;
// A5 or A4 on the document wins over both settings; a blank one, even of spaces, leaves the choice
// to them. A4 then needs papelreceita to be exactly "A4" with PapelReceita not "A5": "A4" with
// "A5" gives A5, and so does lowercase "a4".
INSTANTIATE_TEST_SUITE_P(Casos, PapelDoImpresso,
                         ::testing::Values(CasoPapel{"A5", "A4", "A4", P::A5}, CasoPapel{"A5", "", "", P::A5},
                                           CasoPapel{"A4", "", "A5", P::A4}, CasoPapel{"A4", "A5", "", P::A4},
                                           CasoPapel{"  ", "A4", "", P::A4}, CasoPapel{"", "A4", "A5", P::A5},
                                           CasoPapel{"", "A4", "A4", P::A4}, CasoPapel{"", "", "A4", P::A5},
                                           CasoPapel{"", "A5", "", P::A5}, CasoPapel{"", "a4", "", P::A5}));

TEST(CabecalhoDoImpresso, documentoDecideAntesDoAjuste)
{
    // The document's N or S beats the setting. With the document empty, only the uppercase "NAO"
    // suppresses the header, so "nao" still prints it.
    EXPECT_FALSE(impresso::imprimeCabecalho(QStringLiteral("N"), QStringLiteral("SIM")));
    EXPECT_TRUE(impresso::imprimeCabecalho(QStringLiteral("S"), QStringLiteral("NAO")));
    EXPECT_TRUE(impresso::imprimeCabecalho(QString(), QStringLiteral("SIM")));
    EXPECT_FALSE(impresso::imprimeCabecalho(QString(), QStringLiteral("NAO")));
    EXPECT_TRUE(impresso::imprimeCabecalho(QString(), QStringLiteral("nao")));
}

}  // namespace
