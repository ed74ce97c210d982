// The print launchers of the record's menus: the wristband model, the two TISS guides in
// order, the receipt's label, the dental account by the printer box, the inpatient account
// dialog's inputs, the company put back after the admission request and the hooks of the
// record the account side fills.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "PaginasContaFixture.h"
#include "billing/conta/xLigaEtiquetasConta.h"
#include "fixtures/Rows.h"
#include "inpatient/admission/xCad_SolInterna.h"
#include "platform/db/DataSet.h"
#include "platform/report/PreviewWindow.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"

namespace paginascontatest {
namespace {

// Triggers the print entries of the account page and checks which hook or dialog they reach, with
// what arguments and in what order. The hooks are function objects held by Ganchos_Conta() and
// Ganchos_CadCPS(). Tests fill the ones they need before abreRegistro(), because an opened record
// is expected to show entries without a hook as disabled. Calls are noted in `abertos` or in a
// local list and compared after the trigger.
class LancadoresConta : public PaginasConta {
protected:
    // Reads the row on which the shared company dataset stands, so the value follows each change
    // of company.
    int empresaAtual() { return Dados->Empresas->field("CODIGO").asInteger(); }
    std::vector<QString> abertos;
    // Replaces whatever the hook held. It fits only hooks that take just the record; those with
    // other parameters are set inline in their tests. The stored function keeps a pointer to this
    // fixture and must not be called after it is gone.
    void registra(std::function<void(RegistroAtendimento&)>& gancho, const QString& nome)
    {
        gancho = [this, nome](RegistroAtendimento&) { abertos.push_back(nome); };
    }
};

TEST_F(LancadoresConta, soOModeloDASCONExatoTrocaAPulseira)
{
    GanchosConta& g = Ganchos_Conta();
    // Both hooks are filled, so a wrong choice appears as the other name in `abertos` instead of
    // as silence.
    registra(g.EtiquetaPacPulseira, QStringLiteral("padrao"));
    registra(g.EtiquetaPacPulseiraDascon, QStringLiteral("dascon"));
    struct Caso {
        const char* modelo;
        const char* aberto;
    };
    // The comparison is case-sensitive: "dascon" gets the standard wristband just like an empty or
    // unknown model.
    const Caso casos[] = {{"", "padrao"}, {"DASCON", "dascon"}, {"dascon", "padrao"}, {"ZEBRA", "padrao"}};
    abreRegistro();
    ASSERT_TRUE(conta->HZebraHC100Pulseira1->isEnabled());
    for (const Caso& c : casos) {
        // The record was opened once, before the loop, so the model has to be read when the entry
        // is triggered, not when the record opens.
        trocaParametro(QStringLiteral("PulseiraModelo"), QString::fromLatin1(c.modelo));
        abertos.clear();
        conta->HZebraHC100Pulseira1->trigger();
        ASSERT_EQ(abertos.size(), 1u) << c.modelo;
        EXPECT_EQ(abertos.front(), QString::fromLatin1(c.aberto)) << c.modelo;
        // After the launch the patient dataset must stand on the attendance's own patient,
        // whichever model was chosen.
        EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), contatest::kPaciente);
    }
}

