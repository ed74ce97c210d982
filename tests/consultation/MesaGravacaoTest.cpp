// Saving, pausing and reopening the attendance on the desk, and the countdown of its
// planned minutes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

using mesatest::MesaTest;

// Saves and state changes are checked in the CPS1 table through coluna, so a test proves what was
// stored and not what the desk displays.
class MesaGravacao : public MesaTest {
protected:
    // Counts the attendance's items; onde is added straight to the WHERE clause and so must begin
    // with " AND".
    int itens(int codigocps, const QString& onde = {})
    {
        return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C" + onde, {{"C", codigocps}});
    }
    // The desk on the attendance, its header in edit.
    TCad_CPSMed& mesaEditando(int codigocps, bool edita = true)
    {
        // Commits what the test inserted before the desk is created; CPS1 is positioned only
        // afterwards, so the activation can't move it away.
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        posiciona(codigocps);
        if (edita)
            Dados->CPS1->edit();
        return m;
    }
    // The desk on its attendance list, standing on `codigocps`.
    TCad_CPSMed& mesaNaLista(int codigocps, bool finalizados = false, bool noDia = true)
    {
        // noDia false skips the check that the attendance was found, for one that is not on
        // today's list.
        return mesaNaListaDe(codigocps, {.eletivo = true, .finalizados = finalizados, .confere = noDia});
    }
};

// Saving puts the paused states 6 and 8, and an empty one, back to 3, in attendance. State 4,
// concluded, must come through the save unchanged.
TEST_F(MesaGravacao, aPausedAttendanceIsBackInAttendanceAndAConcludedOneStaysConcluded)
{
    const struct {
        QVariant antes;
        int depois;
    } casos[] = {{6, 3}, {8, 3}, {QVariant(), 3}, {4, 4}};
    for (const auto& c : casos) {
        const int codigocps = atendimento({{"ESTADO", c.antes}});
        // A concluded attendance cannot be put in edit: the save finds it browsed.
        TCad_CPSMed& m = mesaEditando(codigocps, c.depois != 4);
        m.ConfirmarClick();
        EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), c.depois) << c.antes.toString().toStdString();
    }
}

// The rules recompute the group while posting, and the save has to put back what the physician
// chose: "03" becomes "04" in beforePost and ends as "03". With no choice made, the computed "04"
// stays.
TEST_F(MesaGravacao, theGroupThePhysicianChoseComesBackAfterTheRulesRecomputedIt)
{
    for (const char* grupo : {"03", ""}) {
        const int codigocps = atendimento({{"GRUPOSUS", grupo}});
        TCad_CPSMed& m = mesaEditando(codigocps);
        db::DataSet::Event regra = Dados->CPS1->beforePost;
        // The test's step runs after the handler that was there, so its "04" is the last value the
        // rules leave. The old handler is copied into the lambda because the member itself is
        // being replaced.
        Dados->CPS1->beforePost = [regra](db::DataSet& ds) {
            if (regra)
                regra(ds);
            ds.field("GRUPOSUS").setValue(QStringLiteral("04"));
        };
        m.ConfirmarClick();
        // CPS1 belongs to the shared module, so the handler is put back before the next pass wraps
        // it again.
        Dados->CPS1->beforePost = regra;
        EXPECT_EQ(coluna("CPS1", "GRUPOSUS", "CODIGOCPS", codigocps).toString(), *grupo ? QString("03") : QString("04"));
        // The open dataset is checked as well as the table, since the desk goes on showing the
        // former.
        EXPECT_EQ(Dados->CPS1->field("GRUPOSUS").asString(), *grupo ? QString("03") : QString("04"));
    }
}

