// The start of an attendance from the desk's two lists: the emergency queue taken over
// for the desk's professional, the refusals, the consultation item, the appointment.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

// Both tests in which a second connection changes ESTADO expect this text: one changes it before
// the row is chosen, the other after the list has been read again for the check.
const QString kModificou = QStringLiteral(
    "Atendimento modificou o estado enquanto estava sendo escolhido\rFavor escolher novamente outro paciente ou o mesmo");

class MesaInicio : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Holds for every test of this fixture unless the test writes it again: one does so after
        // clearing the parameters, another switches it to N.
        parametro("ListaClassificacaoRisco", "S");
    }
    // Inserts an emergency that belongs to kOutroMedico, so a take-over shows as a change of
    // MEDRESP to kMedico. The tests count on colunas winning over the defaults: passing CODIGOPLA
    // 1, for instance, must replace the 2. The result is the CODIGOCPS the other helpers take.
    int emergencia(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 2}, {"PRINCIPAL", "01060096"}, {"MEDRESP", kOutroMedico}}, colunas));
    }
    // The desk on its attendance list (every professional's), standing on `codigocps`.
    TCad_CPSMed& mesaNaFila(int codigocps, bool eletivo = false)
    {
        return mesaNaListaDe(codigocps, {.eletivo = eletivo, .verTudo = true});
    }
    // A change made and committed by another workstation.
    void outraEstacao(const QString& sql, int codigocps)
    {
        // A connection and transaction of its own, so the commit publishes just this change and
        // leaves the desk's transaction alone. The connection is declared before the transaction,
        // which is therefore destroyed first.
        std::unique_ptr<db::Database> outra = secondConnection();
        db::Transaction tr(*outra);
        db::exec(*outra, sql, {{"C", codigocps}}, &tr);
        tr.commit();
    }
    // Counts the attendance's CPS2 rows. The text in onde is glued to the condition as it stands,
    // so it must begin with " AND ".
    int itens(int codigocps, const QString& onde = {})
    {
        return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C" + onde, {{"C", codigocps}});
    }
};

TEST_F(MesaInicio, theQueueTakesTheAttendanceOverForTheDesksProfessional)
{
    const int codigocps = emergencia();
    TCad_CPSMed& m = mesaNaFila(codigocps);
    m.DBGrid14DblClick();
    EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kMedico);
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), 3);
    EXPECT_FALSE(coluna("CPS1", "DATAHORAMED1", "CODIGOCPS", codigocps).isNull());
    // The previous professional stays readable on the desk after MEDRESP in the row has been
    // overwritten.
    EXPECT_EQ(m.medicoantigo(), kOutroMedico);
    EXPECT_EQ(m.PageControl5()->currentWidget(), m.TabSheet12());
    // The evolution sheet of the patient and the desk's professional exists.
    EXPECT_EQ(support::countRows(db(), "CPSAMEV", "CODIGOPAC = :P AND MEDICO = :M", {{"P", kPaciente}, {"M", kMedico}}), 1);
}

TEST_F(MesaInicio, aPausedAttendanceKeepsItsProfessionalAndIsInAttendanceAgain)
{
    // State 6 is the paused one. The start still moves it to 3, but MEDRESP must stay with
    // kOutroMedico, unlike the plain take-over above.
    const int codigocps = emergencia({{"ESTADO", 6}});
    TCad_CPSMed& m = mesaNaFila(codigocps);
    m.DBGrid14DblClick();
    EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kOutroMedico);
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), 3);
}

TEST_F(MesaInicio, aStateChangedOnAnotherWorkstationIsRefusedAndTheCallTimerKeepsItsState)
{
    const int codigocps = emergencia();
    TCad_CPSMed& m = mesaNaFila(codigocps);
    // One pass with the call timer running and one with it stopped: a refusal that simply started
    // or stopped the timer would fail one of them.
    for (const bool ligado : {true, false}) {
        ligado ? m.TimerChamada()->start() : m.TimerChamada()->stop();
        // The two passes write different states because the first leaves the row, and the list, at
        // 3. Writing 3 again would be no change for the desk to notice, so the second pass writes
        // 6.
        outraEstacao(ligado ? "UPDATE CPS1 SET ESTADO = 3 WHERE CODIGOCPS = :C" : "UPDATE CPS1 SET ESTADO = 6 WHERE CODIGOCPS = :C",
                     codigocps);
        dialogs.expect(ui::Information, kModificou);
        m.DBGrid14DblClick();
        dialogs.verify();
        EXPECT_EQ(m.TimerChamada()->isActive(), ligado);
        EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kOutroMedico);
        // The list shows the new state for the next choice.
        m.ListaPaciente()->locate("CODIGOCPS", codigocps);
    }
}

