// What the professional changes of an appointment or an attendance from the agenda's and
// the list's menus, and the slot's lock.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Creates appointments and attendances in chosen statuses, runs the desk's menu actions on them
// and reads the results back from the tables. marcacao() adds a slot for today, and mesaEm()
// brings the desk to it, creating the desk on first use and sharing it afterwards. Dialog answers
// are registered before the action that asks for them.
class MesaStatus : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        posiciona(atendimento());
    }
    // Adds an appointment with the given columns joined to the defaults and returns its number.
    // Numbers rise by one and the time is 08:00 plus ten minutes per number, so the first slot is
    // 08:10 and the second 08:20 and none overlap.
    int marcacao(const QVariantMap& colunas = {})
    {
        ++numero;
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"NUMERO", numero}, {"CODIGO", kUsuario}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                         {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0).addSecs(600 * numero))},
                                         {"CODIGOPAC", kPaciente}, {"PACIENTE", "JOSE DA SILVA"}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    // The desk on the agenda of today, standing on appointment `n`.
    TCad_CPSMed& mesaEm(int n)
    {
        // One desk serves the whole test, so a reference returned by an earlier call still points
        // to it.
        if (!mesa)
            criaMesa();
        // Clicking the day already selected reloads the agenda, which brings in appointments
        // inserted since the last load.
        ui::testing::clicaNoDia(*mesa->w_Data(), mesa->w_Data()->selectedDate());
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", n));
        return *mesa;
    }
    // Reads the table and not the open dataset, so a change that was not stored does not count.
    QVariant status(int n) { return coluna("MARCACAO", "STATUS", "NUMERO", n); }
    int numero = 0;
};

TEST_F(MesaStatus, arrivalNoShowAndUndoMoveOnlyFromTheirStatuses)
{
    // Each row holds an action, the status before and the status expected after. Arrival turns 1
    // and 2 into 3 and leaves 0, 9 and 3 alone; undoing it turns 3 back into 2; the no-show sets 0
    // from 3 or from 1.
    const struct {
        void (TCad_CPSMed::*acao)();
        QVariant antes;
        QVariant depois;
    } casos[] = {
        {&TCad_CPSMed::Registrarsomentenamarcao1Click, 1, 3},
        {&TCad_CPSMed::Registrarsomentenamarcao1Click, 2, 3},
        {&TCad_CPSMed::Registrarsomentenamarcao1Click, 0, 0},
        {&TCad_CPSMed::Registrarsomentenamarcao1Click, 9, 9},
        {&TCad_CPSMed::Registrarsomentenamarcao1Click, 3, 3},
        {&TCad_CPSMed::CancelaroAgendimento1Click, 3, 2},
        {&TCad_CPSMed::CancelaroAgendimento1Click, 2, 2},
        {&TCad_CPSMed::NoCompareceu1Click, 3, 0},
        {&TCad_CPSMed::NoCompareceu1Click, 1, 0},
    };
    for (const auto& c : casos) {
        // HORA2 starts filled, so finding it empty later shows that the action cleared it.
        const int n = marcacao({{"STATUS", c.antes}, {"HORA2", QDateTime::currentDateTime()}});
        TCad_CPSMed& m = mesaEm(n);
        (m.*c.acao)();
        EXPECT_EQ(status(n).toInt(), c.depois.toInt()) << n;
        // The time is checked only where the status moved; the refused cases make no claim about
        // it.
        if (c.antes != c.depois) {
            EXPECT_TRUE(coluna("MARCACAO", "HORA2", "NUMERO", n).isNull()) << n;
        }
    }
}

TEST_F(MesaStatus, aConcludedAppointmentCannotBecomeANoShow)
{
    const int n = marcacao({{"STATUS", 4}});
    TCad_CPSMed& m = mesaEm(n);
    // Status 4 is refused with this message, so the dialog is part of the expected behaviour and
    // the status stays 4.
    dialogs.expect(ui::Information, "O Prontuário se encontra Fechado.\rImpossivel Alteração");
    m.NoCompareceu1Click();
    EXPECT_EQ(status(n).toInt(), 4);
}

TEST_F(MesaStatus, theArrivalTimeStampedAtTheCallIsKept)
{
    // The appointment already carries an arrival time of 07:15, stored before the arrival is
    // registered.
    const QDateTime chamada(QDate::currentDate(), QTime(7, 15));
    const struct {
        const char* parametro;
        bool mantem;
    } casos[] = {{"S", true}, {"N", false}};
    for (const auto& c : casos) {
        limpaParametros();
        parametro("RegHoraChegadaPainel", c.parametro);
        const int n = marcacao({{"STATUS", 2}, {"HORA1", chamada}});
        mesaEm(n).Registrarsomentenamarcao1Click();
        // With "S" the stored time must still be 07:15; with "N" registering the arrival must have
        // replaced it.
        EXPECT_EQ(coluna("MARCACAO", "HORA1", "NUMERO", n).toDateTime() == chamada, c.mantem) << c.parametro;
    }
}

