// The installations' attendance sheets and their back pages filled from the fixture's
// attendance, rendered item by item against the renderings kept in data/.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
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

TEST_F(FichasAtendimentoGuardadas, cadaFichaRenderizaComoGuardada)
{
    const std::initializer_list<FichaGuardada> casos = {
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
    comparaComGuardadas(casos);
}

}  // namespace
}  // namespace fichasatendimentotest
