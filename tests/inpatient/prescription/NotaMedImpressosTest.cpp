// The prescription's "Impressos" tab: the documents frame on the prescription's
// attendance, previewed, without the return-visit line; cancelling asks first.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "NotaMedFixture.h"
#include "printing/documents/xfrImpresso.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

using notamedtest::NotaMedTest;

// Drives the prescription window's documents tab with real mouse clicks. Each test stores an
// attendance and a prescription, opens the window, switches tabs through mostra and then reads the
// frame's controls and the datasets behind it. One test follows the loading on entering the tab
// and the closing of CPS7 on leaving it, the other a new document through a refused and an
// accepted cancel.
class AbaImpressos : public NotaMedTest {
protected:
    void mostra(TCad_NotaMed& f, QWidget* pagina)
    {
        // The window is shown before the click, because the tab is hit at the centre of its
        // rectangle in the bar. A failing ASSERT leaves only this helper, and the calling test
        // runs on.
        f.show();
        QTabBar* barra = f.PageControl1()->tabBar();
        const int i = f.PageControl1()->indexOf(pagina);
        ASSERT_GE(i, 0);
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ASSERT_EQ(f.PageControl1()->currentWidget(), pagina);
    }
};

TEST_F(AbaImpressos, showingTheTabLoadsTheFrameOnThePrescriptionsAttendance)
{
    const int cps = atendimento(3);
    prescricao(cps);
    support::insertRow(db(), "CPSIMPRESSO", {{"CODIGOCPS", cps}, {"TITULO", "ATESTADO"}}, "INDICE");
    TCad_NotaMed& f = abre(cps);
    mostra(f, f.TabImpressos());
    ASSERT_TRUE(f.frImpresso1());
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f.frImpresso1()->PageControl6->currentWidget(), f.frImpresso1()->TabCadastro);
    EXPECT_EQ(f.frImpresso1()->cbTipoReceita->currentIndex(), 0);
    EXPECT_FALSE(f.frImpresso1()->CheckBox10->isChecked());
    EXPECT_TRUE(f.frImpresso1()->CheckBox10->isHidden());
    EXPECT_FALSE(f.frImpresso1()->CheckBox7->isChecked());
    EXPECT_TRUE(Dados->CPS7->active());
    EXPECT_EQ(f.frImpresso1()->CPSImpresso->recordCount(), 1);

    // Moving to another tab must close CPS7, which the visit to the documents tab had opened.
    mostra(f, f.TabAtendimento());
    EXPECT_FALSE(Dados->CPS7->active());
}

TEST_F(AbaImpressos, cancellingADocumentAsksAndNoKeepsItInEditing)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    mostra(f, f.TabImpressos());
    f.frImpresso1()->BtnIncluirImp->click();
    ASSERT_EQ(f.frImpresso1()->CPSImpresso->state(), db::State::Insert);
    // The answer is queued before the click, since the question is raised while click() is still
    // running.
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja Realmente Cancelar a edição?"), ui::Button::No);
    f.frImpresso1()->BtnCancelarImp->click();
    EXPECT_EQ(f.frImpresso1()->CPSImpresso->state(), db::State::Insert);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja Realmente Cancelar a edição?"), ui::Button::Yes);
    f.frImpresso1()->BtnCancelarImp->click();
    EXPECT_EQ(f.frImpresso1()->CPSImpresso->state(), db::State::Browse);
}

}  // namespace