TEST_F(MesaStatus, theMenuCaptionsFollowTheAppointment)
{
    // The first appointment has ESTADO "L" and an arrival time, the second has neither. The
    // captions must therefore switch to the undoing form for the first and back for the second.
    const int a = marcacao({{"ESTADO", "L"}, {"HORA1", QDateTime::currentDateTime()}});
    const int b = marcacao();
    TCad_CPSMed& m = mesaEm(a);
    m.PopupMenu2Popup();
    EXPECT_EQ(m.NoCompareceu1()->text(), "Compareceu");
    EXPECT_EQ(m.Registrarsomentenamarcao1()->text(), "Cancelar Registro");
    // The desk is the same one, so m shows the captions refreshed by this call.
    mesaEm(b).PopupMenu2Popup();
    EXPECT_EQ(m.NoCompareceu1()->text(), "Não Compareceu");
    EXPECT_EQ(m.Registrarsomentenamarcao1()->text(), "Registrar somente na marcação");
}

TEST_F(MesaStatus, theCallItemFollowsThePanelSettingTheStatusAndTheRecallParameter)
{
    TCad_CPSMed::NumeroSala() = 2;   // the room of this run was chosen
    // With the panel off the item is hidden. With it on the item is visible, free in statuses 1
    // and 2 and blocked in 3 and 10, and the recall parameter frees status 3.
    const struct {
        const char* painel;
        const char* rechamar;
        int status;
        bool visivel;
        bool livre;
    } casos[] = {
        {"N", "N", 1, false, false}, {"S", "N", 1, true, true},  {"S", "N", 2, true, true},
        {"S", "N", 3, true, false},  {"S", "N", 10, true, false}, {"S", "S", 3, true, true},
    };
    for (const auto& c : casos) {
        // Old settings go first, so each pass sees only the values it writes.
        db::exec(db(), "DELETE FROM USUARIOCONFIG");
        limpaParametros();
        parametroUsuario("paineldechamada", c.painel);
        parametro("RechamarPaciente", c.rechamar);
        TCad_CPSMed& m = mesaEm(marcacao({{"STATUS", c.status}}));
        // The desk was created in the first pass and is reused, so the menu has to pick up the
        // settings each time it opens.
        m.PopupMenu2Popup();
        EXPECT_EQ(m.ChamarPaciente1()->isVisible(), c.visivel) << c.painel << c.rechamar << c.status;
        EXPECT_EQ(m.ChamarPaciente1()->isEnabled(), c.livre) << c.painel << c.rechamar << c.status;
    }
}

TEST_F(MesaStatus, givingUpIsRefusedForAConcludedAttendanceAndOtherwiseMarksIt)
{
    const int aberto = atendimento();
    // ESTADO 4 marks the attendance as concluded; the other one keeps the default columns.
    const int concluido = atendimento({{"ESTADO", 4}});
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
    m.PageControl11()->setCurrentWidget(m.pagListapaciente());
    // The concluded ones are listed under "Somente atend. finalizados".
    ui::testing::marcaCaixa(*m.SomenteFinalizados(), true);
    // The list is loaded again after the box changes, since the box decides which attendances it
    // contains.
    m.CarregaListaPacientes();
    m.ListaPaciente()->open();

    ASSERT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", concluido));
    m.PopupMenu2Popup();
    EXPECT_FALSE(m.PacientenoCompareceu1()->isEnabled());
    dialogs.expect(ui::Information,
                   "O Prontuário se encontra com status Finalizado\rNão é possivel mudar. Desproteja o prontuário");
    // The menu item is already disabled, yet the handler is called directly to show that it
    // refuses on its own as well.
    m.PacientenoCompareceu1Click();
    // The refused attendance keeps an empty STATUS, whereas the open one below receives 9.
    EXPECT_TRUE(coluna("CPS1", "STATUS", "CODIGOCPS", concluido).isNull());

    ui::testing::marcaCaixa(*m.SomenteFinalizados(), false);
    m.CarregaListaPacientes();
    m.ListaPaciente()->open();
    ASSERT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", aberto));
    m.PopupMenu2Popup();
    EXPECT_TRUE(m.PacientenoCompareceu1()->isEnabled());
    m.PacientenoCompareceu1Click();
    EXPECT_EQ(coluna("CPS1", "STATUS", "CODIGOCPS", aberto).toInt(), 9);
}

