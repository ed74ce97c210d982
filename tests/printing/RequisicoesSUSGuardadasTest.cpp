// The public-health requisitions filled from the fixture's attendance, their back pages and
// the mammography result, rendered item by item against the renderings kept in data/.
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "FichasAtendimentoFixture.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/report/Document.h"
#include "printing/requests/xRequisicoesSUS.h"

namespace fichasatendimentotest {
namespace {

class RequisicoesSUSGuardadas : public FichasAtendimentoTest {};

template <class Ficha>
std::unique_ptr<TImpressoAtendimento> cria()
{
    return std::make_unique<Ficha>();
}

TEST_F(RequisicoesSUSGuardadas, cadaRequisicaoRenderizaComoGuardada)
{
    const struct {
        const char* arquivo;
        std::function<std::unique_ptr<TImpressoAtendimento>()> ficha;
    } casos[] = {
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
    for (const auto& c : casos) {
        const auto ficha = c.ficha();
        ficha->codigocps = codigocps;
        ASSERT_TRUE(ficha->Carrega()) << c.arquivo;
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha->render(), support::SemDatasEHoras),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

}  // namespace
}  // namespace fichasatendimentotest
