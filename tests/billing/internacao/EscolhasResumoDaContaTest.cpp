// What the TISS guides receive for the account dialog's choices: the charge choice, the
// condensing, the window, the kinds, the layout and the individual fee request.
#include <gtest/gtest.h>

#include "billing/internacao/xEscolhasResumoDaConta.h"

namespace formcontatest {
namespace {

// One dialog choice beside the value the guides must receive for it. The two enums are separate
// types, so the pairing is written out by hand in the table below.
struct CasoCobrancaGuia {
    CobrancaConta escolha;
    CobrancaResumo guia;
};

class EscolhasResumoCobranca : public ::testing::TestWithParam<CasoCobrancaGuia> {};

// Each choice goes through both conversions, the summary's and the individual fee request's, so
// the two guides cannot come to name the same choice differently.
TEST_P(EscolhasResumoCobranca, namesTheChargeChoiceAsTheGuidesDo)
{
    EscolhasContaInternacao e;
    e.opcoes.cobranca = GetParam().escolha;
    EXPECT_EQ(EscolhasResumoDaConta(e).cobranca, GetParam().guia);
    PedidoHonorarioIndividual p;
    p.cobrar = GetParam().escolha;
    EXPECT_EQ(PedidoHonorarioDaConta(p).cobrar, GetParam().guia);
}

// Several names differ between the two enums: Hon must become Honorario, Bloq must become
// Bloqueado and SH must become SimHonorario. A choice added to the dialog needs a row here,
// otherwise its conversion goes unchecked.
INSTANTIATE_TEST_SUITE_P(EscolhasResumoDaConta, EscolhasResumoCobranca,
                         ::testing::Values(CasoCobrancaGuia{CobrancaConta::Sim, CobrancaResumo::Sim},
                                           CasoCobrancaGuia{CobrancaConta::Nao, CobrancaResumo::Nao},
                                           CasoCobrancaGuia{CobrancaConta::Hon, CobrancaResumo::Honorario},
                                           CasoCobrancaGuia{CobrancaConta::Bloq, CobrancaResumo::Bloqueado},
                                           CasoCobrancaGuia{CobrancaConta::SH, CobrancaResumo::SimHonorario},
                                           CasoCobrancaGuia{CobrancaConta::Todos, CobrancaResumo::Todos}));

struct CasoCondensaGuia {
    CondensaConta escolha;
    CondensaResumo guia;
};

class EscolhasResumoCondensa : public ::testing::TestWithParam<CasoCondensaGuia> {};

// Only the condensing is set and compared, the other choices staying at their defaults. Tudo has
// to arrive as Tudo and not fall back to Sim.
TEST_P(EscolhasResumoCondensa, condensesAsTheDialogSays)
{
    EscolhasContaInternacao e;
    e.opcoes.condensa = GetParam().escolha;
    EXPECT_EQ(EscolhasResumoDaConta(e).condensa, GetParam().guia);
}

INSTANTIATE_TEST_SUITE_P(EscolhasResumoDaConta, EscolhasResumoCondensa,
                         ::testing::Values(CasoCondensaGuia{CondensaConta::Sim, CondensaResumo::Sim},
                                           CasoCondensaGuia{CondensaConta::Nao, CondensaResumo::Nao},
                                           CasoCondensaGuia{CondensaConta::Tudo, CondensaResumo::Tudo}));

struct CasoJanelaGuia {
    bool janela;
};

class EscolhasResumoJanela : public ::testing::TestWithParam<CasoJanelaGuia> {};

// With janela true the guide must get imprimirTudo false, and with janela false it must get true.
// The two dates are expected in both cases, so printing the whole stay does not blank them.
TEST_P(EscolhasResumoJanela, takesTheWindowOrTheWholeStayWithTheDialogsDates)
{
    EscolhasContaInternacao e;
    e.opcoes.de = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    // The 59 seconds show that the end passes through unrounded: a value cut to 18:30:00 would
    // fail the comparison of fim.
    e.opcoes.ate = QDateTime(QDate(2026, 3, 12), QTime(18, 30, 59));
    e.opcoes.imprimirTudo = !GetParam().janela;
    // The selection holds a window only when one is in force, so the second case converts with
    // that field unset and the dates can come only from the options.
    if (GetParam().janela)
        e.selecao.janela = JanelaConta{e.opcoes.de, e.opcoes.ate};
    const EscolhasResumoInternacao r = EscolhasResumoDaConta(e);
    EXPECT_EQ(r.imprimirTudo, !GetParam().janela);
    EXPECT_EQ(r.inicio, e.opcoes.de);
    EXPECT_EQ(r.fim, e.opcoes.ate);
}

INSTANTIATE_TEST_SUITE_P(EscolhasResumoDaConta, EscolhasResumoJanela, ::testing::Values(CasoJanelaGuia{true}, CasoJanelaGuia{false}));

struct CasoLayoutGuia {
    LayoutResumoInternacao escolha;
    LayoutResumo guia;
};

class EscolhasResumoLayout : public ::testing::TestWithParam<CasoLayoutGuia> {};

TEST_P(EscolhasResumoLayout, printsTheLayoutTheDialogChose)
{
    EXPECT_EQ(LayoutResumoDaConta(GetParam().escolha), GetParam().guia);
}

// The guide's enum names a schema version where the dialog's names a generation: TISS4 prints as
// V4_01_00 and TISS3 as V3_00_01.
INSTANTIATE_TEST_SUITE_P(EscolhasResumoDaConta, EscolhasResumoLayout,
                         ::testing::Values(CasoLayoutGuia{LayoutResumoInternacao::TISS4, LayoutResumo::V4_01_00},
                                           CasoLayoutGuia{LayoutResumoInternacao::TISS3, LayoutResumo::V3_00_01},
                                           CasoLayoutGuia{LayoutResumoInternacao::Antigo, LayoutResumo::Antigo}));

TEST(EscolhasResumoDaConta, carriesTheStayTheTickedKindsAndTheCaptionsChoices)
{
    EscolhasContaInternacao e;
    e.selecao.codigocps = 8812;
    e.selecao.periodos = {4, 7};
    // The kinds travel as a string of letters and arrive as an array of flags, so "HT" must switch
    // on exactly two of the lettered positions.
    e.opcoes.tipos = QStringLiteral("HT");
    e.opcoes.matMed = false;
    e.opcoes.pacote = true;
    e.opcoes.nomeMedico = true;
    EscolhasResumoInternacao r = EscolhasResumoDaConta(e);
    EXPECT_EQ(r.codigocps, 8812);
    EXPECT_EQ(r.periodos, (QList<int>{4, 7}));
    // The loop stops before the last position because that one follows matMed and not a letter of
    // the string. The letter is streamed so that a failure names the kind concerned.
    for (int i = 0; i < kTiposConta - 1; ++i) {
        const QChar letra = LetraTipoConta(i);
        EXPECT_EQ(r.tipos[i], letra == u'H' || letra == u'T') << QString(letra).toStdString();
    }
    EXPECT_FALSE(r.tipos[kTiposConta - 1]);
    EXPECT_TRUE(r.pacote);
    EXPECT_TRUE(r.profissional);
    // Only matMed changes before the second conversion, which ties the last flag to that option
    // alone.
    e.opcoes.matMed = true;
    EXPECT_TRUE(EscolhasResumoDaConta(e).tipos[kTiposConta - 1]);
}

TEST(EscolhasResumoDaConta, theFeeRequestKeepsTheProfessionalAndTheCurrentPeriod)
{
    // The current treatment is 15, the second of the list, so a conversion that merely took the
    // first treatment would give 12 and fail.
    PedidoHonorarioIndividual p;
    p.codigocps = 8812;
    p.tratamentos = {12, 15};
    p.medico = 20;
    p.tratamentoAtual = 15;
    p.convenioAtual = 3;
    const PedidoHonorarioInternacao g = PedidoHonorarioDaConta(p);
    EXPECT_EQ(g.codigocps, 8812);
    EXPECT_EQ(g.tratamentos, (QList<int>{12, 15}));
    EXPECT_EQ(g.medico, 20);
    EXPECT_EQ(g.tratamentoAtual, 15);
    EXPECT_EQ(g.convenioAtual, 3);
}

}  // namespace
}  // namespace formcontatest