// The item starts out under the other professional, 9. After the save there is still one item and
// it belongs to 5, so it was reassigned and not duplicated.
TEST_F(MesaGravacao, aSusEmergencysConsultationGoesToTheLoggedProfessionalAtEverySave)
{
    db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = 10");
    const int codigocps = atendimento({{"CODIGOPLA", 2}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"GRUPOSUS", "03"}, {"CODIGOAMB", "01060096"},
                                      {"A_MEDICOS", kOutroMedico}, {"A_CODMOE", 1}, {"DATA", dia(QDate::currentDate())},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    TCad_CPSMed& m = mesaEditando(codigocps);
    m.ConfirmarClick();
    EXPECT_EQ(itens(codigocps), 1);
    EXPECT_EQ(itens(codigocps, " AND A_MEDICOS = 5"), 1);
    // An outpatient attendance gets none.
    const int eletivo = atendimento({{"CODIGOPLA", 1}});
    mesaEditando(eletivo).ConfirmarClick();
    EXPECT_EQ(itens(eletivo), 0);
}

// With the parameter empty the missing diagnosis stops the pause and the state stays 3; with "N"
// the user is asked, answers Yes and the state becomes 6.
TEST_F(MesaGravacao, aPauseWithoutDiagnosisIsRefusedUnlessTheParameterSaysN)
{
    for (const char* exige : {"", "N"}) {
        // Empties the parameter cache so that the value from the previous pass can't answer for
        // this one.
        limpaParametros();
        parametro("ExigeCIDAtendimentoProf", exige);
        const int codigocps = atendimento({{"ESTADO", 3}});
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        posiciona(codigocps);
        if (*exige) {
            // Queued in the order the desk asks: first the question, then the notice about the
            // unfilled fields, which does not prevent the pause.
            dialogs.expect(ui::Warning, QStringLiteral("Deseja dá uma pausa no atendimento para\rrealização do exames ou para o "
                                                  "Paciente\rtomar alguma medicação?"), ui::Button::Yes);
            dialogs.expect(ui::Warning, QStringLiteral("Os Campos da ANS ainda não estão preenchidos\rAntes de concluir o "
                                                       "atendimento será necessário preenchê-los"));
        } else {
            dialogs.expect(ui::Error, QStringLiteral("É necessário o preenchimento do CID\rAntes de pausar o atendimento, "
                                                     "mesmo que seja\rum CID provisório"));
        }
        m.BotaoPausaClick();
        // Verified inside the loop, so a message that never came is reported in the pass that
        // expected it.
        dialogs.verify();
        EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), *exige ? 6 : 3) << exige;
    }
}

// Only state 3 can be paused, giving 6. An empty state stays empty, which toInt reads as 0, and
// state 2 stays 2; both bring the message instead.
TEST_F(MesaGravacao, theListsPauseChangesOnlyAnAttendanceUnderWay)
{
    const struct {
        QVariant estado;
        int depois;
    } casos[] = {{3, 6}, {QVariant(), 0}, {2, 2}};
    // All three attendances point to this appointment, whose status 3 must survive the one pause
    // that succeeds.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 70}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"CODIGOPAC", kPaciente}, {"STATUS", 3}, {"CODIGO", kUsuario}, {"CONVENIO", 1}});
    for (const auto& c : casos) {
        const int codigocps = atendimento({{"ESTADO", c.estado}, {"MARCACAO", 70}});
        TCad_CPSMed& m = mesaNaLista(codigocps);
        if (c.depois != 6)
            dialogs.expect(ui::Information,
                           QStringLiteral("O atendimento não esta em andamento\rvocê não pode colocar em pausa"));
        m.MenuItem8()->trigger();
        dialogs.verify();
        EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), c.depois);
    }
    // The appointment keeps its status.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 70).toInt(), 3);
}

// The limit is counted from A_DATAFAT: today and yesterday go back to state 3, while two days ago
// is refused after the confirmation and stays at 4.
TEST_F(MesaGravacao, reopeningFromTheListWorksOnTheDayAndTheNextButNotTwoDaysLater)
{
    const QDate hoje = QDate::currentDate();
    const struct {
        int diasAtras;
        bool reabre;
    } casos[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : casos) {
        // The attendance gets a discharge time as well as state 4, so the test can see whether
        // reopening clears it.
        const int codigocps =
            atendimento({{"ESTADO", 4}, {"A_DATAFAT", dia(hoje.addDays(-c.diasAtras))}, {"DATAHORAMED2", QDateTime::currentDateTime()}});
        TCad_CPSMed& m = mesaNaLista(codigocps, true, c.diasAtras == 0);
        // The list shows the desk's day: an earlier attendance is reached by its key.
        if (c.diasAtras > 0) {
            m.ListaPaciente()->close();
            // Overwrites one line of the list's SQL by its position, so a change in the number of
            // lines before the list's WHERE clause has to be followed here.
            m.ListaPaciente()->sql().setLine(7, "WHERE CPS1.CODIGOCPS = :CODIGO");
            m.ListaPaciente()->param("CODIGO").setValue(codigocps);
            m.ListaPaciente()->open();
        }
        ASSERT_FALSE(m.ListaPaciente()->isEmpty());
        dialogs.expect(ui::Confirmation, QStringLiteral("Deseja realmente retirar a alta profissional?"), ui::Button::Yes);
        if (!c.reabre)
            dialogs.expect(ui::Error, QStringLiteral("O prazo máximo para modifição do Prontuário\rfoi expirado!"));
        m.MenuItem11()->trigger();
        dialogs.verify();
        EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), c.reabre ? 3 : 4) << c.diasAtras;
        // The discharge time goes together with the state: empty when reopened, kept when refused.
        EXPECT_EQ(coluna("CPS1", "DATAHORAMED2", "CODIGOCPS", codigocps).isNull(), c.reabre) << c.diasAtras;
    }
}

