// The rules of a note that need no window: the time lock, the author notice, the bowel
// movements, the admission copy and the stay warning.
#include <gtest/gtest.h>

#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/ui/testing/QtPrinters.h"

namespace {

// A fixed moment handed to the rule as an argument, which keeps the results independent of the
// machine's clock. It must stay above the dates derived from it, because namespace constants in
// one file are initialised in order of definition.
const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0));

// One row of the table below. The field nome becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct CasoTrava {
    const char* nome;
    int trava;
    QDateTime momento;
    OperacaoEvolucao operacao;
    const char* recusa;   // null: allowed
};

class TravaEvolucao : public testing::TestWithParam<CasoTrava> {};

TEST_P(TravaEvolucao, recusaOuDeixa)
{
    const CasoTrava& c = GetParam();
    const std::optional<QString> r = RecusaTravaEvolucao(c.trava, c.momento, agora, c.operacao);
    // No value means the operation is allowed. In the refused branch value_or turns a missing
    // refusal into an empty text, so the case fails with a readable difference instead of an
    // exception.
    if (!c.recusa)
        EXPECT_FALSE(r.has_value()) << r.value_or(QString()).toStdString();
    else
        EXPECT_EQ(r.value_or(QString()), QString::fromUtf8(c.recusa));
}

// Exactly 24 hours before agora, which a lock of 1 still lets through. The limit itself is
// allowed, and the case 48 hours back is refused.
const QDateTime ontem10 = agora.addDays(-1);
const QDateTime anteontem10 = agora.addDays(-2);

// The lock's value decides both its unit and its wording. 1 and 2 are days spoken of as 24 and 48
// hours, 4 and 7 are plain days, and 0 lets even a note of thirty days through. 12 counts hours:
// 11 hours old passes and 13 is refused, and so is a note one hour ahead, with the same text. The
// verb follows the operation.
INSTANTIATE_TEST_SUITE_P(
    Casos, TravaEvolucao,
    testing::Values(
        CasoTrava{"um_ontem", 1, ontem10, OperacaoEvolucao::Editar, nullptr},
        CasoTrava{"um_anteontem_incluir", 1, anteontem10, OperacaoEvolucao::Incluir,
                  "Impossivel Incluir c/ data\rposterior a 24 horas \rParametro: DiasTravaEvolucao = 1"},
        CasoTrava{"um_anteontem_editar", 1, anteontem10, OperacaoEvolucao::Editar,
                  "Impossivel Editar c/ data\rposterior a 24 horas \rParametro: DiasTravaEvolucao = 1"},
        CasoTrava{"um_anteontem_excluir", 1, anteontem10, OperacaoEvolucao::Excluir,
                  "Impossivel Excluir c/ data\rposterior a 24 horas \rParametro: DiasTravaEvolucao = 1"},
        CasoTrava{"dois_anteontem", 2, anteontem10, OperacaoEvolucao::Editar, nullptr},
        CasoTrava{"dois_tres_dias", 2, agora.addDays(-3), OperacaoEvolucao::Excluir,
                  "Impossivel Excluir c/ data\rposterior a 48 horas \rParametro: DiasTravaEvolucao = 2"},
        CasoTrava{"doze_onze_horas", 12, agora.addSecs(-11 * 3600), OperacaoEvolucao::Editar, nullptr},
        CasoTrava{"doze_treze_horas", 12, agora.addSecs(-13 * 3600), OperacaoEvolucao::Incluir,
                  "Impossível Incluir com data/hora maior que a atual ou posterior a 12 horas.\r"
                  "Parametro: DiasTravaEvolucao = 12"},
        CasoTrava{"doze_futuro", 12, agora.addSecs(3600), OperacaoEvolucao::Editar,
                  "Impossível Editar com data/hora maior que a atual ou posterior a 12 horas.\r"
                  "Parametro: DiasTravaEvolucao = 12"},
        CasoTrava{"doze_excluir", 12, agora.addDays(-1), OperacaoEvolucao::Excluir,
                  "Impossível Excluir com data/hora maior que a atual ou posterior a 12 horas.\r"
                  "Parametro: DiasTravaEvolucao = 12"},
        CasoTrava{"sete_seis_dias", 7, agora.addDays(-6), OperacaoEvolucao::Excluir, nullptr},
        CasoTrava{"sete_oito_dias_incluir", 7, agora.addDays(-8), OperacaoEvolucao::Incluir,
                  "Impossivel Incluir c/ data\rposterior a 7 dias \rParametro: DiasTravaEvolucao = 7"},
        CasoTrava{"sete_oito_dias_editar", 7, agora.addDays(-8), OperacaoEvolucao::Editar,
                  "Impossivel Editar c/ data\rposterior a 7 dias \rParametro: DiasTravaEvolucao = 7"},
        CasoTrava{"quatro_cinco_dias", 4, agora.addDays(-5), OperacaoEvolucao::Excluir,
                  "Impossivel Excluir c/ data\rposterior a 4 dias \rParametro: DiasTravaEvolucao = 4"},
        CasoTrava{"zero_nada_trava", 0, agora.addDays(-30), OperacaoEvolucao::Editar, nullptr}),
    [](const testing::TestParamInfo<CasoTrava>& i) { return std::string(i.param.nome); });

