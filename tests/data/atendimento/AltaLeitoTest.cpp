// Discharge date and time, the bed, and the computed columns of the attendance.
#include "AtendimentoFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace atendimentotest {
namespace {

// Shared by the two tests of a discharge ahead of today, which get the same box but differ in
// whether the date is then kept. The \r marks are part of the expected text.
const QString altaFutura = QStringLiteral(
    "Observação importante!\rVocê esta tentando dar alta no paciente\rcom data superior a data de hoje!");

// Here the box is only a warning: the assignment returns normally, tomorrow's date stays in the
// field, and the same assignment fills USER5 with the current user and DATA5 with a value.
TEST_F(AtendimentoTest, dischargeTomorrowWarnsAndStandsInAnOrdinaryInstitution)
{
    atendimento();
    cps1().edit();
    // The expected box is scripted before the assignment because the box comes up inside setValue,
    // and the scripted dialogs fail on one they were not told of.
    dialogs.expect(ui::Error, altaFutura);
    cps1().field("DATASAIDA").setValue(dia(hoje().addDays(1)));
    EXPECT_EQ(cps1().field("DATASAIDA").asDate(), hoje().addDays(1));
    EXPECT_EQ(cps1().field("USER5").asInteger(), kUsuario);
    EXPECT_FALSE(cps1().field("DATA5").isNull());
    cps1().cancel();
}

// With TIPOEMPRESA 4 the same box is followed by db::Abort. The hour and USER5 are checked as well
// as the date, because a refusal must come before the side effects that an accepted date has.
TEST_F(AtendimentoTest, militaryInstitutionRefusesADischargeAheadAndStoresNothing)
{
    empresa({{"TIPOEMPRESA", "4"}});
    atendimento({{"CODIGOPLA", 3}});
    cps1().edit();
    dialogs.expect(ui::Error, altaFutura);
    EXPECT_THROW(cps1().field("DATASAIDA").setValue(dia(hoje().addDays(1))), db::Abort);
    EXPECT_TRUE(cps1().field("DATASAIDA").isNull());
    EXPECT_TRUE(cps1().field("HORASAIDA").isNull());
    EXPECT_TRUE(cps1().field("USER5").isNull());
    cps1().cancel();
}

// The entry day itself is the earliest discharge allowed: with an entry three days ago, a date
// four days ago is refused and one three days ago is kept. The refusal leaves the record in edit,
// so the second date is set without a new edit().
TEST_F(AtendimentoTest, dischargeBeforeTheEntryIsRefused)
{
    atendimento({{"A_DATAFAT", dia(hoje().addDays(-3))}, {"A_DATA", dia(hoje().addDays(-3))}});
    cps1().edit();
    dialogs.expect(ui::Error, "Impossivel Alta!\rData anterior a entrada do Paciente");
    EXPECT_THROW(cps1().field("DATASAIDA").setValue(dia(hoje().addDays(-4))), db::Abort);
    EXPECT_TRUE(cps1().field("DATASAIDA").isNull());
    cps1().field("DATASAIDA").setValue(dia(hoje().addDays(-3)));
    EXPECT_EQ(cps1().field("DATASAIDA").asDate(), hoje().addDays(-3));
    cps1().cancel();
}

// The test never assigns HORASAIDA, so a value found there was put in by the assignment of the
// date.
TEST_F(AtendimentoTest, inpatientDischargeFillsTheTimeAndChecksIt)
{
    atendimento({{"CODIGOPLA", 3}, {"A_DATAFAT", dia(hoje().addDays(-2))}, {"A_DATA", dia(hoje().addDays(-2))}});
    cps1().edit();
    cps1().field("DATASAIDA").setValue(dia(hoje()));
    EXPECT_FALSE(cps1().field("HORASAIDA").isNull());
    cps1().cancel();
}

// With tratfechadoalta set to S, an INTER2 row without A_DATAFIM counts as an open treatment and
// stops the discharge. Once that date is filled in, the same discharge raises no box.
TEST_F(AtendimentoTest, openTreatmentPeriodBlocksTheDischargeWhenAsked)
{
    parametro("tratfechadoalta", "S");
    const int codigo = atendimento({{"CODIGOPLA", 3}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigo}, {"TRATAMENTO", 1}});
    cps1().edit();
    dialogs.expect(ui::Error, "Existe(m) tratamento(s) ainda em aberto nessa conta que impossibilita dá a alta no "
                              "paciente.\rFavor finalizar os tratamento antes de dá a alta");
    EXPECT_THROW(cps1().field("DATASAIDA").setValue(dia(hoje())), db::Abort);
    cps1().cancel();

