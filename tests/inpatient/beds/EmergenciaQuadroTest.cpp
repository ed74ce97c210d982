// The board's emergency and outpatient lists: which attendances each shows, the state
// image, the search by the start of the name, the re-evaluation and the way to the record.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "LeitosFixture.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace leitostest {
namespace {

// Checks the emergency and outpatient tabs of the bed board against a handful of attendances
// entered today or three days ago. The fixture stores and commits the rows, then a test opens the
// shared board on one tab and reads that tab's dataset, whose current row is what the search,
// re-evaluation, record and prescription actions work on. Parameters have to be stored before the
// tab is entered, since the tests rely on that moment to load the list. Dialogs are scripted ahead
// of the action that raises them.
class EmergenciaQuadro : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        support::insertRow(db(), "TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        support::insertRow(db(), "TIPO", {{"TIPO", 2}, {"DESCRICAO", "EMERGENCIA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "1"}, {"NOME", "CLINICA MEDICA"}});
        const QDateTime agora(QDate::currentDate(), QTime(9, 0));
        emAndamento = internacao(paciente("BRUNO"), 0, agora, {{"CODIGOPLA", 2}, {"ESTADO", 3}});
        // State 4 keeps this one off the emergency list unless PACEMERGTODOS is S; the discharged
        // one below stays off in both cases.
        concluida = internacao(paciente("Carla"), 0, agora, {{"CODIGOPLA", 2}, {"ESTADO", 4}});
        saiu = internacao(paciente("DAVI"), 0, agora, {{"CODIGOPLA", 2}, {"ESTADO", 3}, {"DATASAIDA", agora}});
        // Two sets of signs an hour apart, so that the list has to pick the later one, 38.2 and
        // not 36.5.
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", emAndamento}, {"TIPO", "7"}, {"TEMPERATURA", 36.5},
                                                 {"DATAHORA", agora.addSecs(-3600)}}, "EVOLUCAO");
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", emAndamento}, {"TIPO", "7"}, {"TEMPERATURA", 38.2},
                                                 {"FC", 110}, {"DATAHORA", agora}}, "EVOLUCAO");
        ambulatorio = internacao(paciente("ELISA"), 0, agora, {{"CODIGOPLA", 1}, {"ESPECIALIDADE", "1"}});
        // Three days old, so outside today and yesterday. The next one is of today but in state 4,
        // and is left out for that reason.
        internacao(paciente("FABIO"), 0, agora.addDays(-3), {{"CODIGOPLA", 1}, {"ESPECIALIDADE", "1"}});
        internacao(paciente("GIL"), 0, agora, {{"CODIGOPLA", 1}, {"ESPECIALIDADE", "1"}, {"ESTADO", 4}});
        db().defaultTransaction().commitRetaining();
    }

    void TearDown() override
    {
        // The hook may still hold a lambda over a finished test's local. The board goes next,
        // before the base fixture is taken down.
        Ganchos_OcupLeito().AbreAtendimento = nullptr;
        DestroiLeitos();
        Leitos::TearDown();
    }

    // Walks the whole dataset and then returns to the first row, so field reads that follow a call
    // see the first attendance listed.
    static QList<int> atendimentos(db::DataSet& d)
    {
        QList<int> r;
        for (d.first(); !d.eof(); d.next())
            r << d.field("CODIGOCPS").asInteger();
        d.first();
        return r;
    }

    // Takes the tab as a pointer to member, because the board that owns it is fetched only here.
    TOcupLeito& naAba(QWidget* TOcupLeito::*aba)
    {
        TOcupLeito& b = TOcupLeito::Instancia();
        b.FormActivate();
        b.PageControl1->setCurrentWidget(b.*aba);
        return b;
    }

    int emAndamento = 0, concluida = 0, saiu = 0, ambulatorio = 0;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(EmergenciaQuadro, theEmergencyListWithTheLatestSignsAndAllPatientsByParameter)
{
    TOcupLeito& b = naAba(&TOcupLeito::TabEmergencia);
    EXPECT_TRUE(b.PageControl1->isTabVisible(b.PageControl1->indexOf(b.TabEmergencia)));
    db::DataSet& d = *b.PacientesEmergencia;
    EXPECT_EQ(atendimentos(d), QList<int>({emAndamento}));
    EXPECT_DOUBLE_EQ(d.field("TEMPERATURA").asFloat(), 38.2);
    EXPECT_EQ(d.field("FC").asInteger(), 110);
    EXPECT_EQ(d.field("NOMEPROFISSIONAL").asString(), "DRA ANA");

    parametro("PACEMERGTODOS", "S");
    // Selecting the tab that is already current changes nothing, so the test leaves it and comes
    // back to have the list read with the new parameter.
    b.PageControl1->setCurrentWidget(b.TabInternados);
    b.PageControl1->setCurrentWidget(b.TabEmergencia);
    EXPECT_EQ(atendimentos(d), QList<int>({emAndamento, concluida}));
}

