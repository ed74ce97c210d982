/*
 * Checks what ending the program writes to LOGUSUARIO and USUARIOS, and what it asks first. The
 * tests start with user 7 logged in and an old SAIDA in the session's record, then end the program
 * through the close query, through aboutToQuit or through inactivity, and compare the stored times
 * with that old value. Answers to dialogs are queued with dialogs.expect before the call that
 * asks. The inactivity tests put their own clock into the main window and call the timer handler
 * by hand, so 45 minutes pass at once.
 */
#include "InicioTrabalhoFixture.h"

namespace logintrabalho {
namespace {

const QString Sair = QStringLiteral("Você gostaria realmente de Sair do Sistema?");
const QString SemConcluir =
    QStringLiteral("Lembrete! Existem Prontuários sem concluir o atendimento\rDeseja realmente sair?");

class Saida : public InicioTrabalho {
protected:
    void SetUp() override
    {
        InicioTrabalho::SetUp();
        usuario(7);
        loga(7);
        // The login wrote SAIDA = ENTRADA; an old value shows whether the logout wrote it.
        db::exec(db(), "UPDATE LOGUSUARIO SET SAIDA = :S", {{"S", antiga}});
    }
    QDateTime saida()
    {
        return db::scalar(db(), "SELECT SAIDA FROM LOGUSUARIO WHERE INDICE = :I",
                          {{"I", qint64(Principal->xxLogUsuario)}})
            .toDateTime();
    }
    // The user's exit date and time (empty since the login).
    QDateTime horaSaida() { return db::scalar(db(), "SELECT HORASAIDA FROM USUARIOS WHERE CODIGO = 7").toDateTime(); }
    QDateTime dataSaida() { return db::scalar(db(), "SELECT DATASAIDA FROM USUARIOS WHERE CODIGO = 7").toDateTime(); }
    // A recorded logout shows in three places: SAIDA moves past the old value, DATASAIDA holds
    // today at midnight, and HORASAIDA holds the full moment, which may equal HORAENTRADA but not
    // precede it.
    void confereSaidaDoUsuario()
    {
        EXPECT_GT(saida(), antiga);
        EXPECT_EQ(dataSaida(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_GE(horaSaida(), db::scalar(db(), "SELECT HORAENTRADA FROM USUARIOS WHERE CODIGO = 7").toDateTime());
        EXPECT_EQ(horaSaida().date(), QDate::currentDate());
    }
    // Far enough in the past that a time taken from the real clock is greater. Being a member
    // initialiser, it is already set when SetUp writes it to the table.
    const QDateTime antiga{QDate(2020, 1, 1), QTime(8, 0)};
};

TEST_F(Saida, confirmedExitRecordsTheLogout)
{
    // HORASAIDA must start empty, so that a value found later can only come from this exit.
    ASSERT_TRUE(horaSaida().isNull());
    dialogs.expect(ui::Confirmation, Sair, ui::Button::Yes);
    EXPECT_TRUE(Principal->FormCloseQuery());
    confereSaidaDoUsuario();
    EXPECT_FALSE(Dados->Vendedor->active());
}

TEST_F(Saida, answeringNoKeepsTheProgramAndTheLogoutUnrecorded)
{
    dialogs.expect(ui::Confirmation, Sair, ui::Button::No);
    EXPECT_FALSE(Principal->FormCloseQuery());
    EXPECT_EQ(saida(), antiga);
    EXPECT_TRUE(horaSaida().isNull());
}

// Code outside QCoreApplication cannot emit aboutToQuit directly, so the signal is raised by name
// through the meta-object. The direct connection makes the handlers run before the next line reads
// the table.
TEST_F(Saida, anyOtherEndOfTheLoopRecordsTheLogoutOnce)
{
    // A signal, or a check that ends the program, ends the message loop.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    confereSaidaDoUsuario();
    // Kept before SAIDA is put back to the old value, because the second signal is judged by that
    // old value staying in place.
    const QDateTime primeira = saida();
    // Recorded once: the window closing afterwards asks nothing more and writes nothing.
    db::exec(db(), "UPDATE LOGUSUARIO SET SAIDA = :S", {{"S", antiga}});
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(saida(), antiga);
    EXPECT_GT(primeira, antiga);
}

// With ErroFinal set, the close query agrees without a dialog, which is why none is queued, and
// neither the query nor aboutToQuit touches the two tables.
TEST_F(Saida, afterAFatalDatabaseErrorNothingIsWritten)
{
    SGBD->ErroFinal = true;
    EXPECT_TRUE(Principal->FormCloseQuery());
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    SGBD->ErroFinal = false;
    EXPECT_EQ(saida(), antiga);
    EXPECT_TRUE(horaSaida().isNull());
}

TEST_F(Saida, unconcludedAttendancesAreRecalledOnlyAfterTheRecordDeskWasOpened)
{
    // ESTADO 3 with today's A_DATAFAT is what brings up the reminder, provided entrouprontuario is
    // set.
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 900}, {"MEDRESP", 40}, {"ESTADO", 3},
                                      {"A_DATAFAT", QDateTime(QDate::currentDate(), QTime(9, 0))}});
    dialogs.expect(ui::Confirmation, Sair, ui::Button::Yes);
    // The reminder comes after the exit question and has its own veto: Yes to the first and No to
    // the second still keeps the program open and SAIDA unchanged.
    dialogs.expect(ui::Confirmation, SemConcluir, ui::Button::No);
    Principal->entrouprontuario = true;
    EXPECT_FALSE(Principal->FormCloseQuery());
    EXPECT_EQ(saida(), antiga);