    db::exec(db(), "UPDATE INTER2 SET A_DATAFIM = :D", {{"D", dia(hoje())}});
    cps1().edit();
    cps1().field("DATASAIDA").setValue(dia(hoje()));
    cps1().cancel();
}

// The INTER2 row has its end date and both ALTAMEDICO and ALTAAUDITOR filled, so what blocks the
// discharge is the NOTAMED2 line with the dosage 8/8h.
TEST_F(AtendimentoTest, pendingReleasesBlockAFullDischarge)
{
    parametro("AltaTotal", "S");
    const int codigo = atendimento({{"CODIGOPLA", 3}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigo}, {"TRATAMENTO", 1}, {"ALTAMEDICO", dia(hoje())},
                                         {"ALTAAUDITOR", dia(hoje())}, {"A_DATAFIM", dia(hoje())}});
    const int nota = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", codigo}}, "A_NOTAMED").toInt();
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", nota}, {"POSOLOGIA", "8/8h"}});
    cps1().edit();
    dialogs.expect(ui::Error, "Existem altas pendentes para esse atendimento favor checar no mapa de ocupação");
    EXPECT_THROW(cps1().field("DATASAIDA").setValue(dia(hoje())), db::Abort);

    // A dosage of 'Se necessário' does not hold the patient back. The record is still in the same
    // edit, so the check has to read the table again at each assignment instead of keeping its
    // first answer.
    db::exec(db(), "UPDATE NOTAMED2 SET POSOLOGIA = 'Se necessário'");
    cps1().field("DATASAIDA").setValue(dia(hoje()));
    cps1().cancel();
}

// One discharge hour tried against a fixed entry at 08:00 and a fixed procedure at 11:00 on the
// entry day.
struct CasoHora {
    const char* nome;
    // 1 takes the procedures into account; 3 skips them but still compares the hour with that of
    // the entry.
    int tipoEmpresa;
    int diasAposEntrada;   // discharge date
    QTime hora;            // discharge time
    // Empty when the hour must be accepted; otherwise the text of the box that comes before the
    // abort.
    QString mensagem;
};

// The parameter comes through WithParamInterface because AtendimentoTest is already a test
// fixture; TestWithParam would bring in a second ::testing::Test base.
class HoraDaAlta : public AtendimentoTest, public ::testing::WithParamInterface<CasoHora> {};

TEST_P(HoraDaAlta, itemsAfterTheDischargeRefuseIt)
{
    const CasoHora& caso = GetParam();
    empresa({{"TIPOEMPRESA", QString::number(caso.tipoEmpresa)}});
    const QDate entrada = hoje().addDays(-5);
    // Hours are passed as a QDateTime on 1899-12-30, a placeholder day that stands for a time
    // without a date. The real day is in A_DATA, DATA or DATASAIDA.
    const int codigo = atendimento({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(entrada)}, {"A_DATA", dia(entrada)},
                                    {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigo}, {"DATA", dia(entrada)},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(11, 0))}});
    cps1().edit();
    // The date goes in before the hour, since the check on the hour needs the day to place it
    // before or after the items.
    cps1().field("DATASAIDA").setValue(dia(entrada.addDays(caso.diasAposEntrada)));
    const QDateTime hora(QDate(1899, 12, 30), caso.hora);
    if (caso.mensagem.isEmpty()) {
        cps1().field("HORASAIDA").setValue(hora);
        EXPECT_EQ(cps1().field("HORASAIDA").asTime(), caso.hora);
    } else {
        dialogs.expect(ui::Error, caso.mensagem);
        EXPECT_THROW(cps1().field("HORASAIDA").setValue(hora), db::Abort);
        // A refused hour must not linger: the field is empty after the abort.
        EXPECT_TRUE(cps1().field("HORASAIDA").isNull());
    }
    cps1().cancel();
}