// The age of a discharge and a billing batch act differently: the first limits what is undone, the
// second stops the reopening altogether.
TEST_F(MesaGravacao, reopeningKeepsAnOldDischargeAndABilledAttendanceStaysClosed)
{
    const QDate hoje = QDate::currentDate();
    // 61 days is the first whole day past the 60 named in the message.
    const int antiga = atendimento({{"ESTADO", 4}, {"DATASAIDA", dia(hoje.addDays(-61))}, {"MOTIVO", "1"}});
    TCad_CPSMed& m = mesaNaLista(antiga, true);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja realmente retirar a alta profissional?"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Retirar Alta!\rNão é possivel por alta já existia a + de 60 dias!\r"
                                             "Parametro associado \"limitediasalta\""));
    m.MenuItem11()->trigger();
    dialogs.verify();
    // Despite the error the attendance itself is reopened; what the old discharge keeps is its
    // date, DATASAIDA.
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", antiga).toInt(), 3);
    EXPECT_FALSE(coluna("CPS1", "DATASAIDA", "CODIGOCPS", antiga).isNull());

    // An attendance in a billing batch is refused by the attendance rule's own message.
    const int faturado = atendimento({{"ESTADO", 4}, {"FATURA", 12}});
    TCad_CPSMed& n = mesaNaLista(faturado, true);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja realmente retirar a alta profissional?"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:12"));
    n.MenuItem11()->trigger();
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", faturado).toInt(), 4);
}

// Calls the timer's handler directly, one call for each minute, so the test doesn't wait for real
// time.
TEST_F(MesaGravacao, theCountdownStopsAtZeroAndResumesWithTheNewMinutes)
{
    TCad_CPSMed& m = criaMesa();
    m.w_TempoAtend()->setText("2");
    // Leaving the box is what starts the timer; setText alone does not stand for the user
    // finishing the entry.
    m.w_TempoAtendExit();
    EXPECT_TRUE(m.TimerTempoAtend()->isActive());
    m.TimerTempoAtendTimer();
    EXPECT_EQ(m.w_TempoAtend()->text(), "1");
    // The step from 1 to 0 ends the session, so both answers are queued before the tick. Yes asks
    // for new minutes, and the 15 given goes into the box with the timer running again.
    dialogs.expect(ui::Confirmation, QStringLiteral("Sessão Terminou, deseja continuar?"), ui::Button::Yes);
    dialogs.expectInput(QStringLiteral("Minutos"), QStringLiteral("15"));
    m.TimerTempoAtendTimer();
    dialogs.verify();
    EXPECT_EQ(m.w_TempoAtend()->text(), "15");
    EXPECT_TRUE(m.TimerTempoAtend()->isActive());
    // At "0" and answered No it stays stopped; an empty box stops it too.
    m.w_TempoAtend()->setText("1");
    dialogs.expect(ui::Confirmation, QStringLiteral("Sessão Terminou, deseja continuar?"), ui::Button::No);
    m.TimerTempoAtendTimer();
    dialogs.verify();
    EXPECT_EQ(m.w_TempoAtend()->text(), "0");
    EXPECT_FALSE(m.TimerTempoAtend()->isActive());
    m.w_TempoAtend()->clear();
    // Started by hand because the No above left it stopped; otherwise the check after the tick
    // would prove nothing. No dialog is queued, as an empty box ends the count without a question.
    m.TimerTempoAtend()->start();
    m.TimerTempoAtendTimer();
    EXPECT_FALSE(m.TimerTempoAtend()->isActive());
    // Digits only.
    m.w_TempoAtend()->clear();
    // Sent as key presses, because setText would bypass the filtering of typed characters: the "a"
    // is dropped and "12" remains.
    QTest::keyClicks(m.w_TempoAtend(), "1a2");
    EXPECT_EQ(m.w_TempoAtend()->text(), "12");
}

}  // namespace