    // The same row is still in CPS1; with the flag down only the exit question is asked.
    Principal->entrouprontuario = false;
    dialogs.expect(ui::Confirmation, Sair, ui::Button::Yes);
    EXPECT_TRUE(Principal->FormCloseQuery());
    EXPECT_GT(saida(), antiga);
}

TEST_F(Saida, concludedAttendancesAskNothing)
{
    // Each row misses one condition of the reminder: 901 is from today but has ESTADO 4, and 902
    // has ESTADO 3 but is from yesterday. The flag is set, so it is the rows that keep the
    // reminder away.
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 901}, {"MEDRESP", 40}, {"ESTADO", 4},
                                      {"A_DATAFAT", QDateTime(QDate::currentDate(), QTime(9, 0))}});
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 902}, {"MEDRESP", 40}, {"ESTADO", 3},
                                      {"A_DATAFAT", QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0))}});
    Principal->entrouprontuario = true;
    dialogs.expect(ui::Confirmation, Sair, ui::Button::Yes);
    EXPECT_TRUE(Principal->FormCloseQuery());
}

class Inatividade : public Saida {
protected:
    void SetUp() override
    {
        Saida::SetUp();
        // The clock is replaced before the activity is registered, so that the last activity and
        // the later ticks are measured on the same clock.
        Principal->Relogio = [this] { return agora; };
        Principal->RegistraAtividade();
    }
    // Moves the clock and fires the handler once, whatever the length of the jump: passa(59) is
    // one tick, not 59.
    void passa(int segundos)
    {
        agora = agora.addSecs(segundos);
        Principal->TimerInatividadeTimer();
    }
    // The main window need not be on screen here, so this asks whether the label would be visible
    // inside it; isVisible would be false for a window that is not shown.
    bool avisando() const { return Principal->lblStatusSaida->isVisibleTo(Principal); }
    QDateTime agora{QDate(2026, 3, 10), QTime(14, 0)};
};

// The limit is 45 minutes, 2700 seconds. At 2639 idle seconds nothing shows, at 2640 the label
// says 60 and at 2699 it says 1. New activity restarts the count, so the next tick sees 1 idle
// second and hides the label.
TEST_F(Inatividade, countdownShowsInTheLastMinuteAndInputHidesIt)
{
    passa(44 * 60 - 1);
    EXPECT_FALSE(avisando());
    passa(1);
    EXPECT_TRUE(avisando());
    EXPECT_EQ(Principal->lblStatusSaida->text(), "Inatividade detectada. Fechando em 60 segundos...");
    passa(59);
    EXPECT_EQ(Principal->lblStatusSaida->text(), "Inatividade detectada. Fechando em 1 segundos...");

    Principal->RegistraAtividade();
    passa(1);
    EXPECT_FALSE(avisando());
    EXPECT_FALSE(ui::Application::terminated());
}

TEST_F(Inatividade, inputEventsAnywhereCountAsActivity)
{
    passa(44 * 60 + 30);
    ASSERT_TRUE(avisando());
    // This widget has no tie to the main window, so the key press counts only if input is watched
    // for the whole application.
    QWidget outraJanela;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&outraJanela, &tecla);
    passa(1);
    EXPECT_FALSE(avisando());

    // One idle second has already passed since the key press, so this reaches 2671, again inside
    // the last minute.
    passa(44 * 60 + 30);
    ASSERT_TRUE(avisando());
    QWheelEvent roda(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&outraJanela, &roda);
    passa(1);
    EXPECT_FALSE(avisando());
}

TEST_F(Inatividade, shutdownCancelsPendingEditsAndRecordsTheLogout)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 31}, {"A_NOME", "ANTES"}});
    Dados->FixaPaciente("31");
    db::DataSet& pac = *Dados->Paciente;
    pac.edit();
    // The edit is left unposted, so the shutdown has to deal with a data set in edit state.
    pac.field("A_NOME").setAsString("PELA METADE");

    passa(45 * 60);
    EXPECT_TRUE(ui::Application::terminated());
    // The timer must be stopped, or later ticks would find the limit passed and start the shutdown
    // again.
    EXPECT_FALSE(Principal->TimerInatividade->isActive());
    // The edit is cancelled, not posted: the data set is back in browse state and the table keeps
    // ANTES.
    EXPECT_EQ(pac.state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = 31").toString(), "ANTES");
    confereSaidaDoUsuario();
    // The window then closes without asking.
    EXPECT_TRUE(Principal->FormCloseQuery());
}

TEST_F(Inatividade, desksMayApplyTheirOwnRuleFirst)
{
    int chamadas = 0;
    AntesDeEncerrarPorInatividade().append([&] { ++chamadas; });
    passa(45 * 60);
    // The list outlives the test while the function in it refers to the local counter, so it is
    // emptied before the counter goes away.
    AntesDeEncerrarPorInatividade().clear();
    EXPECT_EQ(chamadas, 1);
}

}  // namespace
}  // namespace logintrabalho