TEST_F(LancadoresConta, semDonoAsEntradasFicamDesligadas)
{
    // No hook is filled in this test before the record opens; that is the condition under which
    // the entries and both buttons must be off.
    abreRegistro();
    for (QAction* a : {conta->HZebraHC100Pulseira1, conta->KBioVorstalPulseira1, conta->KEtiquetaGrande1,
                       conta->AGuiaProcedimentoSADTFrenteTISS1, conta->N11ContaOdonto1, conta->Paciente1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(conta->BitBtn7->isEnabled());
    EXPECT_FALSE(cad->BitBtn13->isEnabled());
    EXPECT_EQ(conta->Etiquetas1->title(), QStringLiteral("&E - Etiquetas"));
}

TEST_F(LancadoresConta, aGuiaSADTVemAntesDaDeOutrasDespesas)
{
    GanchosConta& g = Ganchos_Conta();
    registra(g.GuiaSADT, QStringLiteral("SADT"));
    registra(g.GuiaOutrasDespesas, QStringLiteral("Outras Despesas"));
    abreRegistro();
    conta->AGuiaProcedimentoSADTFrenteTISS1->trigger();
    // Comparing the whole vector fixes the order as well as the calls: one trigger runs SADT
    // first, then Outras Despesas.
    EXPECT_EQ(abertos, (std::vector<QString>{QStringLiteral("SADT"), QStringLiteral("Outras Despesas")}));
}

TEST_F(LancadoresConta, semGanchoProprioUsaOsComandosDoRegistro)
{
    // Only the record's own commands are filled here. The account entry must find them, be enabled
    // through them and keep the same order as with its own hooks.
    Ganchos_CadCPS().GuiaProcedimento1Click = [this](RegistroAtendimento&) { abertos.push_back(QStringLiteral("SADT")); };
    Ganchos_CadCPS().GuiadeOutrasDespesas1Click = [this](RegistroAtendimento&) { abertos.push_back(QStringLiteral("Outras Despesas")); };
    abreRegistro();
    EXPECT_TRUE(conta->AGuiaProcedimentoSADTFrenteTISS1->isEnabled());
    conta->AGuiaProcedimentoSADTFrenteTISS1->trigger();
    // The functions hold a pointer to this fixture, so they are removed before it is destroyed.
    Ganchos_CadCPS().GuiaProcedimento1Click = nullptr;
    Ganchos_CadCPS().GuiadeOutrasDespesas1Click = nullptr;
    EXPECT_EQ(abertos, (std::vector<QString>{QStringLiteral("SADT"), QStringLiteral("Outras Despesas")}));
}

// Object names of the actions inside PopConta2. The order matters: the test that triggers them
// expects its calls in this sequence.
const char* const kGuiasTissDaConta[] = {"GuiaConsulta1", "N7GuiaProcedimentoSADTVersoTISS1", "GuiadeHonorrioIndividual1"};

TEST_F(LancadoresConta, asGuiasTissDoMenuDaContaSemComandoFicamDesligadas)
{
    abreRegistro();
    for (const char* nome : kGuiasTissDaConta) {
        QAction* a = cad->PopConta2->findChild<QAction*>(QString::fromLatin1(nome));
        // findChild returns null for an unknown name, so the test stops here before using the
        // pointer.
        ASSERT_TRUE(a) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
    }
}

TEST_F(LancadoresConta, asGuiasTissDoMenuDaContaChamamOsComandosDoRegistro)
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    registra(g.GuiaConsulta1Click, QStringLiteral("consulta"));
    registra(g.N7GuiaProcedimentoSADTVersoTISS1Click, QStringLiteral("verso"));
    registra(g.GuiadeHonorrioIndividual1Click, QStringLiteral("honorario"));
    abreRegistro();
    // The text is compared with its "&3" mnemonic included.
    EXPECT_EQ(cad->PopConta2->findChild<QAction*>(QStringLiteral("GuiaConsulta1"))->text(),
              QStringLiteral("&3 - Guia Consulta (TISS)"));
    for (const char* nome : kGuiasTissDaConta) {
        QAction* a = cad->PopConta2->findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }
    g.GuiaConsulta1Click = nullptr;
    g.N7GuiaProcedimentoSADTVersoTISS1Click = nullptr;
    g.GuiadeHonorrioIndividual1Click = nullptr;
    EXPECT_EQ(abertos, (std::vector<QString>{QStringLiteral("consulta"), QStringLiteral("verso"), QStringLiteral("honorario")}));
}

TEST_F(LancadoresConta, oReciboMostraAEntradaEscolhidaSemAtalho)
{
    std::vector<QString> rotulos;
    Ganchos_CadCPS().ReciboSecretariaSaude = [&rotulos](RegistroAtendimento&, const QString& r) { rotulos.push_back(r); };
    abreRegistro();
    // The ampersand marks the shortcut letter. The hook must receive "Acompanhante" from
    // "&Acompanhante", as the label is meant for printing.
    conta->Acompanhante1->setText(QStringLiteral("&Acompanhante"));
    conta->Paciente1->trigger();
    conta->Acompanhante1->trigger();
    EXPECT_EQ(rotulos, (std::vector<QString>{QStringLiteral("Paciente"), QStringLiteral("Acompanhante")}));
}

TEST_F(LancadoresConta, aContaOdontoSegueACaixaEnviarParaImpressora)
{
    // Each pair holds the attendance key and whether to print directly.
    std::vector<std::pair<int, bool>> pedidos;
    Ganchos_Conta().ContaOdonto = [&pedidos](int c, bool direto) { pedidos.emplace_back(c, direto); };
    abreRegistro();
    // The entry is hidden, yet triggering it below must still run its launcher.
    EXPECT_FALSE(conta->N11ContaOdonto1->isVisible());
    cad->CheckBox1->setChecked(false);
    conta->N11ContaOdonto1->trigger();
    // The box is changed with the record already open, so its state has to be read on each
    // trigger: unchecked gives false, checked gives true.
    cad->CheckBox1->setChecked(true);
    conta->N11ContaOdonto1->trigger();
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, bool>>{{codigocps, false}, {codigocps, true}}));
}

