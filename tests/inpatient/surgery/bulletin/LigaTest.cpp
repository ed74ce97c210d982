// The main window's hooks: one window for the run, reloaded on the first tab for each
// attendance, and the pending edit the main window posts or cancels; the AIH hook.
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>

#include "BoletimFixture.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"
#include "platform/db/DataSet.h"

namespace boletimtest {
namespace {

class Liga : public BoletimTest {
protected:
    void TearDown() override
    {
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
    ASSERT_TRUE(MesaBoletimCirurgico().Abre(area, kAtendimento));
    TBoletimCirurgico* janela = TBoletimCirurgico::Instancia();
    EXPECT_EQ(janela->NotaSala1->field("NUMERO").asInteger(), a);
    janela->PageBoletim->setCurrentWidget(janela->TabAnestesista);
    EXPECT_FALSE(MesaBoletimCirurgico().Abre(area, kOutroAtendimento));
    EXPECT_EQ(TBoletimCirurgico::Instancia(), janela);
    EXPECT_EQ(janela->NotaSala1->field("NUMERO").asInteger(), b);
    EXPECT_EQ(janela->PageBoletim->currentIndex(), 0);

    EXPECT_FALSE(MesaBoletimCirurgico().EmEdicao());
    janela->IncluirClick(1);
    janela->NotaSala1->field("DIAGNOSTICOPRE").setValue("APENDICITE");
    EXPECT_TRUE(MesaBoletimCirurgico().EmEdicao());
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
    mesa.reset();
    int chamadas = 0;
    AbreAihProcBoletim() = [&chamadas](QWidget*) { ++chamadas; };
    recarrega();
    ASSERT_TRUE(mesa->BotaoAIH->isEnabled());
    mesa->BotaoAIH->click();
    EXPECT_EQ(chamadas, 1);
}

}  // namespace
}  // namespace boletimtest