// On the entry day 10:00 falls before the 11:00 procedure and is refused, while 12:00 passes;
// 10:00 on the next day passes too, because day and hour count together. At 07:00 both rules are
// broken: type 1 reports the procedures, so that check comes first, and type 3 reports the entry
// hour. The lambda turns nome into the test name, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, HoraDaAlta,
    ::testing::Values(
        CasoHora{"procedureLaterThatDay", 1, 0, QTime(10, 0),
                 "Não é possivel efetuar a alta pois existem Procedimentos\rlançados após o horário de alta"},
        CasoHora{"nextDay", 1, 1, QTime(10, 0), {}},
        CasoHora{"afterTheProcedure", 1, 0, QTime(12, 0), {}},
        CasoHora{"beforeTheEntryTime", 1, 0, QTime(7, 0),
                 "Não é possivel efetuar a alta pois existem Procedimentos\rlançados após o horário de alta"},
        CasoHora{"susIgnoresItemsButNotTheEntryTime", 3, 0, QTime(7, 0),
                 "Horario de alta dever ser > (maior) que hora da entrada"},
        CasoHora{"susIgnoresItems", 3, 0, QTime(10, 0), {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// The drug is dated two days after the entry and the discharge one day after it. The date is
// accepted without a box; the refusal comes when the hour is set, with a text of its own that
// speaks of the date of the items.
TEST_F(AtendimentoTest, drugItemAfterTheDischargeDateRefusesTheTime)
{
    const QDate entrada = hoje().addDays(-5);
    const int codigo = atendimento({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(entrada)}, {"A_DATA", dia(entrada)}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 1}, {"A_NOME", "DIPIRONA"}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigo}, {"CODIGOMM", 1}, {"DATA", dia(entrada.addDays(2))}});
    cps1().edit();
    cps1().field("DATASAIDA").setValue(dia(entrada.addDays(1)));
    dialogs.expect(ui::Error, "Não é possivel efetuar a alta pois existem Mat/med\rlançados após a data de alta");
    EXPECT_THROW(cps1().field("HORASAIDA").setValue(QDateTime(QDate(1899, 12, 30), QTime(9, 0))), db::Abort);
    cps1().cancel();
}

// ------------------------------------------------------------------ bed

class Leito : public AtendimentoTest {
protected:
    // The base SetUp runs first, since the beds are inserted through the fixture's database. Beds
    // 5 and 6 are active and 7 is not; CODIGOINT 0 means that the bed's own row names no occupant.
    void SetUp() override
    {
        AtendimentoTest::SetUp();
        for (int leito : {5, 6, 7})
            support::insertRow(db(), "LEITOS", {{"LEITO", leito}, {"A_NOME", QString("LEITO %1").arg(leito)},
                                                {"A_ATIVO", leito == 7 ? "N" : "S"}, {"CODIGOINT", 0}});
    }
};

// Setting bed 5 again must not take the attendance for a rival of itself. Bed 6 has no occupant,
// so the change also passes the check made at the save.
TEST_F(Leito, ownBedAndAFreeBedAreAccepted)
{
    atendimento({{"CODIGOPLA", 3}, {"A_LEITO", 5}});
    cps1().edit();
    cps1().field("A_LEITO").setValue(5);
    cps1().field("A_LEITO").setValue(6);
    cps1().post();
    EXPECT_EQ(cps1().field("A_LEITO").asInteger(), 6);
}