TEST_F(EmergenciaQuadro, theOutpatientListHoldsTheOpenAttendancesOfTodayAndYesterday)
{
    TOcupLeito& b = naAba(&TOcupLeito::TabAmbulatorio);
    EXPECT_EQ(atendimentos(*b.PacientesAmbulatorio), QList<int>({ambulatorio}));
    EXPECT_EQ(b.PacientesAmbulatorio->field("ESPECIALIDADE").asString(), "CLINICA MEDICA");
}

TEST_F(EmergenciaQuadro, theSearchMovesToTheFirstNameBeginningExactlyAsTyped)
{
    // Carla's attendance is in state 4; without this parameter there would be no row for the first
    // search to find.
    parametro("PACEMERGTODOS", "S");
    TOcupLeito& b = naAba(&TOcupLeito::TabEmergencia);
    db::DataSet& d = *b.PacientesEmergencia;
    b.w_BuscaEmergencia->setText("Car");
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), concluida);
    // Moving away from Carla first gives the last search its meaning: had "CAR" matched "Carla",
    // the row would have changed.
    b.w_BuscaEmergencia->setText("BRU");
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), emAndamento);
    b.w_BuscaEmergencia->setText("CAR");   // the case counts: the row stays
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), emAndamento);
}

TEST(EmergenciaNoQuadro, theStateImage)
{
    // A stored state is used as it is. Without one, the second value decides: present gives 15,
    // absent gives 1.
    EXPECT_EQ(TOcupLeito::IconeEstadoEmergencia(3, QVariant()), 3);
    EXPECT_EQ(TOcupLeito::IconeEstadoEmergencia(QVariant(), 37.0), 15);
    EXPECT_EQ(TOcupLeito::IconeEstadoEmergencia(QVariant(), QVariant()), 1);
}

TEST_F(EmergenciaQuadro, reevaluationReloadsTheListOnTheAttendance)
{
    TOcupLeito& b = naAba(&TOcupLeito::TabEmergencia);
    dialogs.expect(ui::Confirmation,
                   "Você gostaria realmente de colocar\ro status do atendimento com pronto\rpara reavaliação profissional?",
                   ui::Button::Yes);
    b.BotaoReavaliacao->click();
    // The new state is checked in the table and in the reloaded list, which must also still stand
    // on the same attendance.
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", emAndamento).toInt(), 8);
    EXPECT_EQ(b.PacientesEmergencia->field("ESTADO").asInteger(), 8);
    EXPECT_EQ(b.PacientesEmergencia->field("CODIGOCPS").asInteger(), emAndamento);
}

TEST_F(EmergenciaQuadro, theRecordOpensOnTheRowsAttendanceAndNeedsARow)
{
    int aberto = 0;
    Ganchos_OcupLeito().AbreAtendimento = [&](int codigocps) { aberto = codigocps; };
    TOcupLeito& b = naAba(&TOcupLeito::TabEmergencia);
    b.IrParaAtendimentoClick(*b.PacientesEmergencia);
    EXPECT_EQ(aberto, emAndamento);
    // A closed dataset has no current row, so the second call must end in the message and not
    // reach the hook.
    b.PacientesEmergencia->close();
    dialogs.expect(ui::Information, "Nenhum paciente selecionado");
    b.IrParaAtendimentoClick(*b.PacientesEmergencia);
}

TEST_F(EmergenciaQuadro, thePrescriptionOfAnEmergencyRowNeedsOne)
{
    TOcupLeito& b = naAba(&TOcupLeito::TabEmergencia);
    // The fixture stores no prescription for the row the list stands on, so the action ends in
    // this error.
    dialogs.expect(ui::Error, "Paciente sem nenhuma prescrição no Dia");
    b.IrParaPrescricaoEmergenciaClick();
}

}  // namespace
}  // namespace leitostest