TEST_F(MesaStatus, pauseSetsTheAppointmentAndTheAttendanceInAttendance)
{
    const int n = marcacao({{"STATUS", 3}});
    // The attendance points to the appointment through MARCACAO, and that link lets one pause
    // reach both rows.
    const int c = atendimento({{"ESTADO", 3}, {"MARCACAO", n}});
    TCad_CPSMed& m = mesaEm(n);
    // SetUp left another attendance current, so the linked one is selected before the pause.
    posiciona(c);
    dialogs.expect(ui::Warning,
                   "Deseja dá uma pausa no atendimento para\rrealização do exames ou para o Paciente\r"
                   "tomar alguma medicação?",
                   ui::Button::Yes);
    m.PausaAtendimento();
    EXPECT_EQ(status(n).toInt(), 6);
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", c).toInt(), 6);
    // The pause must leave the timer running.
    EXPECT_TRUE(m.AtualizaTempo()->isActive());
}

TEST_F(MesaStatus, pauseWithTheAppointmentDeletedSetsOnlyTheAttendance)
{
    // No appointment is inserted in this test, so number 77 refers to a row that does not exist,
    // like that of a deleted appointment.
    const int c = atendimento({{"ESTADO", 3}, {"MARCACAO", 77}});
    TCad_CPSMed& m = criaMesa();
    posiciona(c);
    dialogs.expect(ui::Warning,
                   "Deseja dá uma pausa no atendimento para\rrealização do exames ou para o Paciente\r"
                   "tomar alguma medicação?",
                   ui::Button::Yes);
    m.PausaAtendimento();
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", c).toInt(), 6);
    // The pause must not create the absent appointment either.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM MARCACAO").toInt(), 0);
}

TEST_F(MesaStatus, pauseAnsweredNoChangesNothing)
{
    const int n = marcacao({{"STATUS", 3}});
    const int c = atendimento({{"ESTADO", 3}, {"MARCACAO", n}});
    TCad_CPSMed& m = mesaEm(n);
    posiciona(c);
    dialogs.expect(ui::Warning,
                   "Deseja dá uma pausa no atendimento para\rrealização do exames ou para o Paciente\r"
                   "tomar alguma medicação?",
                   ui::Button::No);
    // Both rows started at 3 and must still be there after the answer No.
    m.PausaAtendimento();
    EXPECT_EQ(status(n).toInt(), 3);
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", c).toInt(), 3);
}

TEST_F(MesaStatus, theLockStoresUCFAndTheUserAndTheUnlockClearsItAndRecordsWhoUnlocked)
{
    const int n = marcacao();
    // A second slot is locked from the start, to show at the end that unlocking touches only the
    // current one.
    const int outra = marcacao({{"ESTADO", QString(QChar(0x00CF))}});
    TCad_CPSMed& m = mesaEm(n);
    m.w_Cadeado1Click();
    EXPECT_EQ(coluna("MARCACAO", "ESTADO", "NUMERO", n).toString(), QString(QChar(0x00CF)));
    EXPECT_NE(coluna("MARCACAO", "ESTADO", "NUMERO", n).toString(), "I");
    EXPECT_EQ(coluna("MARCACAO", "USERB1", "NUMERO", n).toInt(), kUsuario);

    m.w_Cadeado2Click();
    EXPECT_TRUE(coluna("MARCACAO", "ESTADO", "NUMERO", n).isNull());
    // Locking records the user in USERB1 and unlocking in USERB2, two separate columns.
    EXPECT_EQ(coluna("MARCACAO", "USERB2", "NUMERO", n).toInt(), kUsuario);
    // The open dataset must show the release too, without the test reopening it.
    EXPECT_TRUE(Dados->Marcacao->field("ESTADO").isNull());
    // Another slot of the professional keeps its lock.
    EXPECT_EQ(coluna("MARCACAO", "ESTADO", "NUMERO", outra).toString(), QString(QChar(0x00CF)));
}

TEST_F(MesaStatus, theUnlockProcedureCountsTheSlotsItReleased)
{
    const int n = marcacao({{"ESTADO", QString(QChar(0x00CF))}});
    // HORA is stored on the day 1899-12-30, so its time is joined to today's date to name the
    // actual moment of the slot.
    const QDateTime momento(QDate::currentDate(), coluna("MARCACAO", "HORA", "NUMERO", n).toTime());
    const QVariantMap valores{{"M", kMedico}, {"D", momento}};
    // The same professional and the same moment are given as both ends of the ranges, so they
    // cover just this slot. The first call releases it and returns 1; the second finds nothing
    // left to release and returns 0.
    EXPECT_EQ(db::scalar(db(), "SELECT SOMA FROM TRAVAMARC(:M, :M, :D, :D, 0)", valores).toInt(), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT SOMA FROM TRAVAMARC(:M, :M, :D, :D, 0)", valores).toInt(), 0);
}

}  // namespace
