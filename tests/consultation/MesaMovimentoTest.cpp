// Transferring and rescheduling appointments on the desk.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

// Drives the desk's transfer and reschedule controls against real MARCACAO rows and reads the rows
// back to see what was written. A test seeds free and booked slots, em() brings the desk to a day
// and a row, a first click arms the movement with that row as its source, and a second click on
// another row carries it out. The armed source is reached through the desk's class, not through
// one desk, so it is cleared around the tests. The later tests cover leaving the booking's fields,
// the return visit and the prints.
class MesaMovimento : public MesaTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because creating the attendance and making it current need
        // its database.
        MesaTest::SetUp();
        posiciona(atendimento());
        // A movement armed by an earlier test would still be here, and the first click of this
        // test would then count as the second one.
        TCad_CPSMed::MarcacaoOrigem().reset();
    }
    void TearDown() override
    {
        TCad_CPSMed::MarcacaoOrigem().reset();
        MesaTest::TearDown();
    }
    // Inserts a slot for kMedico and returns its NUMERO. Values in colunas replace the defaults of
    // the same name, so a test can change the professional or the status; without PACIENTE the
    // slot counts as free.
    int slot(const QDate& data, const QTime& hora, const QVariantMap& colunas = {})
    {
        // Googletest builds a new fixture object for each test, so the numbers start again at 1
        // and stay unique within a test.
        ++numero;
        // HORA is a full timestamp, so the time is put on 30 December 1899, the zero day of
        // OLE-style dates.
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"NUMERO", numero}, {"CODIGO", kUsuario}, {"A_MEDICOS", kMedico}, {"DATA", dia(data)},
                                         {"HORA", QDateTime(QDate(1899, 12, 30), hora)}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    // A slot that already has a patient, with STATUS 2. The spaces around OBSERVACAO let a test
    // tell a verbatim copy from a trimmed one. The caller's colunas win over these values, which
    // in turn win over those of slot().
    int booked(const QDate& data, const QTime& hora, const QVariantMap& colunas = {})
    {
        return slot(data, hora,
                    junta({{"CODIGOPAC", kPaciente}, {"PACIENTE", "JOSE DA SILVA"}, {"CONVENIO", 1},
                           {"OBSERVACAO", "  primeira vez  "}, {"TELEFONE", "7133330000"}, {"CODIGOAMB", "10101012"},
                           {"STATUS", 2}},
                          colunas));
    }
    // Creates the desk on first use and keeps it for later calls. The day is clicked before the
    // row is located because the agenda holds the rows of the chosen day; a row of another day
    // would not be found.
    TCad_CPSMed& em(const QDate& data, int n)
    {
        if (!mesa)
            criaMesa();
        ui::testing::clicaNoDia(*mesa->w_Data(), data);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", n));
        return *mesa;
    }
    // Reads the table rather than the desk's dataset, so the checks see what was stored.
    QVariant de(int n, const char* c) { return coluna("MARCACAO", c, "NUMERO", n); }
    int numero = 0;
};

// The source starts with STATUS 2 and the target with 1, and they end the other way round: the
// status travels with the patient and the emptied source goes back to 1.
TEST_F(MesaMovimento, aTransferMovesThePatientAndItsStatusAndEmptiesTheSource)
{
    const QDate hoje = QDate::currentDate(), amanha = hoje.addDays(1);
    const int origem = booked(hoje, QTime(8, 0));
    const int alvo = slot(amanha, QTime(9, 0), {{"STATUS", 1}});
    em(hoje, origem).BotaoTransferir()->click();
    EXPECT_TRUE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Transferir));
    // While a transfer is armed the button's tooltip carries the name of the patient being moved;
    // it is emptied once the move is done.
    EXPECT_EQ(mesa->BotaoTransferir()->toolTip(), "JOSE DA SILVA");
    em(amanha, alvo).BotaoTransferir()->click();
    EXPECT_FALSE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Transferir));
    EXPECT_TRUE(mesa->BotaoTransferir()->toolTip().isEmpty());
    EXPECT_EQ(de(alvo, "CODIGOPAC").toInt(), kPaciente);
    EXPECT_EQ(de(alvo, "PACIENTE").toString(), "JOSE DA SILVA");
    // A transfer copies the notes as they are, outer spaces included, unlike a reschedule.
    EXPECT_EQ(de(alvo, "OBSERVACAO").toString(), "  primeira vez  ");
    EXPECT_EQ(de(alvo, "CODIGOAMB").toString(), "10101012");
    EXPECT_EQ(de(alvo, "STATUS").toInt(), 2);
    // The source row stays in the agenda with its patient columns null, so the slot can be booked
    // again.
    EXPECT_TRUE(de(origem, "PACIENTE").isNull());
    EXPECT_TRUE(de(origem, "CODIGOPAC").isNull());
    EXPECT_TRUE(de(origem, "CONVENIO").isNull());
    EXPECT_EQ(de(origem, "STATUS").toInt(), 1);
}