// cps1() stands on the attendance created last, the one in bed 6, while the first holds bed 5. The
// box must name the first one's code.
TEST_F(Leito, bedHeldByAnotherAttendanceIsRefusedAndNothingIsWritten)
{
    const int outro = atendimento({{"CODIGOPLA", 3}, {"A_LEITO", 5}});
    atendimento({{"CODIGOPLA", 3}, {"A_LEITO", 6}});
    cps1().edit();
    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:%1").arg(outro));
    EXPECT_THROW(cps1().field("A_LEITO").setValue(5), db::Abort);
    EXPECT_EQ(cps1().field("A_LEITO").asInteger(), 6);
    // The bed's row still says 0 although an attendance holds it, so occupancy is found through
    // the attendances and not through this column. The refused assignment has not written to it
    // either.
    EXPECT_EQ(coluna("LEITOS", "CODIGOINT", "LEITO", 5).toInt(), 0);
    cps1().cancel();
}

// The occupant's row keeps A_LEITO 5 after the discharge; DATASAIDA is what makes the bed free.
// The second half repeats the assignment against an occupant without that date, to show that the
// check does run for CODIGOPLA 7.
TEST_F(Leito, dischargedOccupantFreesTheBed)
{
    atendimento({{"CODIGOPLA", 3}, {"A_LEITO", 5}, {"DATASAIDA", dia(hoje())}});
    atendimento({{"CODIGOPLA", 7}});
    cps1().edit();
    cps1().field("A_LEITO").setValue(5);   // no box: the scripted dialogs fail on any
    EXPECT_EQ(cps1().field("A_LEITO").asInteger(), 5);
    EXPECT_TRUE(dialogs.messages().empty());
    cps1().cancel();

    // The same bed with its occupant still in it is refused.
    const int ocupante = atendimento({{"CODIGOPLA", 3}, {"A_LEITO", 5}});
    atendimento({{"CODIGOPLA", 7}});
    cps1().edit();
    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:%1").arg(ocupante));
    EXPECT_THROW(cps1().field("A_LEITO").setValue(5), db::Abort);
    EXPECT_NE(cps1().field("A_LEITO").asInteger(), 5);
    cps1().cancel();
}

// With leitoemergencia set to S, CODIGOPLA 2 is checked too, and its box says Codigo Atendimento
// where the inpatient one says Codigo Internamento.
TEST_F(Leito, emergencyBedsAreCheckedWhenAskedAndTheFreeBedIsMarkedFree)
{
    parametro("leitoemergencia", "S");
    // Leaves a stale occupant number on bed 6, in which the test places no attendance. The bed
    // must still be accepted and the number reset to 0.
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = 99 WHERE LEITO = 6");
    const int outro = atendimento({{"CODIGOPLA", 2}, {"A_LEITO", 5}});
    atendimento({{"CODIGOPLA", 2}});
    cps1().edit();
    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Atendimento:%1").arg(outro));
    EXPECT_THROW(cps1().field("A_LEITO").setValue(5), db::Abort);
    cps1().field("A_LEITO").setValue(6);
    // Read before the cancel and without a post: the reset is written when the bed is assigned,
    // not when the attendance is saved.
    EXPECT_EQ(coluna("LEITOS", "CODIGOINT", "LEITO", 6).toInt(), 0);
    cps1().cancel();
}

// Bed 7 has no occupant, so its A_ATIVO of N is the reason for the refusal.
TEST_F(Leito, deactivatedBedIsRefused)
{
    atendimento({{"CODIGOPLA", 3}});
    cps1().edit();
    dialogs.expect(ui::Error, "Leito desativado");
    EXPECT_THROW(cps1().field("A_LEITO").setValue(7), db::Abort);
    cps1().cancel();
}

