// The prescription window as a whole: its datasets, the opener of the main window,
// navigation on the newest-first list, the stored numbers, saving and deleting.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xLigaPrescricao.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "data/xGanchosPrincipal.h"

namespace {

using notamedtest::NotaMedTest;

class Formulario : public NotaMedTest {};

TEST_F(Formulario, everyDatasetOfTheFormOpensOnAFreshDatabase)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    for (db::DataSet* ds : {f.NotaMed, f.NotaMed2, f.NotaMed3, f.NotaMed4, f.NotaMed5, f.NotaMed6, f.NotaMed8,
                            f.NotaMed9, f.NotaMed10, f.NotaMed12, f.NotaMed13, f.NotaMedDieta, f.Alergias,
                            f.ListaPrescricao, f.ListaPrescricaoItem, f.CPSTRATAMENTO, f.Respiradores, f.BotaoExame}) {
        SCOPED_TRACE(ds->objectName().toStdString());
        // Opening the window may already have opened some of these, so only the closed ones are
        // opened here. The trace names the dataset whose query fails.
        if (!ds->active())
            ds->open();
        EXPECT_TRUE(ds->active());
    }
}

TEST_F(Formulario, theMainWindowsCommandOpensTheFormForItsAttendance)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", 3}});
    // This test does not go through abre, so it has to commit its rows itself before the window is
    // created.
    db().defaultTransaction().commitRetaining();
    // The hooks of the main window are global. The set found here is put back at the end,
    // otherwise later tests would run with the ones LigaPrescricao installs.
    const MesaPrincipal antes = MesaNotaMed();
    LigaPrescricao();
    ASSERT_TRUE(bool(MesaNotaMed().Abre));
    QMdiArea area;
    // Abre answers true on the call that creates the window and false on a call that finds it
    // already there, as the second call below shows.
    EXPECT_TRUE(MesaNotaMed().Abre(area, cps));
    TCad_NotaMed* f = TCad_NotaMed::Instancia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->janela()->windowTitle(), "Prescrição");
    EXPECT_EQ(f->NotaMed->field("A_NOTAMED").asInteger(), n);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f->Alergias->recordCount(), 1);
    EXPECT_TRUE(f->NotaMed2->active());
    EXPECT_TRUE(Dados->VemPrescricao);
    // The same window serves the next opening.
    EXPECT_FALSE(MesaNotaMed().Abre(area, cps));
    EXPECT_EQ(TCad_NotaMed::Instancia(), f);
    // This instance is not held by the fixture's form pointer, so nothing in TearDown would
    // release it. It is destroyed while area, which it was opened in, is still alive.
    TCad_NotaMed::Destroi();
    MesaNotaMed() = antes;
}

// The list runs from newest to oldest while the buttons move through time, so the two directions
// are opposite. Primeiro goes to the oldest prescription, which is the last row of the list, and
// Proximo goes towards newer ones. With rows dated two days ago, yesterday and today, two clicks
// on Proximo lead from velha through meio to nova.
TEST_F(Formulario, theNavigationFollowsTheClinicalOrderOnTheNewestFirstList)
{
    const int cps = atendimento(3);
    const int velha = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-2)}});
    const int meio = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int nova = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    auto atual = [&] { return f.NotaMed->field("A_NOTAMED").asInteger(); };
    EXPECT_EQ(atual(), nova);
    f.Primeiro()->click();
    EXPECT_EQ(atual(), velha);
    f.Proximo()->click();
    EXPECT_EQ(atual(), meio);
    f.Proximo()->click();
    EXPECT_EQ(atual(), nova);
    f.Anterior()->click();
    EXPECT_EQ(atual(), meio);
    f.Ultimo()->click();
    EXPECT_EQ(atual(), nova);
}