TEST_F(MesaMovimento, aTakenSlotIsRefusedAlsoTheSourceItself)
{
    const QDate hoje = QDate::currentDate();
    const int origem = booked(hoje, QTime(8, 0));
    const int ocupado = booked(hoje, QTime(8, 30), {{"PACIENTE", "MARIA"}});
    // The first target holds another patient. The second is the source, which still holds its own
    // patient and so counts as taken too.
    const struct {
        int alvo;
    } casos[] = {{ocupado}, {origem}};
    for (const auto& c : casos) {
        // Armed again in each round, since a refusal disarms the movement.
        em(hoje, origem).BotaoTransferir()->click();
        em(hoje, c.alvo);
        // The expected answer is queued before the click because the dialog opens, and has to be
        // answered, while the click is still running.
        dialogs.expect(ui::Warning, "Horario já preenchido. Impossivel Transferir");
        mesa->BotaoTransferir()->click();
        EXPECT_FALSE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Transferir));
        EXPECT_EQ(de(origem, "PACIENTE").toString(), "JOSE DA SILVA");
        EXPECT_EQ(de(ocupado, "PACIENTE").toString(), "MARIA");
    }
}

// In both blocks the slot looks free in this desk's agenda at the second click, so the refusal has
// to come from the state of the database and not from the rows already loaded.
TEST_F(MesaMovimento, aSlotFilledOrHeldByAnotherWorkstationMeanwhileIsRefusedAndTheSourceKeepsItsPatient)
{
    const QDate hoje = QDate::currentDate();
    const int origem = booked(hoje, QTime(8, 0));
    // The null CODIGOPAC replaces the default patient code, so this row has a name but no link to
    // kPaciente.
    const int outraOrigem = booked(hoje, QTime(8, 30), {{"PACIENTE", "MARIA"}, {"CODIGOPAC", QVariant()}});
    const int alvo = slot(hoje, QTime(9, 0));
    auto outra = secondConnection();

    // The other desk is in the middle of its own transfer into the slot.
    {
        em(hoje, origem).BotaoTransferir()->click();
        em(hoje, alvo);
        // The update is left uncommitted during the click; a slot held in this way gives the same
        // warning as a filled one.
        db::Transaction tr(*outra);
        db::exec(*outra, "UPDATE MARCACAO SET PACIENTE = 'MARIA' WHERE NUMERO = :N", {{"N", alvo}}, &tr);
        dialogs.expect(ui::Warning, "Horario já preenchido. Impossivel Transferir");
        mesa->BotaoTransferir()->click();
        // Undoing the other desk's update leaves the slot empty, so the null name below shows that
        // this desk wrote nothing either.
        tr.rollback();
        EXPECT_EQ(de(origem, "PACIENTE").toString(), "JOSE DA SILVA");
        EXPECT_TRUE(de(alvo, "PACIENTE").isNull());
    }
    // The other desk's transfer was committed after this desk's agenda was read.
    {
        em(hoje, origem).BotaoTransferir()->click();
        em(hoje, alvo);
        // Filled by hand and passed as an argument, because the shared source is already taken by
        // this desk's own armed transfer.
        TCad_CPSMed::OrigemMarcacao deLa;
        deLa.movimento = TCad_CPSMed::Movimento::Transferir;
        deLa.numero = outraOrigem;
        deLa.valores = {{"PACIENTE", "MARIA"}};
        deLa.status = 2;
        // The write goes through the second connection and clears outraOrigem as well. The
        // assertion stops the test if it fails, since the refusal below depends on the slot being
        // filled.
        ASSERT_TRUE(TCad_CPSMed::EscreveMovimento(*outra, deLa, alvo));
        dialogs.expect(ui::Warning, "Horario já preenchido. Impossivel Transferir");
        mesa->BotaoTransferir()->click();
        EXPECT_EQ(de(origem, "PACIENTE").toString(), "JOSE DA SILVA");
        EXPECT_EQ(de(alvo, "PACIENTE").toString(), "MARIA");
        EXPECT_TRUE(de(outraOrigem, "PACIENTE").isNull());
    }
}