TEST_F(MesaInicio, aChangeLandingBetweenTheCheckAndTheWriteLosesTheTakeOver)
{
    const int codigocps = emergencia({{"DATAHORAMED1", QDateTime::currentDateTime()}});
    TCad_CPSMed& m = mesaNaFila(codigocps);
    // The other workstation writes right after the list was read again for the check.
    bool feito = false;
    // The handler runs at each opening of the list, so feito limits it to one write. The flag is
    // set before the write, which keeps a further opening from repeating it.
    m.ListaPaciente()->afterOpen = [&](db::DataSet&) {
        if (feito)
            return;
        feito = true;
        outraEstacao("UPDATE CPS1 SET ESTADO = 3 WHERE CODIGOCPS = :C", codigocps);
    };
    dialogs.expect(ui::Information, kModificou);
    m.DBGrid14DblClick();
    dialogs.verify();
    // Proves that the change really landed during the double click. Without this, a refusal raised
    // for some other reason would pass the test.
    EXPECT_TRUE(feito);
    EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kOutroMedico);
    // The lost take-over must leave no trace: the professional is unchanged and no consultation
    // item has been posted.
    EXPECT_EQ(itens(codigocps), 0);
    // The handler holds references to local variables of this test, so it is detached before they
    // go out of scope.
    m.ListaPaciente()->afterOpen = nullptr;
}

TEST_F(MesaInicio, anUnclassifiedEmergencyWaitsOnlyWhereTheParameterSaysSo)
{
    // Parameter S refuses an emergency (type 2) and lets type 1 through; with N the emergency
    // starts as well. Both conditions are needed for a refusal.
    const struct {
        const char* parametro;
        int tipo;
        bool recusa;
    } casos[] = {{"S", 2, true}, {"N", 2, false}, {"S", 1, false}};
    for (const auto& c : casos) {
        // Clearing also drops the value written by the set-up, so ListaClassificacaoRisco has to
        // be written again in each pass.
        limpaParametros();
        parametro("ListaClassificacaoRisco", "S");
        parametro("SOATENDERPACIENTECLASSIF", c.parametro);
        const int codigocps = emergencia({{"CODIGOPLA", c.tipo}});
        // Type 1 is looked up on the elective side of the list, type 2 on the emergency side.
        TCad_CPSMed& m = mesaNaFila(codigocps, c.tipo == 1);
        if (c.recusa)
            dialogs.expect(ui::Information, QStringLiteral("Não é possivel iniciar atendimento\r"
                                                           "Paciente ainda nao passou pela classificação de risco"));
        m.DBGrid14DblClick();
        dialogs.verify();
        // The start time is null exactly when the case is a refusal, so one comparison serves both
        // outcomes. The parameter and type are printed to tell the cases apart on failure.
        EXPECT_EQ(coluna("CPS1", "DATAHORAMED1", "CODIGOCPS", codigocps).isNull(), c.recusa) << c.parametro << c.tipo;
    }
}

TEST_F(MesaInicio, aPendingLostOrCancelledAttendanceGoesBackToTheReception)
{
    parametro("NaoExibirAtendimentosDesistiu", "N");
    const struct {
        const char* situacao;
        const char* texto;
    } casos[] = {{"1", "PENDENTE"}, {"6", "PERDA"}};
    for (const auto& c : casos) {
        const int codigocps = emergencia({{"A_SITUACAO", c.situacao}});
        TCad_CPSMed& m = mesaNaFila(codigocps);
        // The message names the situation first and the attendance's number second: A_SITUACAO 6
        // gives PERDA followed by codigocps. The whole text is compared, including the line
        // breaks.
        dialogs.expect(ui::Information,
                       QStringLiteral("Status do Atendimento encontra-se \r\r%1\r\rCaso deseje atender o paciente mesmo assim\r"
                                      "favor entrar em contato com a recepção para\rmodificar o status par NORMAL do "
                                      "atendimento %2")
                           .arg(QLatin1String(c.texto))
                           .arg(codigocps));
        m.DBGrid14DblClick();
        dialogs.verify();
        EXPECT_TRUE(coluna("CPS1", "DATAHORAMED1", "CODIGOCPS", codigocps).isNull());
    }
}