// A missing validity start is only displayed, not filled in. The text comes from the end of the
// validity less one day: an end of today 09:59 shows as yesterday 09:59, while the field itself
// stays null. Walking through old prescriptions must not change them.
TEST_F(Formulario, reachingAPrescriptionWithoutValidityStartWritesNothing)
{
    const int cps = atendimento(3);
    const int velha = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}, {"DATAHORAVALIDADEINI", QVariant()},
                                       {"DATAHORAVALIDADE", hoje(9, 59)}});
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.Primeiro()->click();
    ASSERT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), velha);
    EXPECT_TRUE(f.NotaMed->field("DATAHORAVALIDADEINI").isNull());
    EXPECT_EQ(f.NotaMed->field("DATAHORAVALIDADEINI").displayText(),
              hoje(9, 59).addDays(-1).toString("dd/MM/yyyy hh:mm"));
    // Read from the table instead of the window's dataset, so that a write made past the dataset
    // would be noticed too.
    EXPECT_TRUE(coluna(velha, "DATAHORAVALIDADEINI").isNull());
}

TEST_F(Formulario, theGoToBoxFindsAListedNumber)
{
    const int cps = atendimento(3);
    const int velha = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // The answer is scripted before the click because the box opens and closes while click is
    // still running.
    dialogs.expectInput("Codigo...", QString::number(velha));
    f.BotaoCodigo()->click();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), velha);
    dialogs.expectInput("Codigo...", QStringLiteral("x1"));
    // Text that is not an integer ends in a message inside the click handler, and the current
    // prescription stays where it was.
    dialogs.expect(ui::Error, "'x1' não é um valor inteiro válido");
    f.BotaoCodigo()->click();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), velha);
}

TEST_F(Formulario, aStoredNumberOfADeletedPrescriptionLeavesTheList)
{
    const int outroPaciente = 200;
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", outroPaciente}, {"A_NOME", "MARIA"}});
    const int outra = insereAtendimento(outroPaciente, kMedico, QDate::currentDate(), {{"CODIGOPLA", 3}});
    // Dated 09:00, an hour later than atual. If the failed jump left a newest-first list without
    // its attendance filter, this row would come first and the checks on atual and cps would fail.
    prescricao(outra, {{"DATAHORA", hoje(9)}});
    const int cps = atendimento(3);
    const int guardada = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int atual = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.Primeiro()->click();
    // A number button without a number takes that of the current prescription. Once it holds one,
    // a click asks and then goes to it.
    f.BotoesNumero(0)->click();
    EXPECT_EQ(f.BotoesNumero(0)->text(), QString::number(guardada));
    f.Ultimo()->click();
    // The row is removed by SQL, not through the window, so the button still holds a number that
    // no longer exists.
    db::exec(db(), "DELETE FROM NOTAMED WHERE A_NOTAMED = :N", {{"N", guardada}});
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Confirmation, "Ir Para Prescrição Indicada?", ui::Button::Yes);
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    // Yes leads to a search that finds nothing. The window then warns and has to return to the
    // attendance's own prescriptions, not stay on an empty list.
    f.BotoesNumero(0)->click();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), atual);
    EXPECT_EQ(f.NotaMed->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f.NotaMed->recordCount(), 2);
}

TEST_F(Formulario, aStoredNumberNarrowsTheListToItsPrescription)
{
    const int cps = atendimento(3);
    const int guardada = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.Primeiro()->click();
    f.BotoesNumero(1)->click();
    f.Ultimo()->click();
    // Answering No also takes the number off the button, which is why the test writes it back by
    // hand before trying Yes.
    dialogs.expect(ui::Confirmation, "Ir Para Prescrição Indicada?", ui::Button::No);
    f.BotoesNumero(1)->click();
    EXPECT_NE(f.BotoesNumero(1)->text(), QString::number(guardada));
    f.Primeiro()->click();
    // Setting the text is enough to store the number again: the Yes below reaches guardada from
    // it.
    f.BotoesNumero(1)->setText(QString::number(guardada));
    f.Ultimo()->click();
    dialogs.expect(ui::Confirmation, "Ir Para Prescrição Indicada?", ui::Button::Yes);
    f.BotoesNumero(1)->click();
    // The jump refilters the list instead of moving inside it, so one of the two prescriptions is
    // left.
    EXPECT_EQ(f.NotaMed->recordCount(), 1);
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), guardada);
}

