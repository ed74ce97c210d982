// The attendance print menu and the conventions every print entry follows.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "platform/db/Field.h"

namespace cadcpsmenuatendimentotest {
namespace {

using registrocpstest::CadCPSRegistro;

// Exercises the attendance print menu in two stages: what happens when its button or popup handler
// runs, and what ImprimeComConvencoes does around a print callback. The first stage covers the
// checks that can stop the menu and the entries that change with plan or parameter. In the second,
// a ConvencaoImpressao says which conventions apply, and the callback receives the resulting
// PedidoImpressaoCPS, so tests record it in place of printing. Dialog answers are queued before
// the call that raises them.
class CadCPSMenuAtendimento : public CadCPSRegistro {
protected:
    // Company 2 must exist for the plan that points to it in the company-switch test.
    void preparaBanco() override { support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}}); }
    void TearDown() override
    {
        // A test may have destroyed the form already. Otherwise the popup may still be open and is
        // closed before the base teardown.
        if (Cad_CPS)
            Cad_CPS->PopAtendimento->hide();
        CadCPSRegistro::TearDown();
    }
};

TEST_F(CadCPSMenuAtendimento, laudosSUSSoParaPlanoSUS)
{
    const struct {
        int tipo;
        bool habilitado;
        // For a plan that is not type 10 the entry stays in the menu but turns into a disabled
        // separator, with "-" as its text.
        const char* legenda;
    } casos[] = {{10, true, "&8 - Laudos SUS"}, {9, false, "-"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        convenio({{"FROMCONVENIO", c.tipo}});
        TCad_CPS& f = abreEm(atendimento());
        f.BitBtn1Click();
        QAction* sub = f.N8FormulariosSUS1()->menuAction();
        EXPECT_EQ(sub->isEnabled(), c.habilitado);
        EXPECT_EQ(sub->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(sub->isSeparator(), !c.habilitado);
        // The next plan type starts from a newly built form, so no state of the entry carries over
        // from the case before.
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSMenuAtendimento, itemEmEdicaoRespondidoNaoAbreOMenuComOItemEmEdicao)
{
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active())
        itens.open();
    // An appended row that is not posted leaves CPS2 in Insert, which is what raises the question.
    // The message quotes the NOMEPROCEDIMENTO of that pending row.
    itens.append();
    itens.field("NOMEPROCEDIMENTO").setAsString("CONSULTA");
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Existe(m) item de Procedimento(s) em Edição.\rCONSULTA\rDeseja Gravar?"),
                   ui::Button::No);
    f.BitBtn1Click();
    // Answering No neither posts nor discards the item: it is still in Insert, and the menu opens
    // all the same.
    EXPECT_EQ(itens.state(), db::State::Insert);
    EXPECT_TRUE(f.PopAtendimento->isVisible());
    itens.cancel();
}

TEST_F(CadCPSMenuAtendimento, checagemFinanceiraRecusadaNaoAbreOMenu)
{
    // A false from this hook is enough to keep the menu closed.
    Ganchos_CadCPS().ValidaFinanceiroParticular = [](RegistroAtendimento&) { return false; };
    TCad_CPS& f = abreEm(atendimento());
    f.BitBtn1Click();
    EXPECT_FALSE(f.PopAtendimento->isVisible());
}

TEST_F(CadCPSMenuAtendimento, evolucaoOuFichaDeEmergenciaPeloParametro)
{
    TCad_CPS& f = abreEm(atendimento());
    f.PopAtendimentoPopup();
    EXPECT_EQ(f.I1()->text(), QString::fromUtf8("I - Evolução Médica"));
    // The parameter changes while the form is open, so the caption has to be worked out at each
    // popup and not once at opening.
    parametro("FichaEmergZUNTA", "S");
    f.PopAtendimentoPopup();
    EXPECT_EQ(f.I1()->text(), "I - Ficha de Emergencia");
}

TEST_F(CadCPSMenuAtendimento, empresaVoltaDepoisDeUmaImpressaoQueFalha)
{
    convenio({{"EMPRESA", 2}});
    TCad_CPS& f = abreEm(atendimento());
    int naImpressao = 0;
    TCad_CPS::ConvencaoImpressao c;
    // With this flag the shared company dataset moves to the plan's company for the length of the
    // callback: 2 inside it, 1 again afterwards.
    c.empresa = true;
    EXPECT_THROW(f.ImprimeComConvencoes(c,
                                        [&](const PedidoImpressaoCPS&) {
                                            naImpressao = Dados->Empresas->field("CODIGO").asInteger();
                                            // The exception must reach the caller, and the company
                                            // must still go back, so the restore cannot be a plain
                                            // statement placed after the callback.
                                            throw std::runtime_error("falhou");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(naImpressao, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

TEST_F(CadCPSMenuAtendimento, formularioEmBrancoPerguntadoACadaClique)
{
    TCad_CPS& f = abreEm(atendimento());
    TCad_CPS::ConvencaoImpressao c;
    c.branco = true;
    QList<bool> brancos;
    QList<PedidoImpressaoCPS::Saida> saidas;
    // Records the blank flag and the output of each request, so the three prints can be compared
    // in order at the end.
    const auto guarda = [&](const PedidoImpressaoCPS& p) {
        brancos << p.emBranco;
        saidas << p.saida;
    };
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::Yes);
    f.ImprimeComConvencoes(c, guarda);
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::No);
    // With CheckBox1 checked and the blank form declined, the request goes to the printer.
    f.CheckBox1->setChecked(true);
    f.ImprimeComConvencoes(c, guarda);
    // With branco off no question is queued and emBranco is false. CheckBox1 is still checked, yet
    // soPrevia wins and the output is the preview.
    c.branco = false;
    c.soPrevia = true;
    f.ImprimeComConvencoes(c, guarda);
    EXPECT_EQ(brancos, (QList<bool>{true, false, false}));
    EXPECT_EQ(saidas, (QList<PedidoImpressaoCPS::Saida>{PedidoImpressaoCPS::Saida::Previa,
                                                         PedidoImpressaoCPS::Saida::Impressora,
                                                         PedidoImpressaoCPS::Saida::Previa}));
}

TEST_F(CadCPSMenuAtendimento, soParaPacientesDoSexoFeminino)
{
    const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOSE"}, {"SEXO", "M"}}, "CODIGOPAC").toInt();
    TCad_CPS& f = abreEm(insereAtendimento(pac, kMedico, QDate(2026, 3, 2)));
    TCad_CPS::ConvencaoImpressao c;
    c.feminino = true;
    bool impresso = false;
    dialogs.expect(ui::Error, QString::fromUtf8("Ficha só pode ser emitida p/ pacientes do sexo Feminino"));
    // The refusal shows up three ways: the error dialog, a false return, and a callback that never
    // ran.
    EXPECT_FALSE(f.ImprimeComConvencoes(c, [&](const PedidoImpressaoCPS&) { impresso = true; }));
    EXPECT_FALSE(impresso);
    TCad_CPS::Destroi();
    TCad_CPS& g = abreEm(atendimento());   // ANA
    // The same convention object and callback pass for a female patient, so the refusal came from
    // the patient's SEXO alone.
    EXPECT_TRUE(g.ImprimeComConvencoes(c, [&](const PedidoImpressaoCPS&) { impresso = true; }));
    EXPECT_TRUE(impresso);
}

}  // namespace
}  // namespace cadcpsmenuatendimentotest