// The bed is checked both when it is assigned and again at the save. The rival row is inserted
// between the two, so the first check passes and only the second can catch it.
TEST_F(Leito, bedTakenMeanwhileByAnotherWorkstationIsRefusedAtTheSave)
{
    const int meu = atendimento({{"CODIGOPLA", 3}});
    cps1().edit();
    cps1().field("A_LEITO").setValue(5);
    const int outro = support::insertRow(db(), "CPS1", {{"CODIGOPAC", copiaDoPaciente(kPaciente)}, {"CONVENIO", kConvenio},
                                                        {"CODIGOPLA", 3}, {"A_DATAFAT", dia(hoje())}, {"A_LEITO", 5}},
                                         "CODIGOCPS")
                          .toInt();
    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:%1").arg(outro));
    EXPECT_THROW(cps1().post(), db::Abort);
    // The failed save keeps the record in edit, so the user can pick another bed without losing
    // the rest of the entry.
    EXPECT_EQ(cps1().state(), db::State::Edit);
    cps1().cancel();
    // The stored row has no bed, and a null column reads as 0 through toInt().
    EXPECT_EQ(coluna("CPS1", "A_LEITO", "CODIGOCPS", meu).toInt(), 0);
}

// A bed refused at the save is let go with the refusal: the other workstation moves its
// patient out of it at once, not after this one's next save.
TEST_F(Leito, bedRefusedAtTheSaveIsLetGoAtOnce)
{
    // The bed's other occupant is another patient, stored where the second workstation sees it.
    const int vizinho = copiaDoPaciente(kPaciente);
    // The second connection inserts an attendance for this patient, so the copy has to be
    // committed before that connection can refer to it.
    db().defaultTransaction().commit();
    atendimento({{"CODIGOPLA", 3}});
    cps1().edit();
    cps1().field("A_LEITO").setValue(5);
    auto outra = secondConnection();
    const int outro = db::scalar(*outra,
                                 "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_LEITO) "
                                 "VALUES (:P, :C, 3, :D, 5) RETURNING CODIGOCPS",
                                 {{"P", vizinho}, {"C", kConvenio}, {"D", dia(hoje())}})
                          .toInt();
    // Committed so that the check made by the first connection at its save can see the rival
    // attendance.
    outra->defaultTransaction().commit();
    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:%1").arg(outro));
    EXPECT_THROW(cps1().post(), db::Abort);
    EXPECT_EQ(cps1().state(), db::State::Edit);
    db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
    // This runs before cps1().cancel(), while the first workstation is still in edit. An update
    // that goes through shows that the refusal itself released the bed's row, not the cancel.
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = 5", {{"C", outro}}, &tr));
    tr.commit();
    cps1().cancel();
}

