// The status names of the result lists: one table of rules, each list its variant.
#include <gtest/gtest.h>

#include "data/xNomeStatusExame.h"

namespace {

using V = VarianteStatusExame;

// One row of the table below: a list, the facts of one exam and the name that list must show.
// Traced for the results window, {"E", false, "7", "3", false} gives "Concluido" because the
// signature "7" wins over the lab status "3", which without it gives "Repete nova amostra".
struct CasoNomeStatus {
    V variante;
    // Filled by position, so swapping assinatura with statusLab, or temNumLaudo with laudado,
    // would still compile and quietly change what the rows mean.
    SituacaoExame situacao;
    // UTF-8 text. An empty string is a real expectation: the prescription's list has no name for
    // lab status "2" without a signature.
    const char* esperado;
};

// Holds no state, so the rows don't depend on each other or on their order.
class NomeStatusExame : public ::testing::TestWithParam<CasoNomeStatus> {};

// Runs once per row. Blanks show why the variant matters: a signature of " " counts as none in the
// results window ("Processando"), but as a signature in the consultation record's list
// ("Concluido").
TEST_P(NomeStatusExame, nameOfTheVariant)
{
    const CasoNomeStatus& c = GetParam();
    // QString compares a null and an empty string as equal, so the row expecting "" accepts
    // either.
    EXPECT_EQ(NomeStatus(c.situacao, c.variante), QString::fromUtf8(c.esperado));
}

// tipo, temNumLaudo, assinatura, statusLab, laudado
INSTANTIATE_TEST_SUITE_P(
    Variantes, NomeStatusExame,
    ::testing::Values(
        // the results window
        CasoNomeStatus{V::ResultadosExames, {"R", true, "", "", true}, "Executado"},
        CasoNomeStatus{V::ResultadosExames, {"R", true, "12", "", true}, "Concluido"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "", "3", false}, "Repete nova amostra"},
        CasoNomeStatus{V::ResultadosExames, {"E", true, "", "3", true}, "Executado"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "", "", false}, "Processando"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "", "4", false}, "Em andamento"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "", "1", false}, "Pendente"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "", "9", false}, "Pendente"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, "7", "3", false}, "Concluido"},
        CasoNomeStatus{V::ResultadosExames, {"Q", true, "", "", false}, "Concluido"},
        CasoNomeStatus{V::ResultadosExames, {"U", true, "", "", false}, "Processando"},
        CasoNomeStatus{V::ResultadosExames, {"E", false, " ", " ", false}, "Processando"},
        // the nursing chart's exams: the same rules
        CasoNomeStatus{V::ExamesEnfermagem, {"R", true, "", "", true}, "Executado"},
        CasoNomeStatus{V::ExamesEnfermagem, {"E", false, "", "3", false}, "Repete nova amostra"},
        // the main window: a signature counts only with a report
        CasoNomeStatus{V::PainelPrincipal, {"E", true, "", "3", true}, "Executado"},
        CasoNomeStatus{V::PainelPrincipal, {"E", true, "5", "", true}, "Concluido"},
        CasoNomeStatus{V::PainelPrincipal, {"E", false, "5", "", false}, "Processando"},
        CasoNomeStatus{V::PainelPrincipal, {"R", false, "", "4", false}, "Em andamento"},
        CasoNomeStatus{V::PainelPrincipal, {"E", false, "", "2", false}, "Pendente"},
        // the prescription's list: its own names and no "Executado"
        CasoNomeStatus{V::ResultadosPrescricao, {"R", true, "", "", true}, "Concluido"},
        CasoNomeStatus{V::ResultadosPrescricao, {"E", false, "", "", true}, "Para Laudar"},
        CasoNomeStatus{V::ResultadosPrescricao, {"E", false, "", "1", false}, "Pendente"},
        CasoNomeStatus{V::ResultadosPrescricao, {"E", false, "", "2", false}, ""},
        CasoNomeStatus{V::ResultadosPrescricao, {"E", false, "3", "2", false}, "Concluido"},
        // the consultation record's list compares the values as read
        CasoNomeStatus{V::LaudosConsultorio, {"E", false, "", " ", false}, "Pendente"},
        CasoNomeStatus{V::LaudosConsultorio, {"E", false, " ", "", true}, "Concluido"},
        CasoNomeStatus{V::LaudosConsultorio, {"E", false, "", "", true}, "Executado"}));

}  // namespace
