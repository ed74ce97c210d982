// The record's smaller prints and view switches: each entry of the print menu previews
// its form for the attendance, the blank and women-only conventions, the cost and
// authorization columns of the account grids, the day's list of the professional, the
// digital-signature flag, the evolution entry and the billing type of a period.
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMenu>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "CadCPSSaidaFixture.h"

namespace cadcpsvisaotest {
namespace {

// Goes to the base fixture as its constructor argument, and is the CONVENIO of the INTER2 row that
// the billing type test inserts.
constexpr int kConvenio = 5;
constexpr int kMedico = 42;
// Exists only for the day's list test, which needs an attendance of today that belongs to someone
// other than kMedico.
constexpr int kOutroMedico = 43;

// Tests share one path: set the hooks in Ganchos_CadCPS() if the case needs them, open the record
// through abre(), register the dialogs about to appear, then trigger an entry. The outcome is read
// back from saidas, which lists the forms by title in the order they came out, from a variable the
// hook filled, or from the database. Hooks are set before abre() because opening the record may
// already use them, as CriaPaginasConta does.
class CadCPSVisao : public cadcpssaidatest::CadCPSSaida {
protected:
    CadCPSVisao() : CadCPSSaida(kConvenio) {}
    // This override replaces the base SetUp, so it has to call it itself, and does so before
    // adding its own step.
    void SetUp() override
    {
        CadCPSSaida::SetUp();
        AnotaTitulos();
    }
    // Builds one patient with one attendance of today for kMedico, then opens the record on it.
    // Each step needs the key from the one before: the attendance takes paciente, the positioning
    // takes codigocps. The default "F" suits the women-only form; "M" is passed to see it refused.
    TCad_CPS& abre(const char* sexo = "F")
    {
        paciente = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", sexo}}, "CODIGOPAC").toInt();
        // These starting values matter later: the SUS test clears "CLI" to provoke the missing
        // specialty error, and the general menu test sees "N" replaced by the user's number.
        codigocps = insereAtendimento(paciente, kMedico, QDate::currentDate(), {{"ESPECIALIDADE", "CLI"}, {"IMPRESSO", "N"}});
        // Abre receives no key, only the area and the opener, so the attendance must already be
        // the current row of the shared CPS1 dataset.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // Finds an entry by its object name anywhere below the form, so the names must match the
    // form's spelling exactly, odd ones included. It returns null when nothing matches, and
    // callers that trigger the result directly rely on the entry existing.
    static QAction* entrada(TCad_CPS& f, const char* nome)
    {
        return f.findChild<QAction*>(QString::fromLatin1(nome));
    }
    // Both stay 0 until abre() fills them, so a test may use them only after that call.
    int codigocps = 0, paciente = 0;
};

TEST_F(CadCPSVisao, EachEntryPreviewsItsFormForTheAttendance)
{
    TCad_CPS& f = abre();
    // Pairs an entry's object name with the one title it must produce. The comparison is exact, so
    // an "x2" ending is part of the expectation.
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {{"AtestadodeCompra1", "ATESTADO DE COMPARECIMENTO"},
                 {"FichadeSultura1", "Ficha de Sutura/Curativos"},
                 {"BoletimAIH1", "Ficha de Atendimento"},
                 {"FichaPrAtendimento1", "Pré-Atendimento"},
                 {"SolicicExameProcedimento1", "SOLICITAÇÃO DE EXAME OU PROCEDIMENTO"},
                 {"FichaAnestesia1", "Ficha de Anestesia"},
                 {"SolicitaoTransfusodeSangue1", "Solicitação de Transfusão de Sangue x2"},
                 {"Citopatologico1", "Relatório Citopatologico x2"},
                 {"FichaAcompanhamentoNova1", "Ficha de Evolução x2"}};
    // Elsewhere this box leads to titles ending in "(impressora)". No title in the table has that
    // ending, so an entry that obeyed the box would fail the comparison.
    f.CheckBox1->setChecked(true);   // previewed all the same
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        // Without this, titles from earlier entries would pile up and the one-element comparison
        // would fail from the second case on.
        saidas.clear();
        QAction* a = entrada(f, c.entrada);
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(saidas, QStringList{QString::fromUtf8(c.saida)});
    }
    saidas.clear();
    // Kept out of the table because this single entry yields two titles, the front and then the
    // verso.
    entrada(f, "FichaObstetrica1")->trigger();
    EXPECT_EQ(saidas, QStringList({"Ficha de Obstetrica", "Ficha Obstetrica Verso"}));
}

TEST_F(CadCPSVisao, TheBlankFormsAskEachTimeAndFollowThePrinterBox)
{
    TCad_CPS& f = abre();
    f.CheckBox1->setChecked(true);
    for (const char* nome : {"FichadeAtendimentoAmbulatrial1", "RelatrioPrescrioMdica1", "FormulriodeAudiometria1"}) {
        SCOPED_TRACE(nome);
        saidas.clear();
        // The answer is registered before the trigger because the question comes up while the
        // trigger is running. It is registered again for the second run, since the entry must ask
        // each time and not remember the first Yes.
        dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::Yes);
        entrada(f, nome)->trigger();
        dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::No);
        entrada(f, nome)->trigger();
        // Stops the test before at(0) could read past the end of a short list. Index 0 is the run
        // answered Yes.
        ASSERT_EQ(saidas.size(), 2);
        EXPECT_TRUE(saidas.at(0).endsWith("(impressora)"));
    }
    saidas.clear();
    // CheckBox1 is still ticked here, yet the three titles expected from these two entries carry
    // no "(impressora)" ending, unlike those in the loop above.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::No);
    entrada(f, "RequisiodeMamografia1")->trigger();
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::Yes);
    entrada(f, "ResultadoMamografia1")->trigger();
    EXPECT_EQ(saidas, QStringList({"Requisição de Mamografia", "Requisição de Mamografia", "Resultado da Mamografia"}));
}

