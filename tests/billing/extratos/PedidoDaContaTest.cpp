// What a statement receives for the account dialog's choices: the charge choice, the
// condensing, the window and the output, case by case.
#include <gtest/gtest.h>

#include "billing/extratos/xPedidoDaConta.h"
#include "billing/internacao/xEscolhasContaInternacao.h"

namespace extratostest {
namespace {

using extrato::Condensacao;
using extrato::Saida;

// Each parameterized case fills an EscolhasContaInternacao with the choices it is about, passes it
// through extrato::PedidoDaConta and compares fields of the PedidoExtrato that comes back. The
// small structs pair an input choice with its expected result, and an empty fixture class binds
// each struct to its test, so a new case needs only another line in the matching instantiation.
// Choices a case does not set keep the defaults of EscolhasContaInternacao. The last test is not
// parameterized and checks that the remaining fields are carried over.
struct CasoCobrancaPedido {
    CobrancaConta escolha;
    int indice;
};

class PedidoDaContaCobranca : public ::testing::TestWithParam<CasoCobrancaPedido> {};

TEST_P(PedidoDaContaCobranca, takesTheChoiceByItsPlaceInTheList)
{
    EscolhasContaInternacao e;
    e.opcoes.cobranca = GetParam().escolha;
    EXPECT_EQ(extrato::PedidoDaConta(e).cobranca, GetParam().indice);
}

// The expected indexes are literals from 0 to 5 rather than casts of the enum, so a conversion
// that yields another number for a choice fails here whatever values the enum itself holds.
INSTANTIATE_TEST_SUITE_P(PedidoDaConta, PedidoDaContaCobranca,
                         ::testing::Values(CasoCobrancaPedido{CobrancaConta::Sim, 0}, CasoCobrancaPedido{CobrancaConta::Nao, 1},
                                           CasoCobrancaPedido{CobrancaConta::Hon, 2}, CasoCobrancaPedido{CobrancaConta::Bloq, 3},
                                           CasoCobrancaPedido{CobrancaConta::SH, 4}, CasoCobrancaPedido{CobrancaConta::Todos, 5}));

// Input and expected result are different enums with different words: the dialog's Sim has to
// arrive as Itens, which is not the same as Tudo.
struct CasoCondensaPedido {
    CondensaConta escolha;
    Condensacao condensa;
};

class PedidoDaContaCondensa : public ::testing::TestWithParam<CasoCondensaPedido> {};

TEST_P(PedidoDaContaCondensa, mergesAsTheDialogSays)
{
    EscolhasContaInternacao e;
    e.opcoes.condensa = GetParam().escolha;
    EXPECT_EQ(extrato::PedidoDaConta(e).condensa, GetParam().condensa);
}

INSTANTIATE_TEST_SUITE_P(PedidoDaConta, PedidoDaContaCondensa,
                         ::testing::Values(CasoCondensaPedido{CondensaConta::Sim, Condensacao::Itens},
                                           CasoCondensaPedido{CondensaConta::Nao, Condensacao::Nenhuma},
                                           CasoCondensaPedido{CondensaConta::Tudo, Condensacao::Tudo}));

struct CasoJanelaPedido {
    // janela is the input, whether the selection carries a window; imprimirTudo is the flag
    // expected in the request.
    bool janela;
    bool imprimirTudo;
};

class PedidoDaContaJanela : public ::testing::TestWithParam<CasoJanelaPedido> {};

TEST_P(PedidoDaContaJanela, takesTheWindowOrTheWholeStayWithTheDialogsDates)
{
    EscolhasContaInternacao e;
    e.opcoes.de = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    e.opcoes.ate = QDateTime(QDate(2026, 3, 12), QTime(18, 30, 59));
    // The option is set to the opposite of janela, and the window is filled only when janela is
    // true. The two inputs agree in both cases, so the test holds whichever of them PedidoDaConta
    // reads.
    e.opcoes.imprimirTudo = !GetParam().janela;
    if (GetParam().janela)
        e.selecao.janela = JanelaConta{e.opcoes.de, e.opcoes.ate};
    const extrato::PedidoExtrato p = extrato::PedidoDaConta(e);
    EXPECT_EQ(p.imprimirTudo, GetParam().imprimirTudo);
    EXPECT_EQ(p.de, e.opcoes.de);
    // The end is compared with a written-out value, so its 59 seconds must arrive unrounded. The
    // dates are checked in the whole-stay case too, where no window is set in the selection.
    EXPECT_EQ(p.ate, QDateTime(QDate(2026, 3, 12), QTime(18, 30, 59)));
}

INSTANTIATE_TEST_SUITE_P(PedidoDaConta, PedidoDaContaJanela,
                         ::testing::Values(CasoJanelaPedido{true, false}, CasoJanelaPedido{false, true}));

// arquivo and direto are the dialog's inputs, saida and pdf the expected results. The texts are
// converted with fromLatin1, so a case with accented letters would need another conversion.
struct CasoSaidaPedido {
    const char* arquivo;
    bool direto;
    Saida saida;
    const char* pdf;
};

class PedidoDaContaSaida : public ::testing::TestWithParam<CasoSaidaPedido> {};

TEST_P(PedidoDaContaSaida, goesWhereTheDialogSends)
{
    EscolhasContaInternacao e;
    e.opcoes.arquivo = QString::fromLatin1(GetParam().arquivo);
    e.opcoes.diretoConta = GetParam().direto;
    const extrato::PedidoExtrato p = extrato::PedidoDaConta(e);
    EXPECT_EQ(p.saida, GetParam().saida);
    EXPECT_EQ(p.arquivo, QString::fromLatin1(GetParam().pdf));
}

// The first two cases keep direto true and still end in Prepara and Arquivo, so the text in
// arquivo decides before the flag does. The last two differ only in direto: true gives the
// printer, false the preview.
INSTANTIATE_TEST_SUITE_P(PedidoDaConta, PedidoDaContaSaida,
                         ::testing::Values(CasoSaidaPedido{"prepare", true, Saida::Prepara, ""},
                                           CasoSaidaPedido{"/tmp/conta.pdf", true, Saida::Arquivo, "/tmp/conta.pdf"},
                                           CasoSaidaPedido{"", true, Saida::Impressora, ""},
                                           CasoSaidaPedido{"", false, Saida::Previa, ""}));

TEST(PedidoDaConta, carriesTheStayTheKindsAndTheLayoutChoices)
{
    EscolhasContaInternacao e;
    e.selecao.codigocps = 8812;
    e.selecao.periodos = {4, 7};
    e.selecao.unidadeNegocio = 3;
    e.opcoes.tipos = QStringLiteral("HT");
    // With matMed off the kinds stay "HT"; the end of the test turns it on.
    e.opcoes.matMed = false;
    e.opcoes.condensaMatMed = false;
    e.opcoes.pacote = true;
    e.opcoes.simplificada = true;
    e.opcoes.nomeMedico = true;
    e.opcoes.auditoria = true;
    e.opcoes.precoCusto = true;
    e.opcoes.imprimeData = false;
    e.opcoes.tipoAtend = QStringLiteral("INTERNAÇÃO");
    extrato::PedidoExtrato p = extrato::PedidoDaConta(e);
    EXPECT_EQ(p.codigocps, 8812);
    // The parentheses around the list keep the preprocessor from taking the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ(p.periodos, (QList<int>{4, 7}));
    EXPECT_EQ(p.unidadeNegocio, 3);
    EXPECT_EQ(p.tipos, QStringLiteral("HT"));
    EXPECT_FALSE(p.condensaMatMed);
    EXPECT_TRUE(p.pacote);
    EXPECT_TRUE(p.simplificada);
    EXPECT_TRUE(p.nomeMedico);
    EXPECT_TRUE(p.auditoria);
    EXPECT_TRUE(p.precoCusto);
    EXPECT_FALSE(p.imprimeData);
    EXPECT_EQ(p.tipoAtend, QStringLiteral("INTERNAÇÃO"));
    // Only matMed changes before the second conversion, so the added X in "HTX" can come from
    // nothing else.
    e.opcoes.matMed = true;
    EXPECT_EQ(extrato::PedidoDaConta(e).tipos, QStringLiteral("HTX"));
}

}  // namespace
}  // namespace extratostest
