// Saving and cancelling from the record: the medication asked at a new attendance, the
// requester copied from the executor, the logged user put back, and the cancel button.
#include <QApplication>
#include <stdexcept>

#include "CadCPSGravarFixture.h"
#include "data/xJanelaPrincipal.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/xEscolhaPrioridade.h"

namespace cadcpsgravartest {
namespace {

// Each test opens a TCad_CPS record, either on a new attendance through novo or on a stored one
// through editaAtendimento, then saves with ActGravarExecute or cancels through NaoConfirmar.
// Expected boxes are queued in dialogs before the action that raises them, and verify follows it.
// Installation parameters, hooks and ini settings choose the branch the save takes. Outcomes are
// read from the database through coluna or from the state of the shared Dados->CPS1.
class CadCPSGravarEtapas : public CadCPSGravarNovo {
protected:
    // Applies to the whole fixture, so a test that saves through novo has to queue an answer for
    // "Medicação" first, while saves of stored changes queue none.
    QString userIni() const override { return QStringLiteral("[laboratorio]\navisomedicacao=1\n"); }
    void TearDown() override
    {
        // The hook sits on the main window rather than in the fixture, so the kMestre answer set
        // by one test is replaced here before the base teardown.
        JanelaPrincipal().UsuarioEmUso = [] { return 0; };
        CadCPSGravarNovo::TearDown();
    }
};

TEST_F(CadCPSGravarEtapas, theMedicationInUseIsAppendedToTheLabNote)
{
    // A carriage return joins an existing note and the answer: "jejum" and "Dipirona" give
    // "jejum\rDipirona". With no note the answer stands alone, without a separator. The last case
    // passes an optional that holds a null string, not an empty optional, and the note stays as it
    // was.
    const struct {
        const char* nome;
        QVariant antes;
        std::optional<QString> resposta;
        QVariant depois;
    } casos[] = {
        {"sem nota", QVariant(), QString("Dipirona"), QString("Dipirona")},
        {"com nota", QString("jejum"), QString("Dipirona"), QString("jejum\rDipirona")},
        {"sem resposta", QString("jejum"), QString(), QString("jejum")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TCad_CPS& f = novo({{"OBSLAB", c.antes}});
        dialogs.expectInput("Medicação", c.resposta);
        f.ActGravarExecute();
        dialogs.verify();
        EXPECT_EQ(coluna("CPS1", "OBSLAB", "CODIGOCPS", Dados->CPS1->field("CODIGOCPS").value()), c.depois);
        // novo calls entraMestre again on each pass, so the record is destroyed and USUARIOS
        // emptied and committed before the next case.
        TCad_CPS::Destroi();
        db::exec(db(), "DELETE FROM USUARIOS");
        db().defaultTransaction().commitRetaining();
    }
}

TEST_F(CadCPSGravarEtapas, aStoredChangeAsksNoMedicationAndTheLoggedUserIsPutBack)
{
    entraMestre();
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "OUTRO"}});
    db().defaultTransaction().commitRetaining();
    Dados->Vendedor->refresh();
    TCad_CPS& f = editaAtendimento({});
    // Puts Vendedor on user 9 while UsuarioEmUso will answer kMestre, so the two disagree before
    // the save and the check on UsuarioLogado means something.
    ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", 9));
    JanelaPrincipal().UsuarioEmUso = [] { return kMestre; };
    f.ActGravarExecute();
    EXPECT_EQ(Dados->UsuarioLogado(), kMestre);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(CadCPSGravarEtapas, aNewOutpatientTakesItsRequesterFromTheExecutorWhenTheInstallationAsks)
{
    parametro("SolicitanteAutomaticoEle", "S");
    // The row uses kMedico, the code novo types into MEDRESP, so the "1234" expected in SOLCREMEB
    // can be traced to this executor.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOSE"}, {"ATIVO", "S"}, {"AMB", "S"},
                                         {"A_CREMEB", "1234"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = novo({});
    dialogs.expectInput("Medicação", QString());
    f.ActGravarExecute();
    dialogs.verify();
    const QVariant chave = Dados->CPS1->field("CODIGOCPS").value();
    // 4 March is the A_DATAFAT typed by novo; the patient's stored attendance is dated 2 March.
    EXPECT_EQ(coluna("CPS1", "SOLDATA", "CODIGOCPS", chave).toDateTime(), dia(QDate(2026, 3, 4)));
    EXPECT_EQ(coluna("CPS1", "SOLCREMEB", "CODIGOCPS", chave).toString().trimmed(), "1234");
}

TEST_F(CadCPSGravarEtapas, theCancelButtonAsksAndPutsTheUserBackUnlessAnInpatientGridHasTheFocus)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"MATRICULA", "111"}});
    db::DataSet& cps = *Dados->CPS1;
    cps.field("MATRICULA").setAsString("999");

    // A plain widget is enough here: only its object name and the focus matter to the button.
    auto* grade = new QWidget(&f);
    grade->setObjectName("DBGridInter3");
    grade->setFocusPolicy(Qt::StrongFocus);
    // Qt gives keyboard focus only inside an active window, so the area is shown and activated
    // before setFocus.
    area->show();
    QApplication::setActiveWindow(f.window());
    grade->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grade);
    // click() does not move the focus, so the grid still holds it when the handler runs. No box is
    // queued for this click.
    f.NaoConfirmar()->click();
    EXPECT_EQ(cps.state(), db::State::Edit) << "the grid cancels its own rows";
    grade->clearFocus();
    delete grade;

    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f.NaoConfirmar()->click();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), codigo);
    EXPECT_EQ(cps.field("MATRICULA").asString(), "111");
}