TEST_F(CadCPSVisao, TheProgrammeRequisitionRefusesAMalePatient)
{
    TCad_CPS& f = abre("M");
    dialogs.expect(ui::Error, QString::fromUtf8("Ficha só pode ser emitida p/ pacientes do sexo Feminino"));
    // The same entry prints "Relatório Citopatologico x2" for the default female patient; here the
    // error must take the place of the output.
    entrada(f, "Citopatologico1")->trigger();
    EXPECT_TRUE(saidas.isEmpty());
}

TEST_F(CadCPSVisao, TheEvolutionEntryPrintsTheEmergencySheetWhereTheInstallationUsesIt)
{
    TCad_CPS& f = abre();
    f.I1()->trigger();
    // Changed while the record is already open. The second trigger must give the emergency sheet,
    // so the parameter has to be read when the entry runs, not once at opening.
    parametro(QStringLiteral("FichaEmergZUNTA"), QStringLiteral("S"));
    f.I1()->trigger();
    EXPECT_EQ(saidas, QStringList({"Ficha de Evolução x2", "Ficha de Emergência x2"}));
}

TEST_F(CadCPSVisao, TheEmergencyTermPrintsWhenTheTwoPageBoxIsTicked)
{
    // Stands in for the owner of the form: it ignores the attendance and passes direto straight
    // on, so the title in saidas shows which way the record asked for it.
    Ganchos_CadCPS().RelUrgEmerg = [](RegistroAtendimento&, bool direto) { ImprimeRelUrgEmerg(direto); };
    TCad_CPS& f = abre();
    f.BitBtn5()->click();
    EXPECT_TRUE(saidas.isEmpty());
    f.CheckBox2()->setChecked(true);
    // With this box ticked the title must end in "(impressora)". The general menu test reaches the
    // same form with CheckBox1 ticked instead, and expects no such ending.
    f.CheckBox6->setChecked(true);
    f.BitBtn5()->click();
    EXPECT_EQ(saidas, QStringList{QString::fromUtf8("Emergência/Urgência (impressora)")});
}

