// Moving patients in the appointment book: the transfer with its reason, log row, items and
// procedures as one unit; the copy to another free slot; the booking of the search page's
// patient, also when two desks drop on one slot; the outside caller's number.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "RegMarcacaoLivroFixture.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExceptionGuard.h"

namespace regmarcacaomovimentotest {
namespace {

using regmarcacaolivro::LivroTest;

const QDate kHoje = QDate::currentDate();
// Derived from kHoje, which must stay above it: constants in one file are initialized in the order
// they are declared.
const QDate kAmanha = kHoje.addDays(1);
const QString kJaAtendido = QStringLiteral("Paciente Já Atendido, não é permitido remarcar com este status!");
const QString kTransferirOcupado = QStringLiteral("Horario já preenchido. Impossivel Transferir");

// The transfer and copy panels work in two steps with one handler: the first click holds the
// current appointment as the source, the next one drops it on the row then current. A double click
// on the grid also drops. PainelArmado tells which step comes next, so tests check it after arming
// and after the drop.
class RegMarcacaoMovimento : public LivroTest {
protected:
    // Arms the transfer on the source, then drops it on the target with that reason.
    // `aviso`: the warning the drop must show.
    void transfere(int origem, int alvo, const QString& motivo, const QString& aviso = {})
    {
        em(origem).PanelTransferirClick();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(form_->PainelArmado(form_->PanelTransferir));
        em(alvo);
        // The answers are queued before the click because the dialogs open inside the handler. The
        // reason comes first and the warning, if expected, after it.
        dialogs.expectInput(QStringLiteral("Motivo"), motivo);
        if (!aviso.isEmpty())
            dialogs.expect(ui::Warning, aviso);
        // As the panel's click runs it: a refusal ends the handler quietly.
        ui::guarded([this] { form_->PanelTransferirClick(); });
    }
};

TEST_F(RegMarcacaoMovimento, aStartedCareIsRefusedAtArmingAndAtTheDrop)
{
    const int atendido = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    const int origem = booked(kHoje, QTime(8, 30), kBruno, "BRUNO");
    // This slot has no patient, only state 3. The drop is therefore refused for the state and not
    // for being taken, and no reason is queued for it.
    const int alvo = slot(kHoje, QTime(9, 0), {{"STATUS", 3}});
    dialogs.expect(ui::Information, kJaAtendido);
    em(atendido).PanelTransferirClick();
    EXPECT_FALSE(form_->PainelArmado(form_->PanelTransferir));

    em(origem).PanelTransferirClick();
    ASSERT_TRUE(form_->PainelArmado(form_->PanelTransferir));
    dialogs.expect(ui::Information, kJaAtendido);
    em(alvo).PanelTransferirClick();
    dialogs.verify();
    EXPECT_EQ(de(origem, "PACIENTE").toString(), "BRUNO");
    // The target had no patient to begin with; null here means that the refused drop did not write
    // one.
    EXPECT_TRUE(de(alvo, "PACIENTE").isNull());
    EXPECT_EQ(conta("MARCACAO_REG_LIMPOS"), 0);
}

TEST_F(RegMarcacaoMovimento, anOccupiedTargetIsRefusedAfterTheReasonAndNothingIsWritten)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int ocupado = booked(kAmanha, QTime(9, 0), kBruno, "BRUNO");
    // Unlike a started care, a taken slot is reported only after the reason has been given. The
    // refusal also ends the mode, whereas an empty reason leaves it armed.
    transfere(origem, ocupado, QStringLiteral("pediu"), kTransferirOcupado);
    dialogs.verify();
    EXPECT_FALSE(form_->PainelArmado(form_->PanelTransferir));
    EXPECT_EQ(de(origem, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(de(ocupado, "PACIENTE").toString(), "BRUNO");
    EXPECT_EQ(de(ocupado, "OBSERVACAO").toString(), "  primeira vez  ");
    EXPECT_EQ(conta("MARCACAO_REG_LIMPOS"), 0);
}

TEST_F(RegMarcacaoMovimento, anEmptyReasonKeepsTheTransferArmed)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int alvo = slot(kHoje, QTime(9, 0));
    // The target is free, so the missing reason is the only ground for refusal, and the user can
    // click again without choosing the source anew.
    transfere(origem, alvo, QString(), QStringLiteral("Favor informar o Motivo. Impossivel Transferir"));
    dialogs.verify();
    EXPECT_TRUE(form_->PainelArmado(form_->PanelTransferir));
    EXPECT_TRUE(de(alvo, "PACIENTE").isNull());

    // After a double click every mode ends anyway.
    dialogs.expectInput(QStringLiteral("Motivo"), std::nullopt);
    // No answer at all (nullopt) gets the same warning as an empty text.
    dialogs.expect(ui::Warning, QStringLiteral("Favor informar o Motivo. Impossivel Transferir"));
    // The transfer is still armed from the refused click, so this double click is a second attempt
    // at the drop. It ends the mode and hides the panel even though the attempt fails.
    form_->DBGrid1DblClick();
    EXPECT_FALSE(form_->PainelArmado(form_->PanelTransferir));
    EXPECT_TRUE(form_->pnMarcacao->isHidden());
}

TEST_F(RegMarcacaoMovimento, theTransferMovesThePatientItsProceduresAndOneItemAndLogsIt)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"TELEFONEAUX", "71999990000"}});
    // The target differs in day, professional and state, so each expectation below shows whether a
    // value came from the source or the target. Its state 0 must turn into 1.
    const int alvo = slot(kAmanha, QTime(10, 0), {{"STATUS", 0}}, kOutroMedico);
    procedimento(origem, "40301630");
    procedimento(origem, "0302050027");
    const int daInternacao = itemDeGuia(origem, 1, kHoje, kAna);   // a request of kind 1 never follows
    const int deOutro = itemDeGuia(origem, 2, kHoje, kBruno);        // nor another patient's
    // Two items qualify equally: kind 2 and Ana's. One transfer takes only one of them, the first
    // stored, and the other stays on the source.
    const int primeiro = itemDeGuia(origem, 2, kHoje, kAna);
    const int segundo = itemDeGuia(origem, 2, kHoje, kAna);

    transfere(origem, alvo, QStringLiteral("pediu outro dia"));
    EXPECT_FALSE(form_->PainelArmado(form_->PanelTransferir));
    EXPECT_TRUE(form_->PanelTransferir->toolTip().isEmpty());

    EXPECT_EQ(de(alvo, "CODIGOPAC").toLongLong(), kAna);
    EXPECT_EQ(de(alvo, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(de(alvo, "CONVENIO").toInt(), 1);
    EXPECT_EQ(de(alvo, "TELEFONEAUX").toString(), "71999990000");
    EXPECT_EQ(de(alvo, "CODIGOAMB").toString(), "10101012");
    EXPECT_EQ(de(alvo, "STATUS").toInt(), 1);
    // The text is "Remarcado-", the source's observation with its outer spaces kept, then ",
    // motivo da transf. " and the reason.
    EXPECT_EQ(de(alvo, "OBSERVACAO").toString(), "Remarcado-  primeira vez  , motivo da transf. pediu outro dia");
    // The source row is not deleted: its patient columns go back to null and it remains as a free
    // slot in state 1.
    for (const char* c : {"CODIGOPAC", "PACIENTE", "CONVENIO", "TELEFONE", "OBSERVACAO", "TIPO", "CODIGOAMB"})
        EXPECT_TRUE(de(origem, c).isNull()) << c;
    EXPECT_EQ(de(origem, "STATUS").toInt(), 1);

    // The procedure rows are moved, not copied: two now belong to the target and none to the
    // source.
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(alvo)), 2);
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(origem)), 0);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", primeiro).toInt(), alvo);
    // The item's date follows to the target's day, stored as midnight; the slot's 10:00 does not
    // enter it.
    EXPECT_EQ(coluna("SOLICITAGUIA2", "DATAMARCACAO", "INDICE", primeiro).toDateTime(), QDateTime(kAmanha, QTime(0, 0)));
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", segundo).toInt(), origem);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", daInternacao).toInt(), origem);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", deOutro).toInt(), origem);

    ASSERT_EQ(conta("MARCACAO_REG_LIMPOS"), 1);
    // The key passed is the constant 1 compared with 1, which is true for any row. That is sound
    // only because the count above has just proved there is a single one.
    const auto log = [this](const char* c) { return coluna("MARCACAO_REG_LIMPOS", QString::fromLatin1(c), "1", 1); };
    EXPECT_EQ(log("MOTIVOEXC").toString(), "Remarcar");
    EXPECT_EQ(log("STATUS").toInt(), 1);
    // The log row mixes both ends: the professional is the target's (13), while DATA is the day
    // the patient leaves.
    EXPECT_EQ(log("A_MEDICOS").toInt(), kOutroMedico);
    EXPECT_EQ(log("CODIGOPAC").toLongLong(), kAna);
    EXPECT_EQ(log("CODIGO").toInt(), kUsuario);
    EXPECT_EQ(log("DATA").toDateTime(), QDateTime(kHoje, QTime(0, 0)));
    EXPECT_EQ(log("DATAEXC").toDateTime(), QDateTime(kHoje, QTime(0, 0)));
    // Three spaces follow the 13: one separator, and two that begin the stored observation. The
    // date and professional in the text are the target's.
    EXPECT_EQ(log("OBSERVACAO").toString(),
              QStringLiteral("Consulta Remarcada p/ :%1, Prof. :13   primeira vez  ").arg(kAmanha.toString("dd/MM/yyyy")));
}

