// The consulting-room dialog: only consulting rooms by name, the room kept for the run,
// "OK" without a room keeps the dialog open, and the data module's hook that asks it.
#include <QComboBox>
#include <QPushButton>

#include "data/agenda/xConsultorioAtendimento.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xInformeConsultorio.h"
#include "reception/xLigaRecepcao.h"

namespace informeconsultoriotest {
namespace {

// The dialog is reached through the data module's hook, with modal playing the user's part.
class InformeConsultorio : public dadostest::ProgramaTest {
protected:
    InformeConsultorio() : ProgramaTest(1) {}
    // Room 3 is inserted before room 1 and the surgical centre has another type, so the list has
    // to be both sorted by name and filtered to come out as expected.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        support::insertRow(db(), "SALA", {{"SALA", 3}, {"NOME", "SALA B"}, {"TIPO", "C"}});
        support::insertRow(db(), "SALA", {{"SALA", 1}, {"NOME", "SALA A"}, {"TIPO", "C"}});
        support::insertRow(db(), "SALA", {{"SALA", 7}, {"NOME", "CENTRO CIRURGICO"}, {"TIPO", "S"}});
    }
    // The dialog is a single shared instance that remembers the room. Deleting it keeps a choice
    // from reaching the next test, which expects to start at 0.
    void TearDown() override
    {
        delete &TInformeConsultorio::Instancia();
        PerguntaConsultorio() = {};
        ProgramaTest::TearDown();
    }
    ui::testing::ScriptedModal modal;
};

TEST_F(InformeConsultorio, soConsultoriosPorNomeEASalaFicaNaExecucao)
{
    LigaRecepcao();
    QStringList vistos;
    modal.answer<TInformeConsultorio>([&](TInformeConsultorio& f) {
        for (int i = 0; i < f.ListaConsultorio->count(); ++i)
            vistos << f.ListaConsultorio->itemText(i);
        // Index 1 is "SALA B", whose room number is 3. The number, not the position, must come
        // back from the hook.
        f.ListaConsultorio->setCurrentIndex(1);
        f.Button1->click();
    });
    EXPECT_EQ(PerguntaConsultorio()(nullptr), std::optional<int>(3));
    EXPECT_EQ(vistos, (QStringList{"SALA A", "SALA B"}));
    EXPECT_EQ(TInformeConsultorio::Instancia().NumeroSala, 3);

    // Closed with its close box: the room chosen before stands.
    modal.result<TInformeConsultorio>(QDialog::Rejected);
    EXPECT_EQ(PerguntaConsultorio()(nullptr), std::optional<int>(3));
}

// Clicking OK with nothing chosen must warn and go no further; closing the dialog afterwards then
// gives no room at all, as none was chosen earlier.
TEST_F(InformeConsultorio, okSemSalaAvisaEFicaAberto)
{
    LigaRecepcao();
    modal.answer<TInformeConsultorio>([&](TInformeConsultorio& f) {
        // The warning is announced before the click because the click is what raises it.
        dialogs.expect(ui::Warning, "Informe o consultório.");
        f.Button1->click();
        // Accepting would have set the result to 1, so 0 shows that OK did not finish the dialog.
        EXPECT_EQ(f.result(), 0);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(PerguntaConsultorio()(nullptr), std::nullopt);
    EXPECT_EQ(TInformeConsultorio::Instancia().NumeroSala, 0);
}

}  // namespace
}  // namespace informeconsultoriotest