TEST_F(LancadoresConta, aContaDeInternamentoAbreComOTipoDaLista)
{
    std::vector<PedidoContaInternamento> pedidos;
    Ganchos_Conta().ContaInternamento = [&pedidos](const PedidoContaInternamento& p) { pedidos.push_back(p); };
    abreRegistro();
    // On a combo box that is not editable, setCurrentText selects only a text already in the list,
    // so the item is added first.
    cad->w_TPAtend->addItem(QStringLiteral("2 - Clínico"));
    cad->w_TPAtend->setCurrentText(QStringLiteral("2 - Clínico"));
    conta->BitBtn7->click();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].caption, QStringLiteral("Imprimindo Conta de Internamento..."));
    EXPECT_FALSE(pedidos[0].padraoVisivel);
    EXPECT_EQ(pedidos[0].LimparTratamento, QStringLiteral("S"));
    // The request carries the full text of the list, number and dash included, not just the
    // leading 2.
    EXPECT_EQ(pedidos[0].TipoAtendConta, QStringLiteral("2 - Clínico"));
}

TEST_F(LancadoresConta, aSolicitacaoDeInternacaoDevolveAEmpresaEncontrada)
{
    // Company 3 goes to the plan and company 2 is the one current before the launch. With
    // different numbers, the switch and the return can be told apart.
    for (int e : {2, 3})
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", e}, {"RAZAOSOCIAL", QStringLiteral("FILIAL %1").arg(e)}});
    // Reopened so that the dataset loads the two rows just inserted.
    Dados->Empresas->close();
    Dados->Empresas->open();
    convenio({{"EMPRESA", 3}});
    abreRegistro();
    Dados->MudaEmpresa(2);
    int empresaNoDialogo = 0;
    modal.answer<TCad_SolInterna>([&](TCad_SolInterna&) {
        // Read while the dialog is up, the only moment at which the plan's company can be seen: by
        // the time trigger() returns, company 2 is back.
        empresaNoDialogo = empresaAtual();
        return 0;
    });
    conta->N9GuiadeAutorizaoparaInternao1->trigger();
    EXPECT_EQ(empresaNoDialogo, 3);
    EXPECT_EQ(empresaAtual(), 2);

    // Second pass, with a dialog that fails: the company must be put back on an exception too. The
    // explicit int is needed because a body that only throws would be deduced as void.
    modal.answer<TCad_SolInterna>([](TCad_SolInterna&) -> int { throw std::runtime_error("falha"); });
    // Called directly instead of through the action, since Qt does not support exceptions passing
    // through signal delivery.
    EXPECT_ANY_THROW(conta->N9GuiadeAutorizaoparaInternao1Click());
    EXPECT_EQ(empresaAtual(), 2);
}

TEST_F(LancadoresConta, aFichaDeObitoEMostradaParaOAtendimento)
{
    abreRegistro({{"MOTIVO", "2"}});
    // Closes the preview at once; the test only counts that exactly one was shown.
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    conta->KFichadeObito1Click();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 1);
}

TEST_F(LancadoresConta, oRegistroRecebeOsGanchosDaConta)
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    // These hooks must be filled before this test opens any record.
    EXPECT_TRUE(bool(g.SpeedButton30Click));
    EXPECT_TRUE(bool(g.GrupoSUS1Click));
    EXPECT_TRUE(bool(g.DefineCategoriaGuiaPlano));
    EXPECT_TRUE(bool(Ganchos_Conta().DestacaCampoFocado));
    abreRegistro();
    EXPECT_TRUE(RegistroAtendimentoTeste(*cad).SpeedButton30->isEnabled());
    // The question proves that the click reached the account side; answering No declines the
    // recalculation.
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::No);
    RegistroAtendimentoTeste(*cad).SpeedButton30->click();
}

// The label forms given to the account side's entries preview over the attendance's own
// patient: the standard wristband with the key as its bar code, the large label.
TEST_F(LancadoresConta, asEtiquetasDoRegistroMostramOsFormularios)
{
    // Fills the label hooks before the record opens, so the three entries that are disabled
    // without an owner must now be enabled.
    LigaEtiquetasConta();
    std::vector<report::Document> previas;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        // The document is copied before the window closes, because the pages are examined after
        // all three launches.
        previas.push_back(w.document());
        w.close();
    });
    abreRegistro();
    for (QAction* a : {conta->HZebraHC100Pulseira1, conta->KBioVorstalPulseira1, conta->KEtiquetaGrande1})
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    conta->HZebraHC100Pulseira1->trigger();
    conta->KBioVorstalPulseira1->trigger();
    conta->KEtiquetaGrande1->trigger();
    ASSERT_EQ(previas.size(), 3u);
    const QString chave = Dados->CPS1->field("CODIGOCPS").asString();
    const auto barras = previas[0].page(0).itemsOf<report::BarcodeItem>();
    ASSERT_EQ(barras.size(), 1u);
    EXPECT_EQ(barras[0]->text, chave);
    // The two wristbands are told apart by their text: the first has a space after "REGISTRO:",
    // the second has none.
    EXPECT_TRUE(previas[0].page(0).contains("REGISTRO: " + QString::number(contatest::kPaciente)));
    EXPECT_TRUE(previas[1].page(0).contains("REGISTRO:" + QString::number(contatest::kPaciente)));
    EXPECT_EQ(previas[2].title, "Etiqueta Grande");
}

}  // namespace
}  // namespace paginascontatest