TEST_F(RegMarcacaoMovimento, aFailingLogRowLeavesBothSlotsAsTheyWere)
{
    // The log insert is made to fail while a procedure and an item hang on the source, so the
    // checks cover each kind of row that a transfer touches.
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int alvo = slot(kHoje, QTime(9, 0));
    procedimento(origem, "40301630");
    const int item = itemDeGuia(origem, 2, kHoje);
    // The exception has to exist before the trigger that names it can be created.
    muda("CREATE EXCEPTION TESTE_LOG_RECUSADO 'log recusado'");
    muda("CREATE TRIGGER TESTE_LIMPOS_BI FOR MARCACAO_REG_LIMPOS ACTIVE BEFORE INSERT POSITION 5 AS "
         "BEGIN EXCEPTION TESTE_LOG_RECUSADO; END");
    transfere(origem, alvo, QStringLiteral("pediu"),
              QStringLiteral("Erro no Registro do Registro Backup da Remarcação de Consulta"));
    dialogs.verify();
    EXPECT_EQ(de(origem, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(de(origem, "CODIGOPAC").toLongLong(), kAna);
    EXPECT_TRUE(de(alvo, "PACIENTE").isNull());
    EXPECT_TRUE(de(alvo, "OBSERVACAO").isNull());
    // Procedure and item are still on the source: the moves are one unit with the log row, so its
    // failure undoes them all.
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(origem)), 1);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", item).toInt(), origem);
    EXPECT_EQ(conta("MARCACAO_REG_LIMPOS"), 0);
    // The grid shows the slots as stored.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", alvo));
    EXPECT_TRUE(Dados->Marcacao->field("PACIENTE").isNull());
    // The dataset must not be left editing after the failure, or the grid would show values that
    // were never stored.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
}

