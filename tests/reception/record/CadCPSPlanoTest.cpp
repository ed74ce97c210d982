// The attendance record adapted to the attendance's health plan: leaving the plan field
// (the display flags, the default professional), choosing the type, the presentation
// filter, and what a move shows of the new attendance's plan.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsplanotest {
namespace {

// Checks how the attendance form follows the row of plan 5 and the attendance's type. Tests write
// the plan's flags with convenio(), open the form on an attendance, then call an exit handler or
// click the move buttons and read widget visibility, labels or dataset fields. The form, the CPS1
// dataset and the hooks are shared state, so edits are cancelled within each test and the rest is
// undone in TearDown().
constexpr int kConvenio = 5;
constexpr int kMedico = 47;

class CadCPSPlano : public dadostest::ProgramaTest {
protected:
    CadCPSPlano() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        // The form goes before the area it was opened in. The hooks are emptied because their
        // lambdas may hold references to locals of the finished test.
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // Each call inserts a new patient as well, so attendances made in one test do not share one.
    // The returned key is what abreEm() takes.
    int atendimento(const QVariantMap& colunas)
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        return insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas);
    }
    TCad_CPS& abreEm(int codigocps)
    {
        // The form is opened on the dataset's current row, so the move to the key has to come
        // first.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSPlano, saidaDoPlanoEscondeOQueOPlanoNaoMostra)
{
    // These flags work the other way round from their names: "1" hides the plan and the product,
    // while "0" leaves the last payment in view.
    convenio({{"MOSTRAPLANO", "1"}, {"MOSTRAPRODUTO", "1"}, {"MOSTRAULTPAGTO", "0"}, {"MOSTRAMEDSOL", "1"}});
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 1}}));
    f.w_Convenio2Exit();
    // isHidden() reads the widget's own hidden state, so it is usable although the test never
    // shows the area; isVisible() would also depend on the parents.
    EXPECT_TRUE(f.w_Plano()->isHidden());
    EXPECT_TRUE(f.Label63()->isHidden());
    EXPECT_TRUE(f.w_Produto()->isHidden());
    EXPECT_TRUE(f.Label34()->isHidden());
    EXPECT_FALSE(f.w_UltPagto()->isHidden());
    EXPECT_TRUE(f.GroupBox1()->isHidden());
    EXPECT_TRUE(f.w_grupoSUS()->isHidden());

    // The product label stays for the family-health product.
    f.w_ProdutoPSF()->show();
    f.w_Convenio2Exit();
    EXPECT_FALSE(f.Label34()->isHidden());
    EXPECT_TRUE(f.w_Produto()->isHidden());
}

// The plan's default professional replaces the current one only on an insertion and only when it
// is neither null nor zero. Default 48 turns 47 into 48 on a new row, but leaves 47 on a row being
// edited.
TEST_F(CadCPSPlano, profissionalPadraoDoPlanoSoNaInclusao)
{
    const int outro = 48;
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    const struct {
        const char* nome;
        QVariant padrao;
        bool incluindo;
        QVariant esperado;
    } casos[] = {
        {"padrão vazio", QVariant(), true, kMedico},
        {"padrão zero", 0, true, kMedico},
        {"padrão na inclusão", outro, true, outro},
        {"padrão numa alteração", outro, false, kMedico},
    };
    // Leaving the plan look-up and leaving the plan field follow the same rule.
    for (auto saida : {&TCad_CPS::w_Convenio2Exit, &TCad_CPS::w_ConvenioExit})
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            convenio({{"MEDICOPADRAO", c.padrao}});
            // An appended row does not come from the fixture's attendance, so plan and
            // professional are filled in by hand to start from 47 as the edit case does.
            if (c.incluindo) {
                cps.append();
                cps.field("CONVENIO").setValue(kConvenio);
                cps.field("MEDRESP").setValue(kMedico);
            } else {
                cps.edit();
            }
            (f.*saida)();
            EXPECT_EQ(cps.field("MEDRESP").asInteger(), c.esperado.toInt());
            // Drops the row or the change, so the next case starts again from the stored
            // attendance.
            cps.cancel();
        }
}