TEST_F(CadCPSGravarEtapas, theSaveAndTheCancelButtonRegisterTheRecordsProgramWhenItIsMissing)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    const auto registrado = [this] {
        return support::countRows(db(), "PROGRAMASX", "PROGRAMA = :P", {{"P", QString("Atendimentos Convênios")}});
    };
    // The row is deleted and committed, then Programa is reopened so that it no longer holds the
    // deleted row.
    db::exec(db(), "DELETE FROM PROGRAMASX");
    db().defaultTransaction().commitRetaining();
    Dados->Programa->close();
    Dados->Programa->open();
    f.ActGravarExecute();
    EXPECT_EQ(registrado(), 1);

    db::exec(db(), "DELETE FROM PROGRAMASX");
    db().defaultTransaction().commitRetaining();
    Dados->Programa->close();
    Dados->Programa->open();
    // The save above ended the edit, so the header goes back into change to give the cancel button
    // something to ask about.
    Dados->CPS1->edit();
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    f.NaoConfirmar()->click();
    dialogs.verify();
    EXPECT_EQ(registrado(), 1);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit) << "No keeps the change";
}

TEST_F(CadCPSGravarEtapas, aNewEmergencyAsksThePriorityGroupWhereTheInstallationChoosesIt)
{
    parametro("SelecionaPrioridade", "S");
    int mostrado = 0;
    // The scripted dialog writes PRIORIDADE into the header itself, so finding "1" in the stored
    // row shows it ran before the post.
    modal.answer<TEscolhaPrioridade>([&mostrado](TEscolhaPrioridade&) {
        ++mostrado;
        Dados->CPS1->field("PRIORIDADE").setAsString("1");
        return int(QDialog::Accepted);
    });
    TCad_CPS& f = novo({{"CODIGOPLA", 2}});
    dialogs.expectInput("Medicação", QString());
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(coluna("CPS1", "PRIORIDADE", "CODIGOCPS", Dados->CPS1->field("CODIGOCPS").value()).toString(), "1");

    // A stored change is not asked again.
    Dados->CPS1->edit();
    f.ActGravarExecute();
    EXPECT_EQ(mostrado, 1);
}

TEST_F(CadCPSGravarEtapas, theBradescoPlansFillTheGuideCategoryBeforeThePost)
{
    const struct {
        int kind;
        int chamadas;
    } casos[] = {{2, 1}, {18, 1}, {1, 0}};
    // editaAtendimento does not log the user in, unlike novo, so once before the loop is enough
    // and USUARIOS needs no clearing between cases.
    entraMestre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.kind);
        convenio({{"FROMCONVENIO", c.kind}, {"KCMATRICULA", "0"}});
        int chamadas = 0;
        Ganchos_CadCPS().DefineCategoriaGuiaPlano = [&chamadas](RegistroAtendimento&) {
            ++chamadas;
            Dados->CPS1->field("MAQUINETA").setAsString("7");
        };
        TCad_CPS& f = editaAtendimento({});
        f.ActGravarExecute();
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(coluna("CPS1", "MAQUINETA", "CODIGOCPS", codigo).toString().trimmed(), c.chamadas ? "7" : "");
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSGravarEtapas, aCategoryThatPostsTheHeaderItselfStaysInsideTheSave)
{
    convenio({{"FROMCONVENIO", 18}, {"KCMATRICULA", "0"}});
    // The hook posts the header in the middle of the save, so the row is already written when the
    // remaining steps run.
    Ganchos_CadCPS().DefineCategoriaGuiaPlano = [](RegistroAtendimento&) {
        Dados->CPS1->field("MAQUINETA").setAsString("7");
        Dados->CPS1->post();
    };
    // Makes the save fail at the totals; the unchanged count below then shows that the hook's post
    // was undone too.
    RegrasDeTabelaPreco().calculaTotalCPS = [](TDados&) { throw std::runtime_error("totais"); };
    TCad_CPS& f = novo({});
    dialogs.expectInput("Medicação", QString());
    const int antes = atendimentosDoPaciente();
    EXPECT_THROW(f.ActGravarExecute(), std::runtime_error);
    // Clears the throwing rule so that the second save can complete.
    RegrasDeTabelaPreco() = {};
    EXPECT_EQ(atendimentosDoPaciente(), antes) << "nothing of the failed save is kept";

    TCad_CPS::Destroi();
    db::exec(db(), "DELETE FROM USUARIOS");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& g = novo({});
    dialogs.expectInput("Medicação", QString());
    g.ActGravarExecute();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(coluna("CPS1", "MAQUINETA", "CODIGOCPS", Dados->CPS1->field("CODIGOCPS").value()).toString(), "7");
    // One observation row shows that the save still did its own writing, and did it once, although
    // the hook had already posted the header.
    EXPECT_EQ(support::countRows(db(), "CPSOBS", "CODIGOCPS = :C", {{"C", Dados->CPS1->field("CODIGOCPS").value()}}),
              1);
}

}  // namespace
}  // namespace cadcpsgravartest
