// The attendance record's hooks answered by the account pages and the discharge dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>

#include "PeriodosFixture.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/internacao/xLigaRegistroConta.h"
#include "inpatient/admission/xAltaaPedido.h"
#include "reception/xCadCPS.h"
#include "reception/xGanchosCadCPS.h"

namespace periodostest {
namespace {

// Joins the attendance record to the account side through the global hooks, which are set before a
// test opens the record.
class RegistroConta : public Periodos {
protected:
    void SetUp() override
    {
        Periodos::SetUp();
        Ganchos_CadCPS().CriaPaginasConta = [](TCad_CPS& c, QWidget*, QWidget*) { CriaPaginasConta(c); };
        LigaRegistroConta();
        area = new QMdiArea;
    }
    void TearDown() override
    {
        // The record goes before the area it was opened in. The hooks are global, so they are
        // emptied for the tests that follow, and the base fixture comes down last.
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        Ganchos_Conta() = {};
        Periodos::TearDown();
    }
    QMdiArea* area = nullptr;
};

TEST_F(RegistroConta, dadosDoProcedimentoEAltaAPedidoChegamAosSeusDonos)
{
    const int cps = internacao({}, {}, false);
    TCad_CPS& cad = TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    abreInternacao(cps);
    ASSERT_TRUE(cad.IrparaCadastrodeProcedimento1->isEnabled());
    // No fee item shown: the account side's own refusal.
    dialogs.expect(ui::Warning, "Código de Serviço inexistente.");
    cad.irparaCadastrodeProcedimentos1->trigger();

    // The counter proves that the hook reached the dialog, and did so once; an answer that was
    // never used would leave it at 0.
    int mostrado = 0;
    modal.answer<TAltaaPedido>([&](TAltaaPedido&) {
        ++mostrado;
        return 0;
    });
    Ganchos_CadCPS().MostraAltaaPedido();
    EXPECT_EQ(mostrado, 1);
}

}  // namespace
}  // namespace periodostest
