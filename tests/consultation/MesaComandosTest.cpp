// The desk's keys and small commands.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

// Drives the desk's keys, buttons and small commands and checks the datasets, tables, pages and
// windows they leave. The first fixture creates one attendance and makes it current before each
// test. Expected dialogs are queued before the action that opens them, and a dataset that is
// already loaded is reopened, or its day clicked again, to pick up rows changed by SQL. Most tests
// take their desk from criaMesa; the window tests open it through Abre inside an MDI area and must
// end with Destroi, because a second Abre returns the same instance.
class MesaComandos : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        posiciona(codigocps);
    }
    // Stores the doctor's billing flag. PesquisaMed is closed after the commit, so that the next
    // desk reads the new flag and not the row already loaded.
    void faturista(const char* valor)
    {
        db::exec(db(), "UPDATE MEDICOS SET FATURISTA = :V WHERE A_MEDICOS = :M", {{"V", QString::fromLatin1(valor)}, {"M", kMedico}});
        db().defaultTransaction().commitRetaining();
        Dados->PesquisaMed->close();
    }
    int codigocps = 0;
};

TEST_F(MesaComandos, f8GoesToTheExamsOrTheSheetByTheBillingFlagAndNowhereWhileTheAppointmentIsEdited)
{
    // With flag N the key must open AbaExames, with S Tela3. Both rounds start on TabAnamnese, so
    // the page found afterwards is the key's doing.
    for (const auto& [flag, destino] : {std::pair{"N", "AbaExames"}, std::pair{"S", "Tela3"}}) {
        faturista(flag);
        TCad_CPSMed& m = criaMesa();
        m.PageControl5()->setCurrentWidget(m.TabSheet12());
        m.MostraPaginaRegistro(m.TabAnamnese());
        QTest::keyClick(m.PageControl1(), Qt::Key_F8);
        EXPECT_EQ(m.PageControl1()->currentWidget()->objectName(), destino) << flag;
        // The desk is destroyed so that the next round builds one under the other flag.
        mesa.reset();
    }

    faturista("N");
    TCad_CPSMed& m = criaMesa();
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    m.MostraPaginaRegistro(m.TabAnamnese());
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())}});
    // Clicking the day already selected loads the appointment just inserted; the edit below needs
    // a row to stand on.
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    ASSERT_FALSE(Dados->Marcacao->isEmpty());
    // While the appointment is being edited the key must change nothing, although the flag would
    // otherwise lead to AbaExames.
    Dados->Marcacao->edit();
    QTest::keyClick(m.PageControl1(), Qt::Key_F8);
    EXPECT_EQ(m.PageControl1()->currentWidget(), m.TabAnamnese());
    Dados->Marcacao->cancel();
}

TEST_F(MesaComandos, goToAnUnknownCodeWarnsAndLandsOnTheLatestAttendance)
{
    // Created after the fixture's attendance, so its code is the higher of the two and is where an
    // unknown code must land.
    const int ultimo = atendimento();
    TCad_CPSMed& m = criaMesa();
    dialogs.expectInput("Codigo...", QStringLiteral("999999"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), ultimo);

    // The generator's newest key is gone: the highest one left.
    db::exec(db(), "DELETE FROM CPS1 WHERE CODIGOCPS = :C", {{"C", ultimo}});
    db().defaultTransaction().commitRetaining();
    dialogs.expectInput("Codigo...", QStringLiteral("999999"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps);
}

TEST_F(MesaComandos, goToAKnownCodeZeroOrText)
{
    const int outro = atendimento();
    // Back to the fixture's attendance, so that the jump to outro is a visible change.
    posiciona(codigocps);
    TCad_CPSMed& m = criaMesa();
    dialogs.expectInput("Codigo...", QString::number(outro));
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);

    // Zero is accepted without a warning and leaves the current attendance where it is.
    dialogs.expectInput("Codigo...", QStringLiteral("0"));
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);

    // The text must not be cut down to 12: it is refused as a whole, with a warning, and the
    // attendance stays.
    dialogs.expectInput("Codigo...", QStringLiteral("12a"));
    dialogs.expect(ui::Warning, "\"12a\" não é um código de atendimento válido.");
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);

    // An input box closed without an answer must neither warn nor move.
    dialogs.expectInput("Codigo...", std::nullopt);
    m.BotaoCodigoClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);
}