TEST_F(Formulario, aNewPrescriptionIsSavedAndBecomesTheCurrentOne)
{
    const int cps = atendimento(3);
    // With an older prescription present, being on the new one after saving is a real result and
    // not just the only row there is.
    prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    // ASSERT and not EXPECT, since the checks on defaults and the save below mean nothing unless
    // the dataset is inserting.
    ASSERT_EQ(f.NotaMed->state(), db::State::Insert);
    EXPECT_EQ(f.LabelEstado()->text(), "Incluindo...");
    // The grid is hidden for as long as the insertion lasts and comes back with Browse, so the
    // user cannot leave the unfinished record through it.
    EXPECT_TRUE(f.DBGrid2()->isHidden());
    EXPECT_EQ(f.NotaMed->field("REPOUSO").asString(), "No Leito");
    EXPECT_EQ(f.NotaMed->field("A_NOME").asString(), "DR CARLOS");
    f.Confirmar()->click();
    ASSERT_EQ(f.NotaMed->state(), db::State::Browse);
    EXPECT_EQ(f.LabelEstado()->text(), "Navegando...");
    EXPECT_FALSE(f.DBGrid2()->isHidden());
    // The number is given when the row is saved. The new row is the latest one, so the highest
    // number identifies it.
    const int nova = db::scalar(db(), "SELECT MAX(A_NOTAMED) FROM NOTAMED").toInt();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), nova);
    // The test types none of these values. The user columns come from the logged user, CODIGOCPS
    // from the attendance the window was opened for, and PARACASA from its default.
    EXPECT_EQ(coluna(nova, "USER1").toInt(), kUsuario);
    EXPECT_EQ(coluna(nova, "A_CODIGO1").toInt(), kUsuario);
    EXPECT_EQ(coluna(nova, "CODIGOCPS").toInt(), cps);
    EXPECT_EQ(coluna(nova, "PARACASA").toString(), "N");
}

TEST_F(Formulario, cancellingAsksFirst)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    // No has to keep the insertion going with its pending values, so the second click finds the
    // same state and asks again.
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    f.NaoConfirmar()->click();
    EXPECT_EQ(f.NotaMed->state(), db::State::Insert);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f.NaoConfirmar()->click();
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    // The attendance had no prescription and Confirmar was not clicked, so a zero count shows that
    // neither starting nor cancelling an insertion leaves a row behind.
    EXPECT_EQ(support::countRows(db(), "NOTAMED"), 0);
}

// Deleting a prescription also deletes its rows in the four item tables. The older prescription
// has an item of its own in NOTAMED2, which must survive: this catches a delete that is not
// limited to the prescription's number.
TEST_F(Formulario, deleteTakesTheItemsAlong)
{
    const int cps = atendimento(3);
    const int fica = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", fica}, {"MEDICAMENT", "DIPIRONA"}});
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "DIPIRONA"}});
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOAMB", "40301010"}});
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "DIURESE"}});
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", n}, {"DIETA", "Dieta Livre"}});
    TCad_NotaMed& f = abre(cps);
    ASSERT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), n);
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Prescrição de nº %1?").arg(n), ui::Button::Yes);
    f.Excluir()->click();
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "A_NOTAMED = :N", {{"N", n}}), 0);
    // The item tables name their link differently: NOTAMED2 and NOTAMED3 use A_NOTAMED, NOTAMED4
    // and NOTAMEDDIETA use PRESCRICAO. Hence the two loops.
    for (const char* t : {"NOTAMED2", "NOTAMED3"})
        EXPECT_EQ(support::countRows(db(), t, "A_NOTAMED = :N", {{"N", n}}), 0) << t;
    for (const char* t : {"NOTAMED4", "NOTAMEDDIETA"})
        EXPECT_EQ(support::countRows(db(), t, "PRESCRICAO = :N", {{"N", n}}), 0) << t;
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "A_NOTAMED = :N", {{"N", fica}}), 1);
    // The window moves on to the prescription that remains instead of staying on the deleted one.
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), fica);
}