// A new attendance shows the next key as a preview; another workstation that stores its
// attendance in the same bed first draws that very key, which must not pass for this one.
TEST_F(Leito, newAttendanceIsRefusedTheBedOfTheOneStoredUnderItsPreviewKey)
{
    cps1().open();
    cps1().append();
    // Read before anything is saved, to compare it later with the key that the other workstation
    // draws.
    const qint64 previa = cps1().field("CODIGOCPS").asLargeInt();
    cps1().field("CODIGOPAC").setValue(kPaciente);
    cps1().field("CONVENIO").setValue(kConvenio);
    cps1().field("CODIGOPLA").setValue(3);
    cps1().field("MEDRESP").setValue(kMedico);
    // Nobody is in the bed yet, so the assignment raises no box; the conflict arises afterwards.
    cps1().field("A_LEITO").setValue(5);

    auto outra = secondConnection();
    const qint64 outro =
        db::scalar(*outra, "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_LEITO) "
                           "VALUES (NEXT VALUE FOR GEN_CPS1, :P, :C, 3, :D, 5) RETURNING CODIGOCPS",
                   {{"P", kPaciente}, {"C", kConvenio}, {"D", dia(hoje())}})
            .toLongLong();
    outra->defaultTransaction().commit();
    // The case rests on both keys being equal. If they differed, an ordinary occupied bed would be
    // tested, so the test stops here.
    ASSERT_EQ(outro, previa);

    dialogs.expect(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:%1").arg(outro));
    EXPECT_THROW(cps1().post(), db::Abort);
    cps1().cancel();
    // The one row left in bed 5 is the other workstation's; the refused attendance was not stored.
    EXPECT_EQ(support::countRows(db(), "CPS1", "A_LEITO = 5"), 1);
}

// The entry's hour is stamped when the attendance is opened and the bed is checked when it
// is saved, seconds later: an occupant who left the bed in between left it after this
// patient came in.
class LeitoNaHoraDaEntrada : public Leito {
protected:
    // A new inpatient attendance opened as the admission form opens one, its entry hour
    // stamped when the patient is chosen; fixed here at 08:00:00 today so that the seconds
    // around it are known.
    void abreInternacao()
    {
        cps1().open();
        cps1().append();
        cps1().field("CODIGOPAC").setValue(kPaciente);
        cps1().field("CONVENIO").setValue(kConvenio);
        cps1().field("CODIGOPLA").setValue(3);
        cps1().field("MEDRESP").setValue(kMedico);
        // The stamp must exist before it is overwritten, otherwise the fixed hour would hide a
        // missing one. ASSERT_FALSE returns from this helper only, and the calling test goes on.
        ASSERT_FALSE(cps1().field("A_HORA").isNull());
        cps1().field("A_HORA").setValue(hora(QTime(8, 0)));
    }
    // The form in which the hour columns are written: a time on the placeholder day.
    static QDateTime hora(const QTime& t) { return QDateTime(QDate(1899, 12, 30), t); }
    // A real moment today, as the message needs it, unlike the day-less value given to the
    // columns.
    static QDateTime hojeAs(const QTime& t) { return QDateTime(hoje(), t); }
    // Another workstation discharges the occupant at that hour today.
    void altaEmOutraEstacao(int codigo, const QTime& t)
    {
        // The change is made on a connection of its own and committed before returning, so the
        // save under test meets it as the finished work of another workstation.
        auto outra = secondConnection();
        db::exec(*outra, "UPDATE CPS1 SET DATASAIDA = :D, HORASAIDA = :H WHERE CODIGOCPS = :C",
                 {{"D", dia(hoje())}, {"H", hora(t)}, {"C", codigo}});
        outra->defaultTransaction().commit();
    }
    // Another workstation's bed board moves the occupant to another bed at that hour today.
    void mudancaEmOutraEstacao(int codigo, int leito, const QTime& t)
    {
        // A move is only a row in INTER4 with the new bed and the hour. The occupant's CPS1 row
        // keeps its old A_LEITO, which the row counts further down depend on.
        auto outra = secondConnection();
        db::exec(*outra, "INSERT INTO INTER4 (CODIGOINT, LEITO, DATA, HORA) VALUES (:C, :L, :D, :H)",
                 {{"C", codigo}, {"L", leito}, {"D", dia(hoje())}, {"H", hora(t)}});
        outra->defaultTransaction().commit();
    }
    // Puts a patient in the bed since 07:00 yesterday, well before the new entry, and returns the
    // attendance code that the discharge, the move and the message refer to.
    int internadoOntem(int leito)
    {
        // The bed's occupant is another patient than the one now admitted.
        return insereAtendimento(copiaDoPaciente(kPaciente), kMedico, hoje().addDays(-1),
                                 {{"CODIGOPLA", 3}, {"A_LEITO", leito}, {"A_HORA", hora(QTime(7, 0))}});
    }
};

// The occupant leaves five seconds after the stamped 08:00:00, so the two stays overlap and the
// save is refused. With the entry corrected to 08:00:05 they only touch, and the same record is
// saved.
TEST_F(LeitoNaHoraDaEntrada, occupantDischargedAfterTheStampedHourRefusesTheSaveUntilTheHourIsCorrected)
{
    const int anterior = internadoOntem(5);
    abreInternacao();
    altaEmOutraEstacao(anterior, QTime(8, 0, 5));
    cps1().field("A_LEITO").setValue(5);   // free by now: its occupant was discharged today

    dialogs.expect(ui::Error, MensagemSaidaDepoisDaEntrada("LEITO 5", anterior, hojeAs(QTime(8, 0, 5)),
                                                           hojeAs(QTime(8, 0))));
    EXPECT_THROW(cps1().post(), db::Abort);
    // Still an insert, so the hour can be corrected and the save repeated without entering the
    // admission again.
    EXPECT_EQ(cps1().state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "CPS1", "A_LEITO = 5"), 1);

    cps1().field("A_HORA").setValue(hora(QTime(8, 0, 5)));
    cps1().post();
    // The count has no regard for discharges: it finds the previous occupant's row and the new
    // one.
    EXPECT_EQ(support::countRows(db(), "CPS1", "A_LEITO = 5"), 2);
}