TEST_F(CadCPSVisao, TheCostColumnFollowsItsEntryAndTheAuthorizationEntryShowsItsColumn)
{
    // Builds small account pages so the view entries have columns to act on. The grids are
    // parented to tela1, which owns them, and carry the object names by which the test finds them
    // again. Columns are addressed by the order they are added, so in GridProcedimento CODIGOAMB
    // is 0, Autorizacao 1 and CREMEBSOL 2.
    Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento& cadastro, QWidget* tela1, QWidget*) {
        auto* matmed = new ui::DBGrid(cadastro.xInter32, tela1);
        matmed->setObjectName(QStringLiteral("DBGrid32"));
        matmed->addColumn(QStringLiteral("CODIGOMM"));
        matmed->addColumn(QStringLiteral("CUSTO"));
        auto* procedimentos = new ui::DBGrid(cadastro.xCPS2, tela1);
        procedimentos->setObjectName(QStringLiteral("GridProcedimento"));
        procedimentos->addColumn(QStringLiteral("CODIGOAMB"));
        procedimentos->addColumn(QStringLiteral("Autorizacao"));
        // Hidden from the start, so that finding the column visible later proves that the entry
        // revealed it.
        procedimentos->setColumnHidden(1, true);
        procedimentos->addColumn(QStringLiteral("CREMEBSOL"));
        procedimentos->setColumnHidden(2, true);
        auto* materiais = new ui::DBGrid(cadastro.xCPS3, tela1);
        materiais->setObjectName(QStringLiteral("GridMatMed"));
        materiais->addColumn(QStringLiteral("CUSTO"));
        materiais->setColumnHidden(0, true);
        // The entry gets a name but no handler here, although triggering it must reveal
        // Autorizacao; the connection has to be made outside this hook.
        cadastro.Menu1->addAction(QStringLiteral("Exibir Autorização"))->setObjectName(QStringLiteral("ExibirAutorizao1"));
    };
    TCad_CPS& f = abre();
    auto* custo = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid32"));
    auto* autorizacao = f.findChild<ui::DBGrid*>(QStringLiteral("GridProcedimento"));
    ASSERT_NE(custo, nullptr);
    // The hook never hides this CUSTO column, so the first trigger must leave it showing and the
    // second must hide it.
    f.ExibirCustodoMatMed1()->trigger();
    EXPECT_FALSE(custo->isColumnHidden(1));
    f.ExibirCustodoMatMed1()->trigger();
    EXPECT_TRUE(custo->isColumnHidden(1));
    entrada(f, "ExibirAutorizao1")->trigger();
    EXPECT_FALSE(autorizacao->isColumnHidden(1));
    f.Parceiro1()->trigger();
    EXPECT_FALSE(autorizacao->isColumnHidden(2));
    f.Parceiro1()->trigger();
    EXPECT_TRUE(autorizacao->isColumnHidden(2));
    auto* materiais = f.findChild<ui::DBGrid*>(QStringLiteral("GridMatMed"));
    f.ExibirCampoCusto1()->trigger();
    EXPECT_FALSE(materiais->isColumnHidden(0));
}

TEST_F(CadCPSVisao, TheDaysListShowsOnlyTheResponsibleProfessionalsAttendancesWhileTicked)
{
    TCad_CPS& f = abre();
    const int outro = support::insertRow(db(), "PACIENTE", {{"A_NOME", "BIA"}}, "CODIGOPAC").toInt();
    // With the one from abre() there are now three attendances: today for kMedico, today for
    // kOutroMedico and yesterday for kMedico. Ticked, the list must hold only the first, so 1;
    // unticked, both of today's, so 2. Yesterday's stays out either way.
    insereAtendimento(outro, kOutroMedico, QDate::currentDate());
    insereAtendimento(outro, kMedico, QDate::currentDate().addDays(-1));
    db().defaultTransaction().commitRetaining();
    f.CheckBox3()->click();
    ASSERT_TRUE(f.CheckBox3()->isChecked());
    EXPECT_EQ(f.ListaPaciente()->recordCount(), 1);
    f.CheckBox3()->click();
    EXPECT_EQ(f.ListaPaciente()->recordCount(), 2);
}

TEST_F(CadCPSVisao, TheSignatureBoxSetsTheRecordsFlag)
{
    TCad_CPS& f = abre();
    ASSERT_NE(f.CheckBox25(), nullptr);
    EXPECT_FALSE(f.CheckBox25()->isChecked());
    EXPECT_FALSE(f.Assinatura());
    // click() acts as the user would and emits clicked as well as toggled, whereas setChecked()
    // emits only toggled, so a handler on either signal runs.
    f.CheckBox25()->click();
    EXPECT_TRUE(f.Assinatura());
    f.CheckBox25()->click();
    EXPECT_FALSE(f.Assinatura());
}