TEST_F(MesaInicio, aSusEmergencyGetsOneConsultationOverTwoStartsAndAnotherPlanNone)
{
    // Plan type 10 must get its consultation item and type 3 none. The update has no condition, so
    // it changes every plan in the table, and each pass uses a new attendance.
    for (const int tipoPlano : {10, 3}) {
        db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = :T", {{"T", tipoPlano}});
        const int codigocps = emergencia();
        TCad_CPSMed& m = mesaNaFila(codigocps);
        m.DBGrid14DblClick();
        // Back on the list, read again.
        m.ListaPaciente()->close();
        // Closing and opening makes the list carry the state written by the first start, so the
        // second double click begins from current data.
        m.ListaPaciente()->open();
        m.ListaPaciente()->locate("CODIGOCPS", codigocps);
        m.DBGrid14DblClick();
        // For type 10 the count is 1 and not 2 after two starts: the second start must recognise
        // the item that is already there.
        EXPECT_EQ(itens(codigocps), tipoPlano == 10 ? 1 : 0);
        if (tipoPlano == 10) {
            // The same count, narrowed to the group, code and professional. The code is the
            // PRINCIPAL that emergencia() gave the attendance, so an item with another code would
            // give 0 here.
            EXPECT_EQ(itens(codigocps, " AND GRUPOSUS = '03' AND CODIGOAMB = '01060096' AND A_MEDICOS = 5"), 1);
        }
    }
}

TEST_F(MesaInicio, theInstallationsPlaceholderAndPrincipalSwitches)
{
    parametro("ListaClassificacaoRisco", "N");
    parametro("MedicoCoringaEmergencia", "9");
    parametro("TrocaPrincipalConsulta", "S");
    parametro("SemConsultaAutomatica", "S");
    // Type 10 is the plan type that normally gets an automatic consultation, so the item count at
    // the end shows that SemConsultaAutomatica held it back.
    db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = 10");
    const int codigocps = emergencia({{"MEDRESP", kOutroMedico}, {"GRUPOSUS", "03"}, {"PRINCIPAL", "01010048"}});
    // The one item the attendance has before the start, in the name of kOutroMedico. Its time sits
    // on 1899-12-30, the zero date customary for columns that carry just a time of day.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"GRUPOSUS", "02"}, {"CODIGOAMB", "14010015"},
                                      {"A_MEDICOS", kOutroMedico}, {"A_CODMOE", 1}, {"DATA", dia(QDate::currentDate())},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    // Outside the queue mode the placeholder's emergencies reach the list as the shared ones.
    parametro("ProfissionalEmergenciaCompartilhado", "9");
    IniUser->writeString("main", "tipoatendimento", "2");
    TCad_CPSMed& m = mesaNaFila(codigocps);
    // Stops here if the parameters kept the row out of the list; the double click would have
    // nothing to start, and the checks below would fail for a misleading reason.
    ASSERT_FALSE(m.ListaPaciente()->isEmpty());
    m.DBGrid14DblClick();
    EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kMedico);
    // The principal procedure was inserted as 01010048, so this value can come only from the
    // start.
    EXPECT_EQ(coluna("CPS1", "PRINCIPAL", "CODIGOCPS", codigocps).toString(), "01060061");
    // The placeholder's item goes to the logged professional; no consultation is posted.
    EXPECT_EQ(itens(codigocps), 1);
    // Together with the total of 1 this shows that the existing item changed hands, rather than a
    // second one being added beside it.
    EXPECT_EQ(itens(codigocps, " AND A_MEDICOS = 5"), 1);
}

TEST_F(MesaInicio, withoutTheDesksProfessionalTheRowOnlyBecomesCurrent)
{
    const int codigocps = emergencia();
    TCad_CPSMed& m = mesaNaFila(codigocps);
    // Emptied after the desk has reached the row, so the list is filled as usual and just the
    // start lacks a professional. The row still becomes the current one in CPS1.
    m.w_Codigo()->clear();
    m.DBGrid14DblClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_TRUE(coluna("CPS1", "DATAHORAMED1", "CODIGOCPS", codigocps).isNull());
    EXPECT_EQ(coluna("CPS1", "MEDRESP", "CODIGOCPS", codigocps).toInt(), kOutroMedico);
}

TEST_F(MesaInicio, theAppointmentOfThePatientGoesIntoAttendanceWithTheAttendancesNumber)
{
    const int codigocps = emergencia();
    // An appointment of the same patient and professional for today in status 2, numbered 40 so
    // that the link can be checked from both sides.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 40}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"CODIGOPAC", kPaciente}, {"STATUS", 2}, {"CODIGO", kUsuario}, {"CONVENIO", 1}});
    TCad_CPSMed& m = mesaNaFila(codigocps);
    ASSERT_TRUE(Dados->Marcacao->active());
    // The start works from the appointments already loaded, so an empty dataset is ruled out
    // before the double click.
    ASSERT_FALSE(Dados->Marcacao->isEmpty());
    m.DBGrid14DblClick();
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 40).toInt(), 3);
    EXPECT_EQ(coluna("MARCACAO", "CODIGOCPS", "NUMERO", 40).toInt(), codigocps);
    EXPECT_FALSE(coluna("MARCACAO", "HORA1", "NUMERO", 40).isNull());
    // The link runs both ways: the appointment holds the attendance's number and the attendance
    // holds 40.
    EXPECT_EQ(coluna("CPS1", "MARCACAO", "CODIGOCPS", codigocps).toInt(), 40);
}