// Another desk rebooked the held appointment's slot for another patient after it was held,
// or is writing it right now: the drop is refused and every row stays as that desk left it.
TEST_F(RegMarcacaoMovimento, aSourceChangedByAnotherDeskRefusesTheMoveAndTheCopy)
{
    // The two messages differ only in their ending, so a test that expected the wrong one would
    // fail on the text.
    const QString transferencia =
        QStringLiteral("O horário de origem foi alterado por outra estação; a transferência não foi feita.");
    const QString copia = QStringLiteral("O horário de origem foi alterado por outra estação; a cópia não foi feita.");
    // Both ways of moving are crossed with both ways of meeting the other desk: its change is
    // already committed, so the held patient no longer matches, or its unit is still open and the
    // row is being written.
    const struct {
        const char* nome;
        bool copia;
        bool emCurso;   // the other desk's unit is still open at the drop
    } casos[] = {
        {"transferência, remarcado lá", false, false},
        {"transferência, gravando lá", false, true},
        {"cópia, remarcado lá", true, false},
        {"cópia, gravando lá", true, true},
    };
    auto outra = secondConnection();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each pass stores its own source, target, procedure and item. The checks go by those
        // numbers, so rows left by earlier passes do not count; the log must stay empty over all
        // four.
        const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
        const int alvo = slot(kAmanha, QTime(10, 0));
        procedimento(origem, "40301630");
        const int item = itemDeGuia(origem, 2, kHoje, kAna);
        // The source must be held before the other desk writes, since the point is that the held
        // data has gone stale by the time of the drop.
        if (c.copia)
            em(origem).PanelRemarcarClick();
        else
            em(origem).PanelTransferirClick();
        em(alvo);

        // The change runs in a transaction of its own on the second connection, so that the test
        // decides whether it is committed before the drop or after.
        db::Transaction tr(*outra);
        db::exec(*outra, "UPDATE MARCACAO SET CODIGOPAC = :P, PACIENTE = 'BRUNO' WHERE NUMERO = :N",
                 {{"P", kBruno}, {"N", origem}}, &tr);
        if (!c.emCurso)
            tr.commit();
        // The copy is dropped by double click and answers with an information box; the transfer is
        // dropped by its panel, asks for the reason first and answers with a warning.
        if (c.copia) {
            dialogs.expect(ui::Information, copia);
            form_->DBGrid1DblClick();
        } else {
            dialogs.expectInput(QStringLiteral("Motivo"), QStringLiteral("pediu"));
            dialogs.expect(ui::Warning, transferencia);
            ui::guarded([this] { form_->PanelTransferirClick(); });
        }
        dialogs.verify();
        // An open unit is committed only after the drop, and before the rows are read. Bruno is
        // therefore expected on the source in all four cases.
        if (c.emCurso)
            tr.commit();

        EXPECT_EQ(de(origem, "CODIGOPAC").toLongLong(), kBruno);
        EXPECT_EQ(de(origem, "PACIENTE").toString(), "BRUNO");
        // The target is empty, so neither Ana, held at arming, nor Bruno, written since, was
        // carried over.
        EXPECT_TRUE(de(alvo, "PACIENTE").isNull());
        EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(origem)), 1);
        EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(alvo)), 0);
        EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", item).toInt(), origem);
        EXPECT_EQ(conta("MARCACAO_REG_LIMPOS"), 0);
        EXPECT_FALSE(form_->PainelArmado(form_->PanelTransferir));
        EXPECT_FALSE(form_->PainelArmado(form_->PanelRemarcar));
    }
}