TEST_F(CadCPSPlano, planoSUSMostraOGrupoEChamaAsColunasSUS)
{
    convenio({{"FROMCONVENIO", 10}});
    int chamadas = 0;
    Ganchos_CadCPS().GrupoSUS1Click = [&](RegistroAtendimento&) { ++chamadas; };
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 1}}));
    // Opening the form may already have called the hook, so the count restarts here and the 1
    // below belongs to w_Convenio2Exit() alone.
    chamadas = 0;
    f.w_Convenio2Exit();
    EXPECT_FALSE(f.w_grupoSUS()->isHidden());
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(f.Label83()->text(), "SisReg");
}

TEST_F(CadCPSPlano, tipoAbaixoDe3VaiAContaEOFiltroDizOQueFiltra)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 2}}));
    // Starts from the other page so that a switch can be seen: type 2 must go to Tela1, and type 3
    // must stay on Tela2.
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.w_TipoAtendeClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1());
    Dados->CPS1->edit();
    Dados->CPS1->field("CODIGOPLA").setValue(3);
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.w_TipoAtendeClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2());
    Dados->CPS1->cancel();

    // The caption names the filter in force, and two clicks bring it back to where it started.
    EXPECT_EQ(f.w_TipoFiltro()->text(), "Competência");
    f.w_TipoFiltro()->click();
    EXPECT_EQ(f.w_TipoFiltro()->text(), "Apresentação");
    f.w_TipoFiltro()->click();
    EXPECT_EQ(f.w_TipoFiltro()->text(), "Competência");
}

TEST_F(CadCPSPlano, ultimoPagamentoDoSUSSoNasInternacoesAposMover)
{
    convenio({{"FROMCONVENIO", 10}, {"MOSTRAULTPAGTO", "0"}});
    // Created in the order they are walked: Button3 goes from type 1 to 3 and then to 2, and
    // Button2 goes back to 3. The last payment must therefore appear, vanish and appear again,
    // although the plan's flag stays "0" throughout.
    const int primeiro = atendimento({{"CODIGOPLA", 1}});
    const int internacao = atendimento({{"CODIGOPLA", 3}});
    const int emergencia = atendimento({{"CODIGOPLA", 2}});
    TCad_CPS& f = abreEm(primeiro);
    const struct {
        QPushButton* botao;
        int esperado;
        bool mostra;
    } passos[] = {{f.Button3(), internacao, true}, {f.Button3(), emergencia, false}, {f.Button2(), internacao, true}};
    for (const auto& p : passos) {
        p.botao->click();
        ASSERT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), p.esperado);
        EXPECT_EQ(!f.Label8()->isHidden(), p.mostra) << p.esperado;
        EXPECT_EQ(!f.w_UltPagto()->isHidden(), p.mostra) << p.esperado;
    }
}

TEST_F(CadCPSPlano, aposMoverGuiaPeloTipoDoPlano)
{
    // Two attendances of the same type, so that only the plan's row can account for the
    // differences between cases.
    const int a = atendimento({{"CODIGOPLA", 3}});
    const int b = atendimento({{"CODIGOPLA", 3}});
    TCad_CPS& f = abreEm(a);
    const struct {
        const char* nome;
        int tipo;
        const char* mostraguia;
        const char* rotulo;
        bool busca, buscaInternamento;
    } casos[] = {
        {"ASO", 99, "0", "ASO", false, false},
        {"nota fiscal", 13, "0", "NF", true, false},
        {"guia", 0, "0", "Guia", true, true},
        {"guia escondida", 0, "1", "Guia", false, false},
    };
    int destino = b;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio({{"FROMCONVENIO", c.tipo}, {"MOSTRAGUIA", c.mostraguia}});
        // Set to the opposite of what the case expects, so a move that leaves the button untouched
        // fails the check.
        f.SpeedButton13()->setVisible(!c.busca);   // whatever the last attendance left
        (destino == b ? f.Button3() : f.Button2())->click();
        ASSERT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), destino);
        destino = destino == b ? a : b;
        EXPECT_EQ(f.Label7()->text(), c.rotulo);
        // For type 99 only the label is checked, so the two false values in that row of the table
        // are not compared with the buttons.
        if (c.tipo != 99) {
            EXPECT_EQ(!f.SpeedButton13()->isHidden(), c.busca);
            EXPECT_EQ(!f.SpeedButtonGuia()->isHidden(), c.buscaInternamento);
        }
    }
}

}  // namespace
}  // namespace cadcpsplanotest