TEST_F(MesaComandos, bodyMassIndexFromHeightAndWeight)
{
    TCad_CPSMed& m = criaMesa();
    db::DataSet& cps1 = *Dados->CPS1;
    // Height is in centimetres: 170 with weight 70 gives 70 / (1.7 * 1.7), about 24.22. A missing
    // height, a missing weight or a height of zero leaves IMC empty, so there is no division by
    // zero.
    const struct {
        QVariant altura, peso;
        double imc;   // 0: unchanged
    } casos[] = {
        {170, 70, 70 / (1.7 * 1.7)},
        {QVariant(), 70, 0},
        {170, QVariant(), 0},
        {0, 70, 0},
    };
    for (const auto& c : casos) {
        cps1.edit();
        cps1.field("ALTURA").setValue(c.altura);
        cps1.field("PESO").setValue(c.peso);
        m.DBEdit77Exit();
        if (c.imc == 0)
            EXPECT_TRUE(cps1.field("IMC").isNull());
        else
            EXPECT_NEAR(cps1.field("IMC").asFloat(), c.imc, 1e-9);
        // The edit is dropped, so the index of one case cannot be taken for the result of the
        // next.
        cps1.cancel();
    }
    cps1.edit();
    cps1.field("ALTURA").setValue(170);
    cps1.field("PESO").setValue(70);
    m.DBEdit77Exit();
    EXPECT_EQ(QString::number(cps1.field("IMC").asFloat(), 'f', 2), "24.22");
    cps1.cancel();
}