// A reschedule makes a second booking instead of moving the first: the source keeps its name,
// spaces and STATUS 2, while the target gets trimmed texts and keeps its own STATUS 1.
TEST_F(MesaMovimento, aRescheduleKeepsTheSourceTrimsNameAndNotesAndDoesNotCopyTheStatus)
{
    const QDate hoje = QDate::currentDate(), depois = hoje.addDays(7);
    const int origem = booked(hoje, QTime(8, 0), {{"PACIENTE", " JOSE DA SILVA "}});
    const int alvo = slot(depois, QTime(10, 0), {{"STATUS", 1}});
    em(hoje, origem).PanelRemarcar()->click();
    EXPECT_TRUE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Remarcar));
    // Picking the other panel disarms this one.
    mesa->BotaoTransferir()->click();
    EXPECT_FALSE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Remarcar));
    // The row is still the source, so this click arms the reschedule again in place of the
    // transfer.
    mesa->PanelRemarcar()->click();
    em(depois, alvo);
    // Answering No keeps the desk on the agenda, which is then left on the target's day.
    dialogs.expect(ui::Information, "Deseja retornar ao prontuário?", ui::Button::No);
    mesa->PanelRemarcar()->click();
    EXPECT_EQ(de(alvo, "PACIENTE").toString(), "JOSE DA SILVA");
    EXPECT_EQ(de(alvo, "OBSERVACAO").toString(), "primeira vez");
    EXPECT_EQ(de(alvo, "STATUS").toInt(), 1);
    EXPECT_EQ(de(origem, "PACIENTE").toString(), " JOSE DA SILVA ");
    EXPECT_EQ(de(origem, "STATUS").toInt(), 2);
    EXPECT_EQ(mesa->UltimaDataCarregada(), depois);
}

// The names pile up from one message to the next: the first shows 9 and the second shows 9 and 5.
TEST_F(MesaMovimento, aPatientBookedWithTwoProfessionalsThatDayGivesTwoMessagesTheSecondNamingBoth)
{
    const QDate dia7 = QDate::currentDate().addDays(7);
    slot(dia7, QTime(8, 0), {{"CODIGOPAC", kPaciente}, {"PACIENTE", "JOSE DA SILVA"}, {"A_MEDICOS", kOutroMedico}});
    slot(dia7, QTime(9, 0), {{"CODIGOPAC", kPaciente}, {"PACIENTE", "JOSE DA SILVA"}, {"A_MEDICOS", kMedico}});
    const int livre = slot(dia7, QTime(10, 0), {{"CONVENIO", 1}});
    QList<std::tuple<int, int, QDate>> revisoes;
    // The hooks stand in for the revision window and hold references to local variables, so they
    // must not be called after the test body returns. With the answer 1 the desk shows the window
    // once and writes the note for a revision.
    Ganchos_CPSMed().AbreRevisao = [&](int p, int c, const QDate& d) {
        revisoes.append({p, c, d});
        return 1;
    };
    int mostradas = 0;
    Ganchos_CPSMed().MostraRevisao = [&] { ++mostradas; };
    em(dia7, livre);
    // The row has to be in edit before its fields are set, and the exit handler works on this
    // pending edit.
    Dados->Marcacao->edit();
    Dados->Marcacao->field("CODIGOPAC").setValue(kPaciente);
    dialogs.expect(ui::Confirmation, "Paciente já Tem Registro\rMarcação nesta Data\rProfissioanl: 9");
    dialogs.expect(ui::Confirmation, "Paciente já Tem Registro\rMarcação nesta Data\rProfissioanl: 9\rProfissioanl: 5");
    mesa->DBEdit20Exit();
    // The revision window is counted back from the appointment's date, not today's.
    ASSERT_EQ(revisoes.size(), 1);
    EXPECT_EQ(revisoes[0], std::make_tuple(int(kPaciente), 1, dia7));
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(Dados->Marcacao->field("OBSERVACAO").asString(), "Revisão");
    // Drops the pending edit so that it is not left open for the teardown.
    Dados->Marcacao->cancel();
}