// The seconds are shown where the minutes alone would give the two moments as one.
TEST(MensagemSaidaDepoisDaEntrada, namesTheBedAndThePreviousExit)
{
    // In the first case both moments fall at 14:05 on one day, so seconds are added: 14:05:02 and
    // 14:05:07. In the second the minutes differ, and in the third the days do, so the seconds are
    // dropped.
    const struct {
        QDateTime saida, entrada;
        const char* textoEntrada;
        const char* textoSaida;
    } casos[] = {
        {QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)), QDateTime(QDate(2026, 3, 9), QTime(14, 5, 2)),
         "09/03/2026 às 14:05:02", "09/03/2026 às 14:05:07"},
        {QDateTime(QDate(2026, 3, 9), QTime(14, 6, 7)), QDateTime(QDate(2026, 3, 9), QTime(14, 5, 2)),
         "09/03/2026 às 14:05", "09/03/2026 às 14:06"},
        {QDateTime(QDate(2026, 3, 10), QTime(14, 5, 7)), QDateTime(QDate(2026, 3, 9), QTime(14, 5, 2)),
         "09/03/2026 às 14:05", "10/03/2026 às 14:05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.textoSaida);
        // The exit is passed before the entry, although the text names the entry first. Swapping
        // two arguments of the same type would still compile.
        EXPECT_EQ(MensagemSaidaDepoisDaEntrada("UTI 03", 41, c.saida, c.entrada).toStdString(),
                  std::string("O leito UTI 03 ainda estava ocupado na hora da entrada (") + c.textoEntrada + "):\r"
                      + "o paciente anterior (atendimento 41) saiu em " + c.textoSaida + ".\r"
                      + "Corrija a data e a hora da entrada; nada foi gravado.");
    }
}

// How the previous occupant left the bed, against the new entry at 08:00:00.
TEST_F(LeitoNaHoraDaEntrada, theBedIsHeldUntilItsOccupantLeftIt)
{
    // The two ways out of a bed, stored in different places: a discharge in the occupant's CPS1
    // row, a move in INTER4.
    enum class Saida { Alta, Mudanca };
    const struct {
        Saida como;
        QTime quando;
        // True when the exit is later than 08:00:00; an exit at exactly that second does not count
        // as an overlap.
        bool recusa;
    } casos[] = {
        {Saida::Alta, QTime(8, 0, 1), true},
        {Saida::Alta, QTime(8, 0), false},      // left as the new patient came in
        {Saida::Alta, QTime(7, 59, 59), false},
        {Saida::Mudanca, QTime(8, 0, 3), true},  // moved by the bed board to another bed
        {Saida::Mudanca, QTime(7, 30), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quando.toString().toStdString());
        // The cases share one fixture, so the moves and the attendances of the previous case are
        // removed first; a leftover row would spoil the check or the count.
        db::exec(db(), "DELETE FROM INTER4");
        db::exec(db(), "DELETE FROM CPS1 WHERE A_LEITO IN (5, 6)");
        const int anterior = internadoOntem(5);
        // The other connection has to find the new occupant before it can discharge or move it, so
        // the clean-up and the insert are committed here.
        db().defaultTransaction().commitRetaining();
        if (c.como == Saida::Mudanca)
            mudancaEmOutraEstacao(anterior, 6, c.quando);
        else
            altaEmOutraEstacao(anterior, c.quando);
        abreInternacao();
        cps1().field("A_LEITO").setValue(5);
        if (c.recusa) {
            dialogs.expect(ui::Error,
                           MensagemSaidaDepoisDaEntrada("LEITO 5", anterior, hojeAs(c.quando), hojeAs(QTime(8, 0))));
            EXPECT_THROW(cps1().post(), db::Abort);
            cps1().cancel();
        } else {
            cps1().post();
        }
        // The previous occupant's row counts in either case, even after a move, so a refusal
        // leaves 1 and a successful save gives 2.
        EXPECT_EQ(support::countRows(db(), "CPS1", "A_LEITO = 5"), c.recusa ? 1 : 2);
    }
}

