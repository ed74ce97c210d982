// The main window's hooks: one window for the run, reloaded on the first tab for each
// attendance, and the pending edit the main window posts or cancels; the AIH hook.
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>

#include "BoletimFixture.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"

namespace boletimtest {
namespace {

// Exercises the hooks through which the main window drives the bulletin: opening it for an
// attendance, asking whether an edit is pending, and posting or cancelling that edit. It also
// covers the AIH button and the two report commands. LigaBoletimCirurgico() must run before the
// MesaBoletimCirurgico() hooks are called. These hooks are shared state, so teardown empties them
// before the base fixture goes.
class Liga : public BoletimTest {
protected:
    void TearDown() override
    {
        GanchosBoletim().RelCirurgiaPe = nullptr;
        GanchosBoletim().RelatorioMedico = nullptr;
        GanchosBoletim().RelatorioAnestesico = nullptr;
        LiberaRelatoriosCirurgia();
        MesaBoletimCirurgico() = {};
        AbreAihProcBoletim() = nullptr;
        BoletimTest::TearDown();
    }
};

TEST_F(Liga, oneWindowReloadedForEachAttendanceOnTheFirstTab)
{
    const int a = boletim(kAtendimento);
    const int b = boletim(kOutroAtendimento, {{"TRATAMENTO", 41}});
    LigaBoletimCirurgico();
    QMdiArea area;
    // Abre returns true when it creates the window and false, as in the second call below, when it
    // reuses the existing one.
    ASSERT_TRUE(MesaBoletimCirurgico().Abre(area, kAtendimento));
    TBoletimCirurgico* janela = TBoletimCirurgico::Instancia();
    EXPECT_EQ(janela->NotaSala1->field("NUMERO").asInteger(), a);
    // Leaves the first tab, so that the index 0 checked after the reload shows the window went
    // back to it.
    janela->PageBoletim->setCurrentWidget(janela->TabAnestesista);
    EXPECT_FALSE(MesaBoletimCirurgico().Abre(area, kOutroAtendimento));
    EXPECT_EQ(TBoletimCirurgico::Instancia(), janela);
    EXPECT_EQ(janela->NotaSala1->field("NUMERO").asInteger(), b);
    EXPECT_EQ(janela->PageBoletim->currentIndex(), 0);

    EXPECT_FALSE(MesaBoletimCirurgico().EmEdicao());
    // The argument selects the command: 1 starts an edit here.
    janela->IncluirClick(1);
    janela->NotaSala1->field("DIAGNOSTICOPRE").setValue("APENDICITE");
    EXPECT_TRUE(MesaBoletimCirurgico().EmEdicao());
    // True posts the pending edit and false, further down, cancels it; the column is read back
    // from the database in both cases.
    MesaBoletimCirurgico().Conclui(true);
    EXPECT_FALSE(MesaBoletimCirurgico().EmEdicao());
    EXPECT_EQ(coluna(b, "DIAGNOSTICOPRE").toString(), "APENDICITE");
    janela->IncluirClick(1);
    janela->NotaSala1->field("DIAGNOSTICOPRE").setValue("OUTRO");
    MesaBoletimCirurgico().Conclui(false);
    EXPECT_EQ(coluna(b, "DIAGNOSTICOPRE").toString(), "APENDICITE");
}

TEST_F(Liga, aihButtonFollowsItsHook)
{
    EXPECT_FALSE(mesa->BotaoAIH->isEnabled());
    // The old window is dropped before the hook is set, so the one loaded next sees it from the
    // start.
    mesa.reset();
    int chamadas = 0;
    AbreAihProcBoletim() = [&chamadas](QWidget*) { ++chamadas; };
    recarrega();
    ASSERT_TRUE(mesa->BotaoAIH->isEnabled());
    mesa->BotaoAIH->click();
    EXPECT_EQ(chamadas, 1);
}

TEST_F(Liga, theReportCommandsPrintTheNotesSurgeryReports)
{
    const int numero = boletim(kAtendimento, {{"ANESTESISTA", kMedico}, {"DESC_TRATAMENTO", "HERNIORRAFIA"}});
    LigaBoletimCirurgico();
    recarrega();
    // The previous outputs are kept and put back before the checks, because the replacement lambda
    // refers to a local list.
    const SaidasFichaAtendimento antes = SaidaFichaAtendimento();
    QStringList impressos;
    SaidaFichaAtendimento().ficha = [&impressos](report::Report& r, bool) {
        // The report's type tells which command ran, and the number of its first note is added,
        // giving entries such as "medico 12".
        if (auto* m = dynamic_cast<TFicha_RelatorioMedico*>(&r))
            impressos << QStringLiteral("medico %1").arg(m->notas().front().value("NUMERO").toInt());
        else if (auto* a = dynamic_cast<TFicha_RelatorioAnestesico*>(&r))
            impressos << QStringLiteral("anestesia %1").arg(a->notas().front().value("NUMERO").toInt());
    };
    mesa->w_CartaoClick();
    mesa->BitBtn1Click();
    SaidaFichaAtendimento() = antes;
    // Comparing whole lists also proves the order and that each command printed once.
    EXPECT_EQ(impressos, QStringList({QStringLiteral("medico %1").arg(numero), QStringLiteral("anestesia %1").arg(numero)}));
}

}  // namespace
}  // namespace boletimtest