// ---------------------------------------------------------------- the appointment list

class MesaInicioAgenda : public MesaTest {
protected:
    // Inserts an appointment for today in status 2 and returns its NUMERO, which is read back from
    // the insert. Columns passed in are meant to replace the defaults.
    int marcacao(const QVariantMap& colunas)
    {
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())}, {"CODIGOPAC", kPaciente},
                                         {"PACIENTE", "JOSE DA SILVA"}, {"STATUS", 2}, {"CODIGO", kUsuario}, {"CONVENIO", 1}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    TCad_CPSMed& mesaNaAgenda(int numero)
    {
        // The appointment is committed before the desk is created, while the retained transaction
        // stays usable for the test.
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        ui::testing::clicaNoDia(*m.w_Data(), QDate::currentDate());
        // The click on the day fills the appointment list; the locate then puts it on the wanted
        // row, which IniciaAtendimento works from.
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return m;
    }
};

TEST_F(MesaInicioAgenda, anUnregisteredPatientCannotBeAttended)
{
    // A null QVariant takes the place of the default patient, leaving an appointment with a name
    // but no registration.
    const int n = marcacao({{"CODIGOPAC", QVariant()}});
    TCad_CPSMed& m = mesaNaAgenda(n);
    dialogs.expect(ui::Warning, QStringLiteral("Paciente ainda não Cadastrado. Impossível realizar atendimento."));
    m.IniciaAtendimento();
    EXPECT_EQ(support::countRows(db(), "CPS1", "MARCACAO = :N", {{"N", n}}), 0);
}

TEST_F(MesaInicioAgenda, aProfessionalWhoMayNotBillWaitsForTheReceptionOnANoShowOrGiveUp)
{
    const QString recusa = QStringLiteral("Profissional não pode Abrir CPS. Deve esperar que a Recepção Abra o Atendimento");
    // Past the desk's refusal, creating the attendance is the attendance rules' to refuse.
    const QString regra = QStringLiteral("Profissional não pode Criar um novo CPS.\rDeve esperar que a Recepção Abra o Atendimento");
    // Statuses 0 and 9 are refused by the desk itself. Status 1 appears with two station settings,
    // and N is the one that refuses it. Status 2 with N passes the desk's check and is stopped
    // further in, by the attendance rules.
    const struct {
        int status;
        const char* estacao;
        const QString* mensagem;
    } casos[] = {{0, "", &recusa}, {9, "", &recusa}, {1, "", nullptr}, {1, "N", &recusa}, {5, "N", &recusa}, {2, "N", &regra}};
    for (const auto& c : casos) {
        IniUser->writeString("main", "podeincluircps", QString::fromLatin1(c.estacao));
        const int n = marcacao({{"STATUS", c.status}});
        TCad_CPSMed& m = mesaNaAgenda(n);
        if (c.mensagem)
            dialogs.expect(ui::Error, *c.mensagem);
        // Compares pointers, not texts: the cases point at one of the two local strings. The
        // rules' refusal also leaves IniciaAtendimento as an exception, whereas the desk's own
        // refusal returns normally.
        if (c.mensagem == &regra)
            EXPECT_ANY_THROW(m.IniciaAtendimento());
        else
            m.IniciaAtendimento();
        dialogs.verify();
        // Any refusal, whether shown by the desk or thrown by the rules, must leave no attendance
        // for the appointment; without one there is exactly one.
        EXPECT_EQ(support::countRows(db(), "CPS1", "MARCACAO = :N", {{"N", n}}), c.mensagem ? 0 : 1) << c.status << c.estacao;
    }
}

TEST_F(MesaInicioAgenda, theAppointmentOpensItsAttendanceAndIsInAttendance)
{
    const int n = marcacao({});
    TCad_CPSMed& m = mesaNaAgenda(n);
    m.IniciaAtendimento();
    // The attendance is found through its appointment because its number is assigned during the
    // start. A null means none was created, and the test stops there.
    const QVariant codigocps = db::scalar(db(), "SELECT CODIGOCPS FROM CPS1 WHERE MARCACAO = :N", {{"N", n}});
    ASSERT_FALSE(codigocps.isNull());
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", n).toInt(), 3);
    EXPECT_EQ(coluna("MARCACAO", "CODIGOCPS", "NUMERO", n).toInt(), codigocps.toInt());
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps.toInt());
    EXPECT_EQ(m.PageControl5()->currentWidget(), m.TabSheet12());
    EXPECT_EQ(m.PaginaRegistro(), m.TabAnamnese());
}

}  // namespace
