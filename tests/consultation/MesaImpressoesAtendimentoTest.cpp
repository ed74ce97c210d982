// The attendance tab's admission cover, AIH report, consumption sheet and evolution print:
// what each command checks before it prints, and the company the AIH report puts back.
#include <QAction>
#include <QPushButton>

#include "MesaFixture.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Checks what the attendance tab's print commands verify and which form they end up asking for.
// Each form hook is replaced by one that adds its name to chamados, so a test can compare the
// forms requested and their order. tipoPlano changes the insurance plan of the test attendance,
// which selects the route of the admission cover. The falha flag makes the AIH report fail
// halfway, to show that the current company is still put back. The hooks are global, so they are
// saved in SetUp and restored in TearDown.
class MesaImpressoes : public MesaTest {
protected:
    void SetUp() override
    {
        // Saved before the base SetUp and restored after the base TearDown, so later tests find
        // the hooks exactly as they were.
        antes = Ganchos_ImpressoesAtendimento();
        MesaTest::SetUp();
        GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
        g.FichaInter = [this](const PedidoFichaInter& p) { chamados << "FichaInter " + p.principal; };
        g.FichaInterSUS = [this](int, bool) { chamados << "FichaInterSUS"; };
        g.FichaInterSUSPac = [this](int, bool) { chamados << "FichaInterSUSPac"; };
        g.FichaInterSUSPac1 = [this](int, bool) { chamados << "FichaInterSUSPac1"; };
        g.FichaInterSUSpe = [this](const PedidoLaudoAIH&) {
            // Notes the company that is current at the moment of printing, and does so before the
            // failure, so both the failing and the normal run leave an entry.
            chamados << "FichaInterSUSpe " + QString::number(Dados->Empresas->field("CODIGO").asInteger());
            if (falha)
                throw db::Abort();
        };
    }
    void TearDown() override
    {
        MesaTest::TearDown();
        Ganchos_ImpressoesAtendimento() = antes;
    }
    // Changes plan 1, commits, and reopens the dataset so that the desk sees the new values.
    // Without the second argument EMPRESA becomes null, meaning a plan with no company of its own.
    void tipoPlano(const char* tipo, const QVariant& empresa = {})
    {
        db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = :T, EMPRESA = :E WHERE CONVENIO = 1", {{"T", tipo}, {"E", empresa}});
        db().defaultTransaction().commitRetaining();
        Dados->Convenio->close();
        Dados->Convenio->open();
    }
    GanchosImpressoesAtendimento antes;
    QStringList chamados;
    bool falha = false;
};

TEST_F(MesaImpressoes, capaDeOutroPlanoSemCIDERecusada)
{
    tipoPlano("10");
    TCad_CPSMed& m = criaMesa();
    posiciona(atendimento({{"PRINCIPAL", "0301010"}}));
    dialogs.expect(ui::Error, "Falta Preencher CID. Impossivel Imprimir!");
    m.BotaoCapaInternacao()->click();
    EXPECT_TRUE(chamados.isEmpty());
    // The same plan with a diagnosis gets through, and the principal code reaches the form
    // unchanged.
    posiciona(atendimento({{"A_CID", "J18"}, {"PRINCIPAL", "0303140"}}));
    m.BotaoCapaInternacao()->click();
    EXPECT_EQ(chamados, QStringList{"FichaInter 0303140"});
}

TEST_F(MesaImpressoes, capaDoPlanoEstadualPedeOCremebDoSolicitante)
{
    tipoPlano("1");
    TCad_CPSMed& m = criaMesa();
    const int a = atendimento();
    posiciona(a);
    db::exec(db(), "UPDATE CPS1 SET SOLCREMEB = NULL WHERE CODIGOCPS = :C", {{"C", a}});
    db().defaultTransaction().commitRetaining();
    // Positions again so that the dataset picks up the emptied SOLCREMEB; the assertion below
    // confirms it did.
    posiciona(a);
    ASSERT_EQ(Dados->CPS1->field("SOLCREMEB").asString(), "");
    ASSERT_TRUE(m.ImportaImpresso());
    // The check for the requester's number depends on this control being visible, so the test sets
    // it by hand.
    m.ImportaImpresso()->setVisible(true);
    ASSERT_FALSE(m.ImportaImpresso()->isHidden());
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem o CREMEB do Solicitante\r     Favor Preencher o Campo "
                                                "CREMEB do Solicitante    "));
    m.BotaoCapaInternacao()->click();
    EXPECT_TRUE(chamados.isEmpty());
    // Without the import the number is not asked; the diagnosis never is on this plan.
    m.ImportaImpresso()->setVisible(false);
    m.BotaoCapaInternacao()->click();
    EXPECT_EQ(chamados, (QStringList{"FichaInterSUS", "FichaInterSUSPac"}));
    // Takes effect on the same desk, without creating it again: the two forms give way to a single
    // one.
    parametro("capainternacao", "1");
    chamados.clear();
    m.BotaoCapaInternacao()->click();
    EXPECT_EQ(chamados, QStringList{"FichaInterSUSPac1"});
}

TEST_F(MesaImpressoes, laudoAIHVoltaAEmpresaTambemAposFalha)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FILIAL"}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
    // Starts under company 1 while the plan points to 2, so both the switch and the return can be
    // seen.
    Dados->MudaEmpresa(1);
    TCad_CPSMed& m = criaMesa();
    posiciona(atendimento());
    for (bool f : {false, true}) {
        falha = f;
        chamados.clear();
        tipoPlano("1", 2);
        m.LaudoAIH1()->trigger();
        // The report ran under the plan's company. The check below holds even when the hook threw,
        // so the return to company 1 cannot depend on the print succeeding.
        EXPECT_EQ(chamados, QStringList{"FichaInterSUSpe 2"}) << f;
        EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1) << f;
    }
    // A plan without a company prints under the current one.
    falha = false;
    chamados.clear();
    tipoPlano("1");
    m.LaudoAIH1()->trigger();
    EXPECT_EQ(chamados, QStringList{"FichaInterSUSpe 1"});
}

TEST_F(MesaImpressoes, fichaDeConsumoSemMateriaisNaoPergunta)
{
    TCad_CPSMed& m = criaMesa();
    posiciona(atendimento());
    int previas = 0;
    // Closes the preview at once and counts it. One preview and an empty message list show that
    // the command went straight through without a question.
    modal.answer<report::PreviewWindow>([&previas](report::PreviewWindow&) {
        ++previas;
        return int(QDialog::Rejected);
    });
    m.FichadeConsumo1()->trigger();
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MesaImpressoes, evolucaoSemSelecaoNadaAImprimir)
{
    int impressas = 0;
    // Counts in a local variable, which is fine because TearDown puts the saved hooks back. The
    // title is checked only if the hook is called, and here it must not be.
    Ganchos_ImpressoesAtendimento().FichaEvolucaoR2 = [&impressas](int, const QString& titulo, bool) {
        EXPECT_EQ(titulo, QString::fromUtf8("Evolução Médica"));
        ++impressas;
    };
    TCad_CPSMed& m = criaMesa();
    posiciona(atendimento());
    ASSERT_TRUE(m.BitBtnImpressaoEvolucao());
    // A closed evolution dataset leaves nothing selected, which is the case the message answers.
    if (m.Evolucao1()->active())
        m.Evolucao1()->close();
    dialogs.expect(ui::Information, "Nada a imprimir");
    m.BitBtn1EvolucaoClick();
    EXPECT_EQ(impressas, 0);
}

}  // namespace WS_UNIDADE
}  // namespace