// ------------------------------------------------------------------ computed columns

TEST_F(AtendimentoTest, bodyMassIndexNeedsAHeight)
{
    atendimento({{"ALTURA", 170}, {"PESO", 70}});
    EXPECT_NEAR(cps1().field("IMC").asFloat(), 24.22, 0.005);
    EXPECT_EQ(cps1().field("IMC").displayText(), "24,22");
    atendimento({{"ALTURA", 0}, {"PESO", 70}});
    EXPECT_TRUE(cps1().field("IMC").isNull());
    atendimento({{"PESO", 70}});
    EXPECT_TRUE(cps1().field("IMC").isNull());
}

// A code without a name gives an empty text, not an error. The match is case-sensitive: N has a
// name and n has none.
TEST_F(AtendimentoTest, kindNamesFollowTheirCodes)
{
    atendimento({{"TIPOATEND", "N"}, {"TIPOATEND1", "6"}, {"A_TIPO", "3"}});
    EXPECT_EQ(cps1().field("TIPOATEND_NOME").asString(), "N-Pronto Atendimento-Emergência");
    EXPECT_EQ(cps1().field("TIPOATEND1_NOME").asString(), "6-Clinico");
    EXPECT_EQ(cps1().field("A_TIPO_NOME").asString(), "3-UTI");
    atendimento({{"TIPOATEND", "n"}, {"TIPOATEND1", "5"}, {"A_TIPO", "4"}});
    EXPECT_EQ(cps1().field("TIPOATEND_NOME").asString(), "");
    EXPECT_EQ(cps1().field("TIPOATEND1_NOME").asString(), "");
    EXPECT_EQ(cps1().field("A_TIPO_NOME").asString(), "");
}

// The same code 5 has an empty name in the test above; the parameter set to S is what gives it
// one.
TEST_F(AtendimentoTest, newbornCareKindIsNamedOnlyWhenAsked)
{
    parametro("pediatriaparaneonatal", "S");
    atendimento({{"TIPOATEND1", "5"}});
    EXPECT_EQ(cps1().field("TIPOATEND1_NOME").asString(), "5-NeoNatal");
}

// The fields are given HTML, and the stored columns are read back to see the result. Entities
// become characters, as &deg; becomes °, and the closing paragraph tag becomes \r\n; the second
// text has no paragraph and gets no line end.
TEST_F(AtendimentoTest, webTextsArePlainWhenStored)
{
    parametro("EVOWEB", "S");
    const int codigo = atendimento();
    cps1().edit();
    cps1().field("ATENDIMENTO").setValue("<P>Dor&nbsp;tor&aacute;cica</P>");
    cps1().field("EXAME").setValue("Tax 38&deg;C");
    cps1().post();
    EXPECT_EQ(coluna("CPS1", "ATENDIMENTO", "CODIGOCPS", codigo).toString(), "Dor torácica\r\n");
    EXPECT_EQ(coluna("CPS1", "EXAME", "CODIGOCPS", codigo).toString(), "Tax 38°C");
}

}  // namespace
}  // namespace atendimentotest