TEST_F(CadCPSVisao, TheBillingTypeAndTheStatePlanGuideGoToTheirOwnersOnly)
{
    // Starts at -1 so that a hook that was never called cannot pass for a real period number. The
    // hook holds a reference to this local, so it may run only while the test body does.
    int periodo = -1;
    Ganchos_CadCPS().MudaTipodeConta = [&periodo](RegistroAtendimento&, int inter2no) { periodo = inter2no; };
    TCad_CPS& f = abre();
    EXPECT_TRUE(f.AlteraoTipodeFatura1()->isEnabled());
    EXPECT_FALSE(f.JGuiadeEncaminhamentoPlanserv()->isEnabled());
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigocps}, {"TRATAMENTO", 1}, {"CONVENIO", kConvenio}});
    db().defaultTransaction().commitRetaining();
    // The period was inserted after the record opened, so the query is closed, given this
    // attendance's key and opened again to load it.
    Dados->Inter2->close();
    Dados->Inter2->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Dados->Inter2->open();
    ASSERT_FALSE(Dados->Inter2->isEmpty());
    f.AlteraoTipodeFatura1()->trigger();
    // The insert names no INTER2NO, so the expected number is read from the loaded row and not
    // written as a constant.
    EXPECT_EQ(periodo, Dados->Inter2->field(QStringLiteral("INTER2NO")).asInteger());
}

TEST_F(CadCPSVisao, TheTISSGuideEntriesOfTheAccountMenuGoToTheirOwnersAndStayOffWithout)
{
    QStringList chamados;
    Ganchos_CadCPS().N7GuiaProcedimentoSADTVersoTISS1Click = [&chamados](RegistroAtendimento&) { chamados << "verso"; };
    Ganchos_CadCPS().GuiadeHonorrioIndividual1Click = [&chamados](RegistroAtendimento&) { chamados << "honorario"; };
    TCad_CPS& f = abre();
    // The menu's opening decides the entries; the attendance's own charges stay as they are.
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("CPS contem somente cobranças do próprio profissional. Coloca como Cobrança do CREDENCIADO?"),
                   ui::Button::No);
    f.PopConta2Popup();
    // This test sets no hook for these three, so they must exist in the menu but be disabled.
    for (const char* nome : {"GuiaConsulta1", "GuiaProcedimento1", "GuiadeOutrasDespesas1"}) {
        ASSERT_NE(entrada(f, nome), nullptr) << nome;
        EXPECT_FALSE(entrada(f, nome)->isEnabled()) << nome;
    }
    entrada(f, "N7GuiaProcedimentoSADTVersoTISS1")->trigger();
    entrada(f, "GuiadeHonorrioIndividual1")->trigger();
    EXPECT_EQ(chamados, QStringList({"verso", "honorario"}));
    EXPECT_EQ(entrada(f, "GuiadeHonorrioIndividual1")->parent(), f.PopConta2);
}

TEST_F(CadCPSVisao, TheSUSFormsAskTheSpecialtyForTheBulletinAndHandTheDailyRatesToTheirOwner)
{
    QList<bool> diarias;
    Ganchos_CadCPS().SolicitacaoDiaria = [&diarias](RegistroAtendimento&, bool acompanhante) { diarias << acompanhante; };
    TCad_CPS& f = abre();
    // abre() stored "CLI", so the specialty is cleared in the table after opening. The refresh
    // below brings the change into CPS1, whose current row would otherwise still hold the old
    // value.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET ESPECIALIDADE = NULL WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    Dados->CPS1->refresh();
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
    entrada(f, "NFichaAtendimentoSUS1")->trigger();
    entrada(f, "SolicitaodeDiria1")->trigger();
    entrada(f, "SolicitaodeDiriadeAcompanhante1")->trigger();
    // The flag tells the two entries apart: false for the patient's own daily rate, true for the
    // companion's.
    EXPECT_EQ(diarias, QList<bool>({false, true}));
    for (const char* nome : {"EAvisodeAlta1", "FichaAdminissoFrente1", "FichaAdmissoVerso1", "FichadeInfecoHospitalar1",
                             "FichadeInternao1"})
        EXPECT_NE(entrada(f, nome), nullptr) << nome;
    const QList<QAction*> enfermagem = f.DFichasEnfermagem1()->actions();
    // Checks that the obstetric form directly follows the admission verso. A missing obstetric
    // entry gives -1, which the left side, never below 0, cannot equal.
    EXPECT_EQ(enfermagem.indexOf(entrada(f, "FichaAdmissoVerso1")) + 1, enfermagem.indexOf(entrada(f, "FichaObstetrica1")));
}