// The name is typed in lower case and still matches the registered JOSE DA SILVA, so the
// comparison ignores case.
TEST_F(MesaMovimento, aNameAlreadyRegisteredIsOfferedAndYesTakesItsCode)
{
    const int livre = slot(QDate::currentDate(), QTime(10, 0));
    em(QDate::currentDate(), livre);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue("jose da silva");
    dialogs.expect(ui::Confirmation,
                   QStringLiteral("Ficha nº: %1\rIdentidade: 1234567Nome já Cadastrado\rPaciente é Esse mesmo?").arg(kPaciente),
                   ui::Button::Yes);
    mesa->DBEdit21Exit();
    EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asInteger(), kPaciente);
    Dados->Marcacao->cancel();
}

// No row is selected beforehand: the handler finds today's booking of the current attendance's
// patient by itself. The note it carries is Remarcado, not the booking's own text.
TEST_F(MesaMovimento, theReturnVisitArmsARescheduleOfTheAttendancesPatientWithRemarcado)
{
    const int origem = booked(QDate::currentDate(), QTime(8, 0));
    criaMesa();
    mesa->BitBtn13Click();
    ASSERT_TRUE(mesa->MovimentoArmado(TCad_CPSMed::Movimento::Remarcar));
    EXPECT_EQ(TCad_CPSMed::MarcacaoOrigem()->numero, origem);
    EXPECT_EQ(TCad_CPSMed::MarcacaoOrigem()->valores.value("OBSERVACAO").toString(), "Remarcado");
    EXPECT_EQ(mesa->PanelRemarcar()->toolTip(), "JOSE DA SILVA");
}

// The visible page decides which print is called, and CheckBox5 becomes the last argument. The
// first click therefore gives agenda with 0, and the second, after the box and the page have
// changed, gives lista with 1.
TEST_F(MesaMovimento, thePrintsGoToTheirOwnersWithTheProfessionalAndTheDay)
{
    QStringList chamadas;
    Ganchos_CPSMed().ImprimeListaAtendimentos = [&](int m, const QDate& d, bool direto) {
        chamadas << QStringLiteral("lista %1 %2 %3").arg(m).arg(d.toString(Qt::ISODate)).arg(direto);
    };
    Ganchos_CPSMed().ImprimeMarcacoes = [&](int m, const QDate& d, bool direto) {
        chamadas << QStringLiteral("agenda %1 %2 %3").arg(m).arg(d.toString(Qt::ISODate)).arg(direto);
    };
    TCad_CPSMed& m = criaMesa();
    ASSERT_TRUE(m.SpeedButton6()->isEnabled());
    m.SpeedButton6()->click();
    m.CheckBox5()->setChecked(true);
    m.PageControl11()->setCurrentWidget(m.pagListapaciente());
    m.SpeedButton6()->click();
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("agenda 5 %1 0").arg(hoje), QStringLiteral("lista 5 %1 1").arg(hoje)}));
}

}  // namespace