TEST_F(RegMarcacaoMovimento, aCopyOntoAnEmptyDayAppendsAtTheHeldTimeWithCopiesOfTheProcedures)
{
    const int origem = booked(kHoje, QTime(8, 30), kAna, "ANA");
    procedimento(origem, "40301630");
    procedimento(origem, "0302050027");
    em(origem).PanelRemarcarClick();
    ASSERT_TRUE(form_->PainelArmado(form_->PanelRemarcar));
    // While the copy is armed the panel's tooltip carries the held patient's name; it is emptied
    // when the mode ends.
    EXPECT_EQ(form_->PanelRemarcar->toolTip(), "ANA");
    EXPECT_FALSE(form_->pnMarcacao->isHidden());
    // abre is used because the day has no row for em to locate.
    abre(kAmanha);
    ASSERT_TRUE(Dados->Marcacao->isEmpty());
    form_->PanelRemarcarClick();
    EXPECT_FALSE(form_->PainelArmado(form_->PanelRemarcar));
    EXPECT_TRUE(form_->PanelRemarcar->toolTip().isEmpty());

    const QString doDia = QStringLiteral("DATA = '%1'").arg(kAmanha.toString("yyyy-MM-dd"));
    ASSERT_EQ(conta("MARCACAO", doDia), 1);
    // After the drop the dataset stands on the appended row, which is how the test learns the
    // generated number.
    const int copia = Dados->Marcacao->field("NUMERO").asInteger();
    EXPECT_NE(copia, origem);
    // An empty day offers no slot to take the time from, so the held 8:30 is used with the new
    // date.
    EXPECT_EQ(de(copia, "HORA").toTime(), QTime(8, 30));
    EXPECT_EQ(de(copia, "CODIGOPAC").toLongLong(), kAna);
    EXPECT_EQ(de(copia, "PACIENTE").toString(), "ANA");
    // The copy trims the observation and adds no prefix or reason, where a transfer keeps the
    // spaces and wraps the text.
    EXPECT_EQ(de(copia, "OBSERVACAO").toString(), "primeira vez");
    EXPECT_EQ(de(copia, "CODIGOAMB").toString(), "10101012");
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(copia)), 2);
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(origem)), 2);
    EXPECT_EQ(conta("MARCACAO_PROC"), 4);   // new keys: no row moved
    EXPECT_EQ(de(origem, "PACIENTE").toString(), "ANA");
    // Only a transfer writes a log row; here the source loses nothing.
    EXPECT_EQ(conta("MARCACAO_REG_LIMPOS"), 0);
}

