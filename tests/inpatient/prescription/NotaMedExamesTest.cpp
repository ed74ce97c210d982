// The result pages of "Proced./Exames", the "Desktop" report frames of both result tabs,
// and the bottom-bar commands other libraries provide.
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xLaudosQuadro.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"

namespace {

using notamedtest::NotaMedTest;

// A report frame that records the patients it was asked to load.
class QuadroGravado : public LaudosQuadro {
public:
    // Keeps a reference to the caller's list, which has to outlive the frame. The tests pass a
    // member of the fixture.
    QuadroGravado(QWidget* pai, QStringList& carregados) : LaudosQuadro(pai), carregados_(carregados)
    {
        // As the frame itself does, its slide button runs its own slide operation.
        auto* slide = new QPushButton(QStringLiteral("Imagens DICOM"), this);
        slide->setObjectName(QStringLiteral("sbSlide"));
        connect(slide, &QPushButton::clicked, this, [this] { sbSlideClick(); });
    }
    void LoadLaudo(const QString& paciente) override { carregados_ << paciente; }
    void sbSlideClick() override { ++slides; }
    int slides = 0;

private:
    QStringList& carregados_;
};

// Replaces the global factory of report frames, so the form builds recording frames and the tests
// can see which patients were loaded, and how often.
class Exames : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        fabricaAntes = FabricaLaudosQuadro();
        FabricaLaudosQuadro() = [this](QWidget* pai) -> LaudosQuadro* { return new QuadroGravado(pai, carregados); };
    }
    void TearDown() override
    {
        NotaMedTest::TearDown();
        // The replacement captures this fixture, so it must be gone before the object is
        // destroyed; otherwise the next frame would be built through a dead pointer.
        FabricaLaudosQuadro() = fabricaAntes;
    }
    QStringList carregados;
    std::function<LaudosQuadro*(QWidget*)> fabricaAntes;
};

TEST_F(Exames, thePagesOfTheExamsTabOpenCloseAndBuildTheirContent)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}, {"LAB", "HB"}});
    const int cps = atendimento(3);
    prescricao(cps);
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 70}, {"A_MEDICOS", kMedico},
                                      {"DATA", hoje(0)}, {"HORA", hoje(7)}});
    // The result rows refer to the item's INDICE, whereas CPS2.CODIGOCPS2 holds the attendance.
    // CPSLAUDO2 uses the same column name for the item, so the two are easy to mix up.
    const int item = db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2").toInt();
    support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", item}, {"CODIGOSERV", 70}, {"DATA", hoje(0)}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"CODIGOCPS", item}, {"MNM", "HB"}, {"DESCRICAO", "HB"},
                                             {"VALOR", " 12,5 "}});
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabExames());
    EXPECT_EQ(f.PageControlExames()->currentWidget(), f.PaginaSolicitacao());

    f.PageControlExames()->setCurrentWidget(f.PaginaResultadosExames());
    ASSERT_TRUE(f.LAUDOSLAB->active());
    ASSERT_EQ(f.LAUDOSLAB->recordCount(), 1);
    // The value was stored as " 12,5 "; the blanks around it are removed for display.
    EXPECT_EQ(f.LAUDOSLAB->field("RESULTADO").asString(), "12,5");

    f.PageControlExames()->setCurrentWidget(f.PaginaTabuladosExames());
    // LAUDOSLAB is open on the results and desktop pages and closed on the request and tabulated
    // ones. The table therefore has to hold its own content: one row, with the service's name in
    // column 0 and the result in column 3.
    EXPECT_FALSE(f.LAUDOSLAB->active());
    ASSERT_EQ(f.GridTabuladoExames()->rowCount(), 1);
    EXPECT_EQ(f.GridTabuladoExames()->item(0, 0)->text(), "HEMOGRAMA");
    EXPECT_EQ(f.GridTabuladoExames()->item(0, 3)->text(), "12,5");

    f.PageControlExames()->setCurrentWidget(f.PaginaDesktopExames());
    EXPECT_TRUE(f.LAUDOSLAB->active());
    EXPECT_EQ(carregados, QStringList{QString::number(kPaciente)});
    // Shown again, the frame is loaded again.
    f.PageControlExames()->setCurrentWidget(f.PaginaSolicitacao());
    EXPECT_FALSE(f.LAUDOSLAB->active());
    f.PageControlExames()->setCurrentWidget(f.PaginaDesktopExames());
    EXPECT_EQ(carregados.size(), 2);
}

TEST_F(Exames, theDesktopOfTheResultsTabLoadsTheReportFrameToo)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabResultados());
    f.PageControlResultados()->setCurrentWidget(f.PaginaDesktopResultados());
    // The frame is given the patient's code as text, not the attendance, and is loaded once.
    EXPECT_EQ(carregados, QStringList{QString::number(kPaciente)});
}

TEST_F(Exames, theBottomBarCommandsRunThroughTheirHooksAndStayOffWithout)
{
    const int cps = atendimento(3);
    const int outro = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // Without a hook the command is off.
    EXPECT_FALSE(f.BotaoFichaHemo()->isEnabled());
    QList<int> pedidos;
    Ganchos_NotaMed().FichaHemo = [&pedidos](TCad_NotaMed& form) { pedidos << form.AtendimentoDoCabecalho(); };
    f.atendimento = outro;   // the main window moved on: the header's attendance holds
    // The first form was opened before the hook existed, so the form is opened again for the
    // button to come up enabled.
    TCad_NotaMed& g = abre(cps);
    g.atendimento = outro;
    ASSERT_TRUE(g.BotaoFichaHemo()->isEnabled());
    g.BotaoFichaHemo()->click();
    // The hook is global and captures a local list by reference, so it is cleared before that list
    // goes out of scope.
    Ganchos_NotaMed().FichaHemo = nullptr;
    EXPECT_EQ(pedidos, QList<int>{cps});
}

TEST_F(Exames, theSlideButtonOfTheDesktopFrameRunsTheFramesSlideOnce)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabExames());
    f.PageControlExames()->setCurrentWidget(f.PaginaDesktopExames());
    // The cast succeeds only if the form built its frame through the replaced factory.
    auto* quadro = dynamic_cast<QuadroGravado*>(f.FrameLaudosExames());
    ASSERT_TRUE(quadro);
    auto* slide = quadro->findChild<QPushButton*>(QStringLiteral("sbSlide"));
    ASSERT_TRUE(slide);
    slide->click();
    // The frame already connects its button to its own slide operation. A second connection made
    // by the form would run it twice and give 2 here.
    EXPECT_EQ(quadro->slides, 1);
}

}  // namespace