TEST_F(CadCPSVisao, TheProfessionalsRecordSitsInTheAttendanceMenuAndPrintsItsEmptySections)
{
    TCad_CPS& f = abre();
    EXPECT_TRUE(f.PopAtendimento->actions().contains(f.N3PronturioMdico1()));
    EXPECT_FALSE(f.PopConta2->actions().contains(f.N3PronturioMdico1()));
    EXPECT_EQ(f.PopAtendimento->actions().indexOf(f.N3PronturioMdico1()) + 1,
              f.PopAtendimento->actions().indexOf(f.N4ControledaFisioterapia1()));
    f.CheckBox1->setChecked(true);
    f.N3PronturioMdico1Click();
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas.first().endsWith("(impressora)"));
    // Printing also leaves a mark in the attendance's RESULTADO; only its length of one character
    // is fixed here.
    EXPECT_EQ(coluna("CPS1", "RESULTADO", "CODIGOCPS", codigocps).toString().size(), 1);
}

TEST_F(CadCPSVisao, TheSelectedExamEntryPrintsTheItemTheGridStandsOn)
{
    std::vector<std::tuple<int, int, bool>> pedidos;
    Ganchos_CadCPS().ExameSelecionado = [&pedidos](RegistroAtendimento&, int cps, int indice, bool direto) {
        pedidos.emplace_back(cps, indice, direto);
    };
    TCad_CPS& f = abre();
    // Returns the generated INDICE, which the hook must later receive along with the attendance's
    // key.
    const int indice = support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}},
                                          "INDICE")
                           .toInt();
    db().defaultTransaction().commitRetaining();
    // Reopening loads the item inserted after the record was opened, so that the grid has a row to
    // stand on when the entry is triggered.
    Dados->CPS2->close();
    Dados->CPS2->open();
    ASSERT_FALSE(Dados->CPS2->isEmpty());
    f.CheckBox1->setChecked(true);
    f.ExameSelecionado1()->trigger();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], std::make_tuple(codigocps, indice, true));
}

TEST_F(CadCPSVisao, TheGeneralMenuPrintsThePlainAccountStampedAndTheTerm)
{
    QList<bool> contas;
    Ganchos_CadCPS().AbreContaRX = [&contas](RegistroAtendimento&, bool direto) { contas << direto; };
    Ganchos_CadCPS().RelUrgEmerg = [](RegistroAtendimento&, bool direto) { ImprimeRelUrgEmerg(direto); };
    TCad_CPS& f = abre();
    EXPECT_EQ(f.PopupMenu2->actions().value(0)->objectName(), "N1FichadeAtendimento1");
    f.CheckBox1->setChecked(true);
    f.N3ContaMdicaRX1()->trigger();
    EXPECT_EQ(contas, QList<bool>{true});
    // abre() stored "N" here; after the account is opened the column must hold the number of the
    // user.
    EXPECT_EQ(coluna("CPS1", "IMPRESSO", "CODIGOCPS", codigocps).toString(), QString::number(kUsuario));
    f.CheckBox2()->setChecked(true);
    entrada(f, "N5TermodeResponsabilidade1")->trigger();
    // CheckBox1 is still ticked from the account step, yet the term is expected without the
    // "(impressora)" ending.
    EXPECT_EQ(saidas, QStringList{QString::fromUtf8("Emergência/Urgência")});
}

}  // namespace
}  // namespace cadcpsvisaotest