TEST_F(RegMarcacaoMovimento, aCopyKeepsTheTargetsStateAndRefusesATakenSlot)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    // State 0 is not the default, so finding it again after the copy proves that the target's
    // state was kept. A transfer to such a slot writes 1.
    const int livre = slot(kHoje, QTime(9, 0), {{"STATUS", 0}});
    const int ocupado = booked(kHoje, QTime(9, 30), kBruno, "BRUNO");
    em(origem).PanelRemarcarClick();
    em(ocupado);
    dialogs.expect(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Remarcar"));
    form_->DBGrid1DblClick();
    dialogs.verify();
    EXPECT_EQ(de(ocupado, "PACIENTE").toString(), "BRUNO");

    // The refused double click ended the mode, so this click arms again. Had it still been armed,
    // the click would have been a drop on the source itself.
    em(origem).PanelRemarcarClick();
    em(livre);
    form_->DBGrid1DblClick();
    EXPECT_EQ(de(livre, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(de(livre, "STATUS").toInt(), 0);
    EXPECT_EQ(de(origem, "PACIENTE").toString(), "ANA");
}

TEST_F(RegMarcacaoMovimento, bookingFillsTheSlotAndGivesTheWaitingCallerTheFirstNumber)
{
    const int primeiro = slot(kHoje, QTime(8, 0));
    const int segundo = slot(kHoje, QTime(8, 30));
    TRegMarcacao& f = abre(kHoje);
    // The patient to book is taken from the search field by number, not from the grid's current
    // row.
    f.edBuscaPac->setText(QString::number(kBruno));
    // This code goes into the booked slot's CODIGOAMB. Once used, it is set back to "00010014", so
    // the next booking does not inherit it.
    f.x_Codamb = QStringLiteral("40301630");
    f.PanelMarcarClick();
    // Zero stands for a caller still waiting. The first booking puts the slot's number here.
    f.Autorizacao = 0;
    ASSERT_TRUE(f.PainelArmado(f.PanelMarcar));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1);
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", primeiro));
    f.DBGrid1DblClick();
    EXPECT_FALSE(f.PainelArmado(f.PanelMarcar));
    EXPECT_EQ(de(primeiro, "CODIGOPAC").toLongLong(), kBruno);
    EXPECT_EQ(de(primeiro, "PACIENTE").toString(), "BRUNO");
    EXPECT_EQ(de(primeiro, "CODIGOAMB").toString(), "40301630");
    EXPECT_EQ(f.x_Codamb, "00010014");
    EXPECT_EQ(f.Autorizacao, primeiro);

    f.edBuscaPac->setText(QString::number(kCarla));
    // The booking ended the mode, so the next patient needs a new click on the panel.
    f.PanelMarcarClick();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", segundo));
    f.DBGrid1DblClick();
    EXPECT_EQ(de(segundo, "PACIENTE").toString(), "CARLA");
    EXPECT_EQ(f.Autorizacao, primeiro);   // written only while 0
}

TEST_F(RegMarcacaoMovimento, bookingRefusesASlotThatHasAPatient)
{
    const int ocupado = booked(kHoje, QTime(8, 0), kAna, "ANA");
    TRegMarcacao& f = em(ocupado);
    f.edBuscaPac->setText(QString::number(kBruno));
    // The caller is waiting, so a number appearing here after the refusal would hand out a slot
    // that belongs to another patient.
    f.Autorizacao = 0;
    f.PanelMarcarClick();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", ocupado));
    dialogs.expect(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Marcar"));
    f.DBGrid1DblClick();
    dialogs.verify();
    EXPECT_EQ(de(ocupado, "CODIGOPAC").toLongLong(), kAna);
    EXPECT_EQ(f.Autorizacao, 0);
}

TEST_F(RegMarcacaoMovimento, twoDesksDroppingOnOneFreeSlotStoreOneBooking)
{
    const int livre = slot(kHoje, QTime(8, 0));
    auto outra = secondConnection();
    // The day is read while the slot is still free, so in this desk's grid it looks bookable
    // during the drop.
    TRegMarcacao& f = em(livre);
    f.edBuscaPac->setText(QString::number(kBruno));

    // The other desk is writing the slot in a unit of its own.
    {
        db::Transaction tr(*outra);
        // Written but not yet committed: this desk cannot read the new patient, and still the drop
        // has to be refused with the ordinary message for a taken slot.
        db::exec(*outra, "UPDATE MARCACAO SET PACIENTE = 'CARLA', CODIGOPAC = 62 WHERE NUMERO = :N", {{"N", livre}}, &tr);
        f.PanelMarcarClick();
        dialogs.expect(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Marcar"));
        f.DBGrid1DblClick();
        dialogs.verify();
        // Committed only after the refusal, so the stored CARLA shows that the other desk's write
        // was not hindered.
        tr.commit();
    }
    EXPECT_EQ(de(livre, "PACIENTE").toString(), "CARLA");

    // The other desk's booking was committed after this desk read the day.
    const int outro = slot(kHoje, QTime(8, 30));
    // The slot was inserted after the day was read, so the day is shown again; otherwise locate
    // would not find it. The reading still precedes the other desk's update.
    dia_(kHoje);
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", outro));
    // No transaction is passed, so the update runs in the second connection's default one, which
    // the next line commits.
    db::exec(*outra, "UPDATE MARCACAO SET PACIENTE = 'ANA', CODIGOPAC = 60 WHERE NUMERO = :N", {{"N", outro}});
    outra->defaultTransaction().commit();
    f.PanelMarcarClick();
    dialogs.expect(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Marcar"));
    f.DBGrid1DblClick();
    dialogs.verify();
    EXPECT_EQ(de(outro, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(Dados->Marcacao->field("PACIENTE").asString(), "ANA");   // the grid shows the other booking
}

// Here the second click disarms, where the transfer and copy panels would drop. A booking is
// dropped by double click on the grid.
TEST_F(RegMarcacaoMovimento, theBookingPanelToggles)
{
    TRegMarcacao& f = abre(kHoje);
    f.PanelMarcarClick();
    EXPECT_TRUE(f.PainelArmado(f.PanelMarcar));
    f.PanelMarcarClick();
    EXPECT_FALSE(f.PainelArmado(f.PanelMarcar));
}

}  // namespace
}  // namespace regmarcacaomovimentotest

namespace regmarcacaomovimentotest {
namespace {

TEST_F(RegMarcacaoMovimento, theSingleAppointmentRefusesAReleasedExamOnlyForTheNamedInstallation)
{
    const int n = booked(kHoje, QTime(8, 0), kAna, "ANA");
    empresa({{"CNPJ", "11222333000144"}});
    // The rule needs both conditions: the parameter equals the company's CNPJ stored above, and
    // the state is 8 or 4. State 2 passes at the same installation, and 8 passes when the
    // parameter names another.
    const struct {
        const char* cnpj;
        int status;
        bool recusa;
    } casos[] = {{"11222333000144", 8, true}, {"11222333000144", 4, true}, {"11222333000144", 2, false},
                 {"99888777000166", 8, false}};
    TRegMarcacao& f = abre(kHoje);
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.cnpj).arg(c.status).toStdString());
        trocaParametro("CnpjInstalacaoSemExameRealizado", QString::fromLatin1(c.cnpj));
        db::DataSet& marca = *f.Marca;
        marca.close();
        // The dataset is closed first, so that opening it fetches the row for the number now set,
        // with the state restored by the previous pass.
        marca.param("W_NUMERO").setValue(n);
        marca.open();
        marca.edit();
        marca.field("STATUS").setValue(c.status);
        if (c.recusa) {
            dialogs.expect(ui::Information, QStringLiteral("Opção Exame Liberado Invalido('Tavim?')"));
            // The refusal shows its message and then aborts the post, so the exception must reach
            // the caller.
            EXPECT_THROW(marca.post(), db::Abort);
            // After the aborted post the record is still being edited; cancelling drops the
            // refused state before the next pass.
            marca.cancel();
        } else {
            marca.post();
        }
        dialogs.verify();
        // A refused change leaves the 1 the slot was created with; an accepted one is read back
        // from the table.
        EXPECT_EQ(de(n, "STATUS").toInt(), c.recusa ? 1 : c.status);
        // Puts the state back, so that each case starts from 1 whatever the last one stored.
        muda(QStringLiteral("UPDATE MARCACAO SET STATUS = 1 WHERE NUMERO = %1").arg(n));
    }
}

TEST_F(RegMarcacaoMovimento, fromTheSearchPageTheBannerNamesTheFoundPatient)
{
    // The only booking is a week old and the open day is empty, so the name in the banner cannot
    // come from the grid's current row.
    booked(kHoje.addDays(-7), QTime(8, 0), kBruno, "BRUNO");
    TRegMarcacao& f = abre(kHoje);
    // Starting on the search page makes the switch to Tela1 observable: the click has to bring the
    // grid forward, where the double click is made.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.edBuscaPac->setText(QString::number(kBruno));
    f.PanelMarcarClick();
    EXPECT_EQ(f.PacienteMarcado->text(), "BRUNO. Clique duplo para marcar");
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1);
    EXPECT_TRUE(f.PainelArmado(f.PanelMarcar));
}

}  // namespace
}  // namespace regmarcacaomovimentotest
