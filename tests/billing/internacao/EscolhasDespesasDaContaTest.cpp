// What the other-expenses guide receives for the account dialog's choices: the layout, the
// kinds it leaves out in each layout, the packages, the charge choice, the window, the
// merging of materials and the output.
#include <gtest/gtest.h>

#include "billing/internacao/xEscolhasResumoDaConta.h"

namespace formcontatest {
namespace {

using E = EscolhasDespesasInternacao;

// One choice in the dialog, with the guide settings it should produce. The first fields after the
// name are input; layoutGuia, tiposGuia and cobrancaGuia are expectations, and retiraPacote serves
// as both.
struct CasoEscolhasDespesas {
    const char* nome;
    LayoutOutrasDespesas layout;
    QString tiposMarcados;   // the dialog's ticked kinds
    bool retiraPacote;
    CobrancaConta cobranca;
    E::Layout layoutGuia;
    QStringList tiposGuia;   // the kinds the guide lists
    E::Cobranca cobrancaGuia;
};

class EscolhasDespesas : public ::testing::TestWithParam<CasoEscolhasDespesas> {};

TEST_P(EscolhasDespesas, givesTheGuideTheLayoutKindsPackagesAndCharge)
{
    const CasoEscolhasDespesas& c = GetParam();
    EscolhasContaInternacao e;
    e.opcoes.tipos = c.tiposMarcados;
    e.opcoes.cobranca = c.cobranca;
    const E r = EscolhasDespesasDaConta(c.layout, e, c.retiraPacote);
    // Layout and package choice are optionals, so their presence is asserted before they are
    // dereferenced; reading an empty one would be undefined behaviour.
    ASSERT_TRUE(r.layout.has_value());
    EXPECT_EQ(*r.layout, c.layoutGuia);
    ASSERT_TRUE(r.retiraPacote.has_value());
    EXPECT_EQ(*r.retiraPacote, c.retiraPacote);
    EXPECT_EQ(r.cobranca, c.cobrancaGuia);
    // Compares presence letter by letter, so a kind that should have been left out fails just as a
    // missing one does.
    for (const QString t : {"A", "D", "G", "N", "T", "X"})
        EXPECT_EQ(r.tipos.contains(t), c.tiposGuia.contains(t)) << t.toStdString();
}

const QString kDespesasTodos = TiposQuadrosConta();
// Lacks D and T, which makes the two layouts differ: the older one lists A, G, N and X, the newer
// one still lists all six.
const QString kDespesasSemDiariaNemTaxa = QStringLiteral("ACEGHMNOPQRSUV");
const QStringList kDespesasTodasGuia{"A", "D", "G", "N", "T", "X"};

// The rows vary layout, ticked kinds, packages and charge together. Each name becomes the suffix
// of its test, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EscolhasDespesasDaConta, EscolhasDespesas,
    ::testing::Values(
        CasoEscolhasDespesas{"antigoTudo", LayoutOutrasDespesas::Despesas, kDespesasTodos, false, CobrancaConta::Sim, E::Layout::Antigo,
                     kDespesasTodasGuia, E::Cobranca::Sim},
        // The older layout leaves the unticked kinds out; materials and packages stay.
        CasoEscolhasDespesas{"antigoSemDiaria", LayoutOutrasDespesas::Despesas, kDespesasSemDiariaNemTaxa, false, CobrancaConta::Nao,
                     E::Layout::Antigo, {"A", "G", "N", "X"}, E::Cobranca::Nao},
        // The 3.02.00 layout lists them anyway.
        CasoEscolhasDespesas{"novoSemDiaria", LayoutOutrasDespesas::Despesas3_02_00, kDespesasSemDiariaNemTaxa, false, CobrancaConta::Hon,
                     E::Layout::Tiss030200, kDespesasTodasGuia, E::Cobranca::Honorario},
        CasoEscolhasDespesas{"novoSemPacote", LayoutOutrasDespesas::Despesas3_02_00, kDespesasTodos, true, CobrancaConta::Bloq,
                     E::Layout::Tiss030200, kDespesasTodasGuia, E::Cobranca::Bloqueado},
        // "S/H" and "Todos" put no condition on the items.
        CasoEscolhasDespesas{"antigoSH", LayoutOutrasDespesas::Despesas, kDespesasTodos, true, CobrancaConta::SH, E::Layout::Antigo,
                     kDespesasTodasGuia, E::Cobranca::Todos},
        CasoEscolhasDespesas{"antigoTodos", LayoutOutrasDespesas::Despesas, QString(), false, CobrancaConta::Todos,
                     E::Layout::Antigo, {"X"}, E::Cobranca::Todos}),
    [](const ::testing::TestParamInfo<CasoEscolhasDespesas>& i) { return std::string(i.param.nome); });

TEST(EscolhasDespesasDaConta, carriesTheStayThePeriodsTheWindowAndTheOutput)
{
    EscolhasContaInternacao e;
    e.selecao.codigocps = 8812;
    e.selecao.periodos = {4, 7};
    // The dialog's dates alone do not limit the guide: while selecao.janela is unset, imprimirTudo
    // stays true.
    e.opcoes.de = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    e.opcoes.ate = QDateTime(QDate(2026, 3, 12), QTime(18, 30, 59));
    e.opcoes.condensaMatMed = false;
    e.opcoes.diretoGuias = true;
    // The blanks around the path are there to be trimmed.
    e.opcoes.arquivo = QStringLiteral(" /tmp/despesas.pdf ");
    E r = EscolhasDespesasDaConta(LayoutOutrasDespesas::Despesas, e, false);
    EXPECT_EQ(r.codigoint, 8812);
    EXPECT_EQ(r.periodos, (std::vector<int>{4, 7}));
    EXPECT_TRUE(r.imprimirTudo);
    EXPECT_FALSE(r.condensaMatMed);
    EXPECT_TRUE(r.direto);
    EXPECT_EQ(r.salvarArquivo, QStringLiteral("/tmp/despesas.pdf"));

    // Setting the window is what turns imprimirTudo off and makes its two ends the start and end
    // of the guide.
    e.selecao.janela = JanelaConta{e.opcoes.de, e.opcoes.ate};
    // This word is not taken as a path: no file name reaches the guide.
    e.opcoes.arquivo = QStringLiteral("prepare");
    r = EscolhasDespesasDaConta(LayoutOutrasDespesas::Despesas, e, false);
    EXPECT_FALSE(r.imprimirTudo);
    EXPECT_EQ(r.inicio, e.opcoes.de);
    EXPECT_EQ(r.fim, e.opcoes.ate);
    EXPECT_TRUE(r.salvarArquivo.isEmpty());
}

}  // namespace
}  // namespace formcontatest