// The refusal depends on a single filled column: CPSIMPOR on an exam or NUMEROREF on a drug. It
// must also be complete. The NOTAMED4 row blocks nothing by itself; it is there to show that no
// item table was emptied before the refusal.
TEST_F(Formulario, deleteIsRefusedWhenAnExamWasChargedOrADrugDispensed)
{
    const struct {
        const char* caso;
        const char* tabela;
        QVariantMap colunas;
    } casos[] = {
        {"charged exam", "NOTAMED3", {{"CODIGOAMB", "40301010"}, {"CPSIMPOR", 55}}},
        {"dispensed drug", "NOTAMED2", {{"MEDICAMENT", "DIPIRONA"}, {"NUMEROREF", 12}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cps = atendimento(3);
        const int n = prescricao(cps);
        support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "DIURESE"}});
        support::insertRow(db(), c.tabela, junta({{"A_NOTAMED", n}}, c.colunas));
        TCad_NotaMed& f = abre(cps);
        // The user confirms first and is refused afterwards, so both dialogs are expected in this
        // order.
        dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Prescrição de nº %1?").arg(n), ui::Button::Yes);
        dialogs.expect(ui::Error,
                       "Prescrição com exame lançado na conta ou item dispensado pela farmácia.\rImpossível excluir.");
        f.Excluir()->click();
        EXPECT_EQ(support::countRows(db(), "NOTAMED", "A_NOTAMED = :N", {{"N", n}}), 1);
        EXPECT_EQ(support::countRows(db(), "NOTAMED4", "PRESCRICAO = :N", {{"N", n}}), 1);
        EXPECT_EQ(support::countRows(db(), c.tabela, "A_NOTAMED = :N", {{"N", n}}), 1);
        // abre builds the next window before the assignment releases the old one. Dropping it here
        // keeps two from being alive at once.
        form.reset();
    }
}

TEST_F(Formulario, deleteOnThePrescriptionsTabOnlyPointsElsewhere)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabPrescricoes());
    // No confirmation is scripted, because on this tab the click asks nothing and deletes nothing.
    // It explains and switches to the medication tab, where Excluir can be used.
    dialogs.expect(ui::Information, "Favor sair da aba Prescrições para poder excluir um prescrição");
    f.Excluir()->click();
    EXPECT_EQ(f.PageControl1()->currentWidget(), f.TabMedicacao());
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "A_NOTAMED = :N", {{"N", n}}), 1);
}

TEST_F(Formulario, theAuditBoxNamesWhoCreatedAndChanged)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "ANA REVISORA"}, {"ATIVO", "S"}});
    const int cps = atendimento(3);
    prescricao(cps, {{"DATA1", hoje(8)}, {"USER2", 8}, {"DATA2", hoje(9)}});
    TCad_NotaMed& f = abre(cps);
    // The box uses the Error type although nothing failed. The creator's name is found through
    // USER1, which prescricao fills with the logged user, and the reviser's through USER2, here 8.
    // The parts are separated by carriage returns, and the times include seconds.
    dialogs.expect(ui::Error, "Responsável pela inclusão:MARIA OPERADORA\rData da Inclusão:" +
                                  hoje(8).toString("dd/MM/yyyy hh:mm:ss") +
                                  "\rResponsável pela Ult. Alteração:ANA REVISORA\rData da Alteração:" +
                                  hoje(9).toString("dd/MM/yyyy hh:mm:ss"));
    f.BotaoAuditoria()->click();
}

