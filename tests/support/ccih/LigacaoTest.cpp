// The installer: the prescription's "Ficha CCIH" and its authorization check open the
// committee's form owned by the prescription window, for the window's attendance.
#include <QPushButton>

#include "CCIHFixture.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "support/ccih/xLigaInfeccao.h"

namespace {

using ccihtest::CCIHTest;

// The hooks tested here are global to the process, so the fixture saves them, lets LigaInfeccao
// install its own and puts the old ones back for the tests that follow.
class LigacaoCCIH : public CCIHTest {
protected:
    void SetUp() override
    {
        CCIHTest::SetUp();
        // Both copies must be taken before LigaInfeccao runs, or TearDown would restore the
        // installed hooks.
        abreCCIH = AbreCCIH();
        fichaCCIH = Ganchos_NotaMed().FichaCCIH;
        LigaInfeccao();
    }
    void TearDown() override
    {
        // The window owns the committee's form and was built on *Dados, so it goes before the base
        // fixture.
        prescricaoForm.reset();
        AbreCCIH() = abreCCIH;
        Ganchos_NotaMed().FichaCCIH = fichaCCIH;
        // These three are cleared, not restored: no earlier value was saved.
        MostraAvisoCCIH() = nullptr;
        MostraFiltroData() = nullptr;
        MostraFiltroRotaSepse() = nullptr;
        CCIHTest::TearDown();
    }
    // The reference holds until the next call or TearDown, as prescricaoForm owns the window.
    TCad_NotaMed& janela()
    {
        db().defaultTransaction().commitRetaining();
        prescricaoForm = std::make_unique<TCad_NotaMed>(*Dados);
        prescricaoForm->AbrePeloPrincipal(cps);
        return *prescricaoForm;
    }
    std::function<void(TCad_NotaMed&, const PedidoCCIH&)> abreCCIH;
    GanchosNotaMed::Comando fichaCCIH;
    std::unique_ptr<TCad_NotaMed> prescricaoForm;
};

TEST_F(LigacaoCCIH, theBottomBarButtonOpensTheFormOfTheWindowsAttendance)
{
    const int indice = pedido();
    TCad_NotaMed& p = janela();
    ASSERT_TRUE(p.BotaoFichaCCIH()->isEnabled());
    TCCIH* visto = nullptr;
    // The answer is registered before the click because the form runs modally inside it; the
    // checks happen while the form is open.
    modal.answer<TCCIH>([&](TCCIH& f) {
        visto = &f;
        EXPECT_EQ(f.NumeroCPS, cps);
        EXPECT_EQ(f.NumeroPrescricao, prescricao);
        EXPECT_EQ(f.ccih->field("INDICE").asInteger(), indice);
        return int(QDialog::Accepted);
    });
    p.BotaoFichaCCIH()->click();
    ASSERT_NE(visto, nullptr);
    // Being a child of the window keeps the form alive after it closes, so the second opening can
    // be compared by address.
    EXPECT_EQ(visto->parent(), &p);
    // The same form serves the next opening.
    modal.answer<TCCIH>([&](TCCIH& f) {
        EXPECT_EQ(&f, visto);
        return int(QDialog::Accepted);
    });
    p.BotaoFichaCCIH()->click();
    EXPECT_EQ(modal.count<TCCIH>(), 2);
}

TEST_F(LigacaoCCIH, theAuthorizationCheckAppendsTheRequestItHandsOver)
{
    TCad_NotaMed& p = janela();
    PedidoCCIH pedidoNovo;
    pedidoNovo.prescricao = prescricao;
    pedidoNovo.codigocps = cps;
    pedidoNovo.produto = 911;
    pedidoNovo.antimicrobiano = "MEROPENEM 1G";
    pedidoNovo.cid = "A41";
    pedidoNovo.nomepac = "JOSE DA SILVA";
    pedidoNovo.datainicio = QDateTime::currentDateTime();
    modal.answer<TCCIH>([&](TCCIH& f) {
        // The form must arrive already inserting, with the product and attendance copied from the
        // request.
        EXPECT_EQ(f.ccih->state(), db::State::Insert);
        EXPECT_EQ(f.ccih->field("CODIGOMED").asInteger(), 911);
        EXPECT_EQ(f.ccih->field("CPS").asInteger(), cps);
        // Drops the pending insert so that no half-filled request is left behind.
        f.ccih->cancel();
        return int(QDialog::Accepted);
    });
    // Calls the hook directly, in place of the prescription's authorization check.
    AbreCCIH()(p, pedidoNovo);
    EXPECT_EQ(modal.count<TCCIH>(), 1);
}

}  // namespace
