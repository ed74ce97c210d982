// The installer puts the nursing triage frame on the consultation desk's hooks.
#include <QVBoxLayout>

#include "consultation/xGanchosCPSMed.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/scales/xFrTriagemEnferm.h"
#include "inpatient/scales/xLigaEscalas.h"
#include "platform/db/DataSet.h"

namespace ligaescalastest {
namespace {

// Follows the triage hooks end to end: LigaEscalas fills the shared hook table, one hook builds
// the frame inside a host widget and the other opens it on attendance 850.
class LigaEscalasT : public dadostest::DadosTest {};

TEST_F(LigaEscalasT, quadroDeTriagemNaMesa)
{
    entra();
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 850}, {"CODIGOPAC", 1}, {"CODIGOPLA", 2}});
    // The table outlives this test, so it is copied before the installer changes it; the last line
    // puts the copy back.
    const GanchosCPSMed antes = Ganchos_CPSMed();
    LigaEscalas();
    QWidget pagina;
    QWidget* quadro = Ganchos_CPSMed().CriaTriagemEnferm(&pagina);
    auto* triagem = qobject_cast<TFrTriagemEnferm*>(quadro);
    ASSERT_NE(triagem, nullptr);
    Ganchos_CPSMed().AbreTriagemEnferm(quadro, 850);
    EXPECT_EQ(triagem->auxCodCPS, 850);
    EXPECT_TRUE(triagem->CPSTriagem->active());
    Ganchos_CPSMed() = antes;
}

}  // namespace
}  // namespace ligaescalastest
