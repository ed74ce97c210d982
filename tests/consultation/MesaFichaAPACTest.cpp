// The desk's "Ficha APAC": its print menu entry hands the desk to the SUS forms.
#include <QAction>
#include <QMenu>

#include "MesaFixture.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

class MesaFichaAPAC : public MesaTest {};

TEST_F(MesaFichaAPAC, theEntryIsInThePrintMenuAndRunsTheHookOnTheDesk)
{
    Ganchos_CPSMed().FichaAPAC = nullptr;
    TCad_CPSMed& semGancho = criaMesa();
    ASSERT_NE(semGancho.FichaAPAC1(), nullptr);
    EXPECT_EQ(semGancho.FichaAPAC1()->text(), "Ficha APAC");
    EXPECT_TRUE(semGancho.MenuImprimeRel()->actions().contains(semGancho.FichaAPAC1()));
    EXPECT_FALSE(semGancho.FichaAPAC1()->isEnabled());
    mesa.reset();

    TCad_CPSMed* recebida = nullptr;
    Ganchos_CPSMed().FichaAPAC = [&](TCad_CPSMed& m) { recebida = &m; };
    TCad_CPSMed& m = criaMesa();
    EXPECT_TRUE(m.FichaAPAC1()->isEnabled());
    m.FichaAPAC1()->trigger();
    EXPECT_EQ(recebida, &m);
}

}  // namespace WS_UNIDADE
}  // namespace