// The height typed as people say it, in metres, is kept in the centimetres the box says it
// takes, and the index is the weight over the square of the height in metres.
TEST_F(MesaComandos, heightTypedInMetresOrCentimetresGivesTheSameIndex)
{
    TCad_CPSMed& m = criaMesa();
    m.show();
    // The boxes react to gaining and losing focus, which needs an active window; without it the
    // typed text might not reach them.
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    auto* altura = m.findChild<ui::DBEdit*>(QStringLiteral("DBEdit77"));
    auto* peso = m.findChild<ui::DBEdit*>(QStringLiteral("DBEditPeso"));
    ASSERT_TRUE(altura && peso);
    const auto* rotulo = m.findChild<QLabel*>(QStringLiteral("LabelAltura"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Altura (cm)"));
    db::DataSet& cps1 = *Dados->CPS1;
    // Both entries must end as 172 in the field: 1,72 is converted from metres, 172 is kept. With
    // weight 78 the index is 78 / (1.72 * 1.72), or 26.37.
    for (const char* digitada : {"1,72", "172"}) {
        cps1.edit();
        // The weight is typed first, so that leaving the height box finds both values.
        for (auto [caixa, texto] : {std::pair{peso, QStringLiteral("78")}, std::pair{altura, QString::fromLatin1(digitada)}}) {
            QTest::mouseClick(caixa, Qt::LeftButton);
            // Selects the old content, so the typed text replaces it instead of being added to it.
            QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(caixa, texto);
            // Tab leaves the box, and that is when its text goes to the field and the index is
            // worked out.
            QTest::keyClick(caixa, Qt::Key_Tab);
        }
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(cps1.field("ALTURA").asFloat(), 172) << digitada;
        EXPECT_EQ(QString::number(cps1.field("IMC").asFloat(), 'f', 2), "26.37") << digitada;
        cps1.cancel();
    }
}

// Ctrl+A in a text box of the desk selects the box's text: the desk's shortcut that
// concludes the attendance acts outside text input only.
TEST_F(MesaComandos, ctrlAInATextBoxSelectsItsTextAndConcludesNothing)
{
    TCad_CPSMed& m = criaMesa();
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    QLineEdit* codigo = m.w_Codigo();
    ASSERT_TRUE(codigo->isVisible());
    QTest::mouseClick(codigo, Qt::LeftButton);
    ASSERT_TRUE(codigo->hasFocus());
    codigo->clear();
    // A zero is typed after the doctor's code and deleted again, so the box ends with the code
    // alone and the keys are shown to reach it.
    const QString proprio = QString::number(kMedico) + QStringLiteral("0");
    QTest::keyClicks(codigo, proprio);
    QTest::keyClick(codigo, Qt::Key_Backspace);
    // No box is expected: a conclusion attempt without an agenda patient would show one.
    QTest::keyClick(codigo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(codigo->selectedText(), QString::number(kMedico));
    QTest::keyClick(codigo, Qt::Key_Home);
    EXPECT_EQ(codigo->cursorPosition(), 0);
    QTest::keyClick(codigo, Qt::Key_End);
    // The code is one digit long, so the end of the text is position 1.
    EXPECT_EQ(codigo->cursorPosition(), 1);
}

// "Cancelar" (and Esc) asks only when the page holds something to drop, and the answer
// that keeps it is the one the focus is on.
TEST_F(MesaComandos, cancelAsksOnlyWithPendingChangesAndKeepsThemByDefault)
{
    TCad_CPSMed& m = criaMesa();
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    db::DataSet& cps = *Dados->CPS1;
    ASSERT_EQ(cps.state(), db::State::Browse);
    // Enabled by hand, so that the click gets through while the dataset is only browsing.
    m.NaoConfirmar()->setEnabled(true);
    QTest::mouseClick(m.NaoConfirmar(), Qt::LeftButton);
    QTest::keyClick(m.PageControl5(), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages().empty()) << "nothing was pending";

    cps.edit();
    const QString pergunta = QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?");
    dialogs.expect(ui::Warning, pergunta, ui::Button::No);
    QTest::mouseClick(m.NaoConfirmar(), Qt::LeftButton);
    dialogs.verify();
    // A count of one also proves that the click and the Esc made before the edit asked nothing.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().defaultButton, ui::Button::No);
    EXPECT_EQ(cps.state(), db::State::Edit);
    // The same question answered Yes drops the edit, and the dataset goes back to browsing.
    dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
    QTest::mouseClick(m.NaoConfirmar(), Qt::LeftButton);
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);
}

TEST_F(MesaComandos, auditTextNamesWhoChangedWhatAndTheTimeInTheOfficeOnceStarted)
{
    // Only the patient's change gets a user and a date here, so the lines for the appointment and
    // the account are expected to end after their colon.
    db::exec(db(), "UPDATE PACIENTE SET USER2 = :U, DATA2 = :D WHERE CODIGOPAC = :P",
             {{"U", kUsuario}, {"D", QDateTime(QDate(2026, 3, 4), QTime(9, 15))}, {"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    const QString comum = "Responsável pe;a Últ Alteração do Paciente: MARIA OPERADORA\r"
                          "Data da Alteração: 04/03/2026 09:15:00\r"
                          "Responsável pela Marcação: \r"
                          "Data da Alteração: \r"
                          "Responsável pela Últ Alteração na Conta: \r";
    // With no start or end time the last two lines stay empty and there is no line for the total.
    dialogs.expect(ui::Information, comum + "Horário do inicio do atendimento pelo profissional: \r"
                                            "Horário da conclusão do atendimento pelo profissional: ");
    m.BotaoAuditoriaClick();

    const QDate hoje = QDate::currentDate();
    db::exec(db(), "UPDATE CPS1 SET DATAHORAMED1 = :I, DATAHORAMED2 = :F WHERE CODIGOCPS = :C",
             {{"I", QDateTime(hoje, QTime(10, 0))}, {"F", QDateTime(hoje, QTime(10, 25, 30))}, {"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    // Reopening makes the list read the times just stored.
    m.ListaPaciente()->close();
    m.ListaPaciente()->open();
    const QString dia = hoje.toString("dd/MM/yyyy");
    // From 10:00:00 to 10:25:30 makes 00:25:30, shown in an added last line.
    dialogs.expect(ui::Information, comum + "Horário do inicio do atendimento pelo profissional: " + dia +
                                            " 10:00:00\rHorário da conclusão do atendimento pelo profissional: " + dia +
                                            " 10:25:30\rTempo Total no consultório: 00:25:30");
    m.BotaoAuditoriaClick();
}

TEST_F(MesaComandos, newPatientOpensTheRegistryAndTheDeskComesBackMaximisedAfterTheSave)
{
    entraMestre();
    GanchosCPSMed::PedidoCadastro pedido;
    QMdiArea area;
    // The request is copied out, because p is a reference that may not outlive the call.
    Ganchos_CPSMed().AbreCadastroPaciente = [&](const GanchosCPSMed::PedidoCadastro& p) { pedido = p; };
    TCad_CPSMed* m = TCad_CPSMed::Abre(area, *Dados);
    ASSERT_TRUE(m->janela()->isMaximized());
    // The name has three trailing blanks, which the request is expected to drop.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 7}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"PACIENTE", "ANA NOVA   "}, {"CONVENIO", 1}});
    ui::testing::clicaNoDia(*m->w_Data(), m->w_Data()->selectedDate());
    m->SpeedButton2()->click();
    EXPECT_TRUE(pedido.incluir);
    EXPECT_EQ(pedido.voltar, "Cad_CPSMed");
    EXPECT_EQ(pedido.nome, "ANA NOVA");
    EXPECT_EQ(pedido.convenio, 1);
    // The desk is minimised while the registry is in use, and voltar holds the window name by
    // which it is found again.
    EXPECT_TRUE(m->janela()->isMinimized());

    // The registry's return after its save: the sibling window named as asked is maximised.
    for (QMdiSubWindow* j : area.subWindowList())
        if (j->objectName().compare(pedido.voltar, Qt::CaseInsensitive) == 0)
            j->showMaximized();
    EXPECT_TRUE(m->janela()->isMaximized());
    // The instance made by Abre outlives this test unless destroyed, and it has to go while area
    // still exists.
    TCad_CPSMed::Destroi();
}

TEST_F(MesaComandos, changePatientRecordNeedsTheAppointmentsPatient)
{
    entraMestre();
    bool aberto = false;
    Ganchos_CPSMed().AbreCadastroPaciente = [&](const GanchosCPSMed::PedidoCadastro& p) {
        aberto = true;
        EXPECT_FALSE(p.incluir);
        EXPECT_EQ(p.codigopac, kPaciente);
        EXPECT_EQ(p.voltar, "Cad_CPSMed");
    };
    TCad_CPSMed& m = criaMesa();
    // Without CODIGOPAC there is no record to open, so the command shows an error and the hook
    // stays uncalled.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 8}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())}});
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    dialogs.expect(ui::Error, "Registro sem Codigo do Paciente");
    m.AlterarFichadoPaciente1Click();
    EXPECT_FALSE(aberto);

    db::exec(db(), "UPDATE MARCACAO SET CODIGOPAC = :P WHERE NUMERO = 8", {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    // The day is clicked again so that the agenda sees the patient code just stored; the same
    // command then opens the registry.
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    m.AlterarFichadoPaciente1Click();
    EXPECT_TRUE(aberto);
}

TEST_F(MesaComandos, withoutTheRegistryTheNewPatientButtonIsDisabled)
{
    // The hook is emptied before the desk is built, and the button is checked on the new desk
    // without a click.
    Ganchos_CPSMed().AbreCadastroPaciente = nullptr;
    EXPECT_FALSE(criaMesa().SpeedButton2()->isEnabled());
}

TEST_F(MesaComandos, proceduresTotalIsTheSumOfTheItems)
{
    // The items add up to 10.10 + 20.25 + 0.05 = 30.40. The total is read back from the CPS1 row,
    // so it must be stored and not just displayed.
    for (const char* valor : {"10.10", "20.25", "0.05"})
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"VALOR", QString::fromLatin1(valor).toDouble()}});
    TCad_CPSMed& m = criaMesa();
    Dados->CPS2->close();
    Dados->CPS2->open();
    m.DBEdit2DblClick();
    EXPECT_DOUBLE_EQ(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(), 30.40);
}

}  // namespace

namespace {

using mesatest::MesaTest;

class MesaJanela : public MesaTest {
protected:
    void TearDown() override
    {
        // The desk goes first, before the base class takes down what the test was built on.
        TCad_CPSMed::Destroi();
        MesaTest::TearDown();
    }
};

TEST_F(MesaJanela, oneInstanceMaximisedWithoutBorderIconsWhoseCloseMinimisesIt)
{
    posiciona(atendimento());
    QMdiArea area;
    TCad_CPSMed* m = TCad_CPSMed::Abre(area, *Dados);
    QMdiSubWindow* janela = m->janela();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->objectName(), "Cad_CPSMed");
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_FALSE(janela->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(m->PageControl5()->currentWidget(), m->TabSheet12());
    EXPECT_TRUE(m->vemimpressao());

    // Closing must only minimise the window: the desk survives and the area still holds one
    // window.
    janela->close();
    EXPECT_TRUE(janela->isMinimized());
    EXPECT_EQ(area.subWindowList().size(), 1);

    // Moved to another page first, so that the second Abre is seen to bring TabSheet12 back as
    // well as the maximised window.
    m->PageControl5()->setCurrentWidget(m->TabSheet13());
    EXPECT_EQ(TCad_CPSMed::Abre(area, *Dados), m);
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_EQ(m->PageControl5()->currentWidget(), m->TabSheet12());
    EXPECT_EQ(area.subWindowList().size(), 1);
}

}  // namespace