TEST(TravaEvolucaoParametro, vazioOuIlegivelContaUm)
{
    // Empty, blank and non-numeric texts all fall back to a lock of 1, not to 0, which would lift
    // the lock altogether. Blanks around a number are ignored.
    EXPECT_EQ(LeTravaEvolucao(QString()), 1);
    EXPECT_EQ(LeTravaEvolucao(QStringLiteral("  ")), 1);
    EXPECT_EQ(LeTravaEvolucao(QStringLiteral("x")), 1);
    EXPECT_EQ(LeTravaEvolucao(QStringLiteral("12")), 12);
    EXPECT_EQ(LeTravaEvolucao(QStringLiteral(" 7 ")), 7);
}

TEST(AvisoAutor, nomeiaOsDoisUsuarios)
{
    // The logged user comes first and the note's author second. For Editar this notice says
    // "Alterar", unlike the time lock, which says "Editar".
    EXPECT_EQ(AvisoAutorEvolucao(QStringLiteral("MARIA"), QStringLiteral("JOAO"), OperacaoEvolucao::Editar),
              QStringLiteral("Atenção! Esse Registro não foi feito por você MARIA\rEsse Registro foi feito pelo "
                             "usuário JOAO\rImpossivel Alterar"));
    EXPECT_TRUE(AvisoAutorEvolucao(QStringLiteral("MARIA"), QStringLiteral("JOAO"), OperacaoEvolucao::Excluir)
                    .endsWith(QStringLiteral("\rImpossivel Excluir")));
}

TEST(Dejecao, somenteMaisAteQuatro)
{
    // The empty text is valid, so the field may stay unfilled. The whole text must match: "+x"
    // fails although it begins well, and five signs are one too many.
    for (const char* v : {"", "+", "++", "+++", "++++"})
        EXPECT_TRUE(DejecaoEvolucaoValida(QString::fromLatin1(v))) << v;
    for (const char* v : {"x", "+++++", "+x", "1"})
        EXPECT_FALSE(DejecaoEvolucaoValida(QString::fromLatin1(v))) << v;
}

TEST(Consciencia, nomesDosNiveis)
{
    EXPECT_EQ(NomeConsciencia(QStringLiteral("0")), QStringLiteral("Alerta"));
    EXPECT_EQ(NomeConsciencia(QStringLiteral("3")), QStringLiteral("Inconsciente"));
    // A level beyond the known ones gives an empty name, just as an empty value does.
    EXPECT_EQ(NomeConsciencia(QStringLiteral("4")), QString());
    EXPECT_EQ(NomeConsciencia(QString()), QString());
}

TEST(CopiaAdmissao, secoesNaoVaziasNaOrdem)
{
    TextosAdmissao a;
    // A section of blanks only is dropped together with its heading. The others are trimmed,
    // underlined with as many dashes as the heading has letters (nine for Histórico) and parted by
    // an empty line, with no line break after the last.
    a.motivo = QStringLiteral("   ");
    a.historico = QStringLiteral(" febre ha 3 dias ");
    a.planoTerap = QStringLiteral("antibiotico");
    EXPECT_EQ(TextoCopiaAdmissao(a), QStringLiteral("Histórico\r\n---------\r\nfebre ha 3 dias\r\n\r\n"
                                                    "Plano Terapêutico\r\n-----------------\r\nantibiotico"));
    EXPECT_EQ(TextoCopiaAdmissao({}), QString());
}

TEST(DiariasInternamento, avisaSoAlemDasAutorizadas)
{
    // The limit is the sum of both figures: 3 authorised plus 2 extended makes 5, so the fifth day
    // is silent and the sixth warns. Designated initialisers must keep the order in which the
    // fields are declared.
    EXPECT_FALSE(AvisoDiariasInternamento({.diarias = 3, .prorrogadas = 2, .internados = 5}).has_value());
    EXPECT_EQ(AvisoDiariasInternamento({.diarias = 3, .prorrogadas = 2, .internados = 6}).value_or(QString()),
              QStringLiteral("Atenção!!! O Internamento tem 3 dias autorizados inicialmente\re 2 solicitados de "
                             "prorrogação, num total de 5 dias atorizados\rinicialmente+prorrogados, porém o paciente "
                             "tem 6 internados. \rFavor preenche a solicitação de prorrogação do internamento"));
}

}  // namespace
