// The installations' attendance sheets and their back pages filled from the fixture's
// attendance, rendered item by item against the renderings kept in data/.
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "FichasAtendimentoFixture.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/report/Document.h"
#include "printing/sheets/xFichaATDBRUQ1.h"
#include "printing/sheets/xFichaATDVUNQ.h"
#include "printing/sheets/xFichaAtdDorlemy.h"
#include "printing/sheets/xFicha_CPSDRAZ.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_CPS_OSPRIL.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"

namespace fichasatendimentotest {
namespace {

class FichasAtendimentoGuardadas : public FichasAtendimentoTest {};

template <class Ficha, auto... Argumentos>
std::unique_ptr<TFichaAtendimentoBase> cria()
{
    return std::make_unique<Ficha>(Argumentos...);
}

TEST_F(FichasAtendimentoGuardadas, cadaFichaRenderizaComoGuardada)
{
    const struct {
        const char* arquivo;
        std::function<std::unique_ptr<TFichaAtendimentoBase>()> ficha;
    } casos[] = {
        {"ficha_atdbruq1.txt", cria<TFichaATDBRUQ1>},
        {"ficha_atdbruq1_verso.txt", cria<TFichaATDBRUQ1Verso>},
        {"ficha_atddorlemy.txt", cria<TFichaAtdDorlemy>},
        {"ficha_atddorlemy_verso.txt", cria<TFichaAtdDorlemyVerso>},
        {"ficha_atdvunq.txt", cria<TFichaATDVUNQ>},
        {"ficha_cpsdraz.txt", cria<TFicha_CPSDRAZ>},
        {"ficha_cpsdraz_verso.txt", cria<TVersoDRAZ>},
        {"ficha_cps_ospril.txt", cria<TFicha_CPS_OSPRIL>},
        {"ficha_draz_upa_v11.txt", cria<TFicha_DRAZ_UPA_V11>},
        {"ficha_draz_upa_prescricao_v1.txt", cria<TFicha_DRAZ_UPA_Prescricao_V1, false>},
        {"ficha_draz_upa_prescricao_v1_2.txt", cria<TFicha_DRAZ_UPA_Prescricao_V1_2>},
        {"ficha_cpsmed_tupaa.txt", cria<TFicha_CPSMed_TUPAa, false>},
        {"ficha_cpsmed_tupaa_ns.txt", cria<TFicha_CPSMed_TUPAa, true>},
    };
    // The attendance is today's: the birth date keeps the age from day to day.
    paciente({{"SEXO", "F"}, {"NASC", dia(QDate::currentDate().addYears(-46).addDays(-10))}});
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
