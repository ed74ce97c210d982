// The public-health requisitions filled from the fixture's attendance, their back pages and
// the mammography result, rendered item by item against the renderings kept in data/.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "printing/requests/xRequisicoesSUS.h"

namespace fichasatendimentotest {
namespace {

class RequisicoesSUSGuardadas : public FichasAtendimentoTest {};

TEST_F(RequisicoesSUSGuardadas, cadaRequisicaoRenderizaComoGuardada)
{
    const std::initializer_list<FichaGuardada> casos = {
        {"requisicao_citopatologico.txt", cria<TFicha_ExameCitopatologico>},
        {"requisicao_citopatologico_verso.txt", cria<TFicha_ExameCitopatologicoVerso>},
        {"requisicao_histopatologico.txt", cria<TFicha_ExameHistopatologico>},
        {"requisicao_histopatologico_verso.txt", cria<TFicha_ExameHistopatologicoVerso>},
        {"requisicao_mamografia.txt", cria<TFicha_ReqMamografia>},
        {"requisicao_mamografia_verso.txt", cria<TFicha_ReqMamografia_Verso>},
        {"requisicao_resultado_mamografia.txt", cria<TFicha_ResultadoMamo>},
        {"requisicao_programa_citopatologico.txt", cria<TRequiscaoexameCitopatologico>},
        {"requisicao_programa_citopatologico_verso.txt", cria<TRequiscaoexameCitopatologico2>},
    };
    // The attendance is today's: the birth date keeps the age the same from day to day,
    // and the dates and the print time are today's.
    paciente({{"COR", "1"}, {"SEXO", "F"}, {"NASC", dia(QDate::currentDate().addYears(-46).addDays(-10))}});
    comparaComGuardadas(casos);
}

}  // namespace
}  // namespace fichasatendimentotest