TEST_F(Formulario, removedTabsAndHiddenFieldsFollowTheirParameters)
{
    // The parameters have to be set before abre, since the window decides on its tabs and fields
    // while it is being created.
    parametro("ExibeTabPrescIMG", "N");
    parametro("ExibeTabPrescGrafico", "N");
    parametro("validadepresc", "S");
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    // A tab switched off is removed altogether and its accessor returns null, so callers must
    // check it. The validity fields below still exist and are only hidden.
    EXPECT_EQ(f.TabIMG(), nullptr);
    EXPECT_EQ(f.TabGrafico(), nullptr);
    // The count covers what is left after both removals. Adding or dropping a tab in the window
    // means changing this number.
    EXPECT_EQ(f.PageControl1()->count(), 12);
    EXPECT_NE(f.PageControl1()->indexOf(f.TabFisio()), -1);
    // isVisibleTo tells whether the field would show if the window did. isVisible would be false
    // for every field of a window that is not on screen.
    EXPECT_FALSE(f.w_Validade()->isVisibleTo(&f));
    EXPECT_FALSE(f.DBEdit3()->isVisibleTo(&f));
}

}  // namespace

namespace {

using notamedtest::NotaMedTest;

class Abridores : public NotaMedTest {};

TEST_F(Abridores, theBedBoardNeedsAPrescriptionOfTheDayAndALinkedUser)
{
    const int cps = atendimento(3);
    const int velha = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int n = prescricao(cps);
    // Built without abre, which would open the window through the main window's opener and not the
    // one under test.
    form = std::make_unique<TCad_NotaMed>(*Dados);
    // The number 0 means that the bed board has no prescription to show. The opener says so and
    // answers false.
    dialogs.expect(ui::Information, "Paciente sem nenhuma prescrição no Dia");
    EXPECT_FALSE(form->AbrePeloMapaLeitos(cps, 0));
    Dados->medicoatualsistema = "0";
    dialogs.expect(ui::Information,
                   "Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário");
    // The prescription number is valid this time, so only the missing link, kept as the text 0,
    // can cause the refusal.
    EXPECT_FALSE(form->AbrePeloMapaLeitos(cps, n));
    Dados->medicoatualsistema = QString::number(kMedico);
    // The opener goes by the number it is given: yesterday's prescription opens as well, and the
    // list is narrowed to it.
    EXPECT_TRUE(form->AbrePeloMapaLeitos(cps, velha));
    EXPECT_EQ(form->numeroprontuario, cps);
    EXPECT_EQ(form->NotaMed->recordCount(), 1);
    EXPECT_EQ(form->NotaMed->field("A_NOTAMED").asInteger(), velha);
    // The main window's opener lists the attendance again.
    form->AbrePeloPrincipal(cps);
    EXPECT_EQ(form->NotaMed->recordCount(), 2);
    // The attendance that the bed board left in numeroprontuario is cleared, so the narrowed view
    // does not carry over into the normal one.
    EXPECT_EQ(form->numeroprontuario, 0);
}

TEST_F(Abridores, theSurgeryBulletinCreatesThePrescriptionItLacks)
{
    const int cps = atendimento(3);
    // A template fits the attendance: the bulletin's opener still makes the prescription.
    support::insertRow(db(), "PRESCRICAOMODELO",
                       {{"TITULO", "PADRAO CIRURGIA"}, {"PRESCRICAO", 0}, {"A_MEDICOS", 0}, {"INTER", "S"}});
    // Without abre the test commits by itself, before the window is built.
    db().defaultTransaction().commitRetaining();
    form = std::make_unique<TCad_NotaMed>(*Dados);
    form->Agora = [] { return hoje(14); };
    dialogs.expect(ui::Warning, "Prescrição criada com sucesso.\rNecessário completar a prescrição");
    form->AbrePeloBoletim(cps);
    ASSERT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", cps}}), 1);
    const int n = db::scalar(db(), "SELECT A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = :C", {{"C", cps}}).toInt();
    // The bulletin's opener writes its own text, with a small l, while Incluir offers "No Leito".
    // The comparison is exact, so the two are not interchangeable here.
    EXPECT_EQ(coluna(n, "REPOUSO").toString(), "No leito");
    EXPECT_EQ(form->PageControl1()->currentWidget(), form->TabMedicacao());
    // A second call finds it.
    form->AbrePeloBoletim(cps);
    // No warning is scripted for the second call and the table still holds one row, so repeating
    // the command creates no duplicate.
    EXPECT_EQ(form->NotaMed->recordCount(), 1);
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", cps}}), 1);
}

}  // namespace
