// Exam requests of an attendance and the patient's exams.
#include <gtest/gtest.h>

#include "AgendaFixture.h"
#include "data/agenda/xPedidosDicom.h"
#include "data/agenda/xRegrasPedidoExame.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"
#include "core/xPrograma.h"

using namespace agendatest;

namespace {

// Checks exam requests in CPS6, the patient's own exams in ExamPaciente, and what a request sets
// off: locks, X-ray requests made by TPedidosDicom, and SUS exams copied to the account in CPS2.
// The fixtures build on each other: PedidoExame makes a patient and an attendance, and the later
// ones add a locked prescription or a SUS plan. Flags on Dados steer several rules and must be
// back down afterwards. The text here is the message expected whenever a locked prescription
// refuses a change.
const QString travado = QStringLiteral("Atenção\rNão é possivel modificar prescrição\rpois o mesmo já se encontra travado!");

// The patient and the attendance exist before CPS6 is opened, because new requests take their
// attendance from the current one. A test that moves to another patient's attendance closes and
// opens CPS6 again.
class PedidoExame : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        pac = paciente(QStringLiteral("ANA SOUZA"), QStringLiteral("F"), QDate(1990, 6, 15));
        cps = atendimento(pac, 1, QDate(2026, 12, 10));
        Dados->CPS6->open();
    }

    // A new request with the code, posted.
    void pede(const QString& codigo, const QVariant& prescricao = {})
    {
        db::DataSet& r = *Dados->CPS6;
        r.append();
        // An invalid variant means that no prescription was given, and the field is left
        // untouched. When there is one, it is set before the code.
        if (prescricao.isValid())
            r.field(QStringLiteral("PRESCRICAO")).setValue(prescricao);
        r.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        r.post();
    }

    // Returns the key of the new prescription. The tests create it with N, attach requests while
    // it is open, and lock it afterwards by setting IMPRESSO to S.
    qint64 prescricao(const QString& impresso)
    {
        return linha(QStringLiteral("NOTAMED"), {{"CODIGOCPS", cps}, {"IMPRESSO", impresso}}, QStringLiteral("A_NOTAMED"))
            .toLongLong();
    }

    qint64 pac = 0;
    // The attendance the requests belong to. The account fixture replaces it with one of its own
    // plan.
    qint64 cps = 0;
};

TEST_F(PedidoExame, newRequestTakesDefaultsStampAndProcedure)
{
    procedimento(QStringLiteral("33010100"), 1, {{"A_NOME", "HEMOGRAMA COMPLETO COM CONTAGEM DE PLAQUETAS E RETICULOCITOS"}});
    pede(QStringLiteral("33010100"));

    db::DataSet& r = *Dados->CPS6;
    // The helper sets only the code, so this key and the values below it come from the insert and
    // field rules.
    EXPECT_EQ(r.field("CODIGOCPS6").asLargeInt(), cps);
    EXPECT_EQ(r.field("SELECAO").asString(), "S");
    EXPECT_EQ(r.field("TIPO").asString(), "E");
    EXPECT_EQ(r.field("QTDE").asInteger(), 1);
    EXPECT_EQ(r.field("USER1").asInteger(), usuario);
    EXPECT_FALSE(r.field("DATAUSER1").isNull());
    EXPECT_EQ(r.field("IP").asString(), "10.0.0.15");
    EXPECT_EQ(r.field("VERSAO").asString(), "workstation-1.0.0.0");
    // The name is cut to 40 characters: the text ends inside PLAQUETAS, after PLAQU.
    EXPECT_EQ(r.field("PROCEDIMENTO").asString(), "HEMOGRAMA COMPLETO COM CONTAGEM DE PLAQU");
    // The type is worked out from the code: 33010100 gives 2, while the X-ray code 32010010
    // further down gives 1.
    EXPECT_EQ(r.field("TIPOPROC").asInteger(), 2);
    EXPECT_EQ(contaLinhas("CPS6", "CODIGOCPS6 = :C", {{"C", cps}}), 1);

    r.edit();
    r.field("QTDE").setValue(2);
    r.post();
    // Insert and edit have separate stamps. The insert fills USER1, DATAUSER1 and IP; the change
    // fills USER2, DATAUSER2 and IP1, so who made the request stays on record.
    EXPECT_EQ(r.field("USER2").asInteger(), usuario);
    EXPECT_FALSE(r.field("DATAUSER2").isNull());
    EXPECT_EQ(r.field("IP1").asString(), "10.0.0.15");
}

TEST_F(PedidoExame, codeOnlyInTheFeeTableOfFeesIsAccepted)
{
    // The second argument is the fee table. The code exists in table 2 only, and the request still
    // finds its name and number there, but gets no TIPOPROC.
    const int serv = procedimento(QStringLiteral("60000015"), 2, {{"A_NOME", "TAXA DE SALA"}});
    pede(QStringLiteral("60000015"));
    EXPECT_EQ(Dados->CPS6->field("CODIGOSERV").asInteger(), serv);
    EXPECT_EQ(Dados->CPS6->field("PROCEDIMENTO").asString(), "TAXA DE SALA");
    EXPECT_TRUE(Dados->CPS6->field("TIPOPROC").isNull());
}

TEST_F(PedidoExame, freeCodesNeedNoCatalogue)
{
    // No procedure is created for this code. The request is posted anyway, with the catalogue
    // fields left null.
    pede(QStringLiteral("17120020"));
    EXPECT_TRUE(Dados->CPS6->field("CODIGOSERV").isNull());
    EXPECT_TRUE(Dados->CPS6->field("PROCEDIMENTO").isNull());
    EXPECT_TRUE(Dados->CPS6->field("TIPOPROC").isNull());
}

TEST_F(PedidoExame, unknownCodeIsRefusedAndLeavesTheValue)
{
    Dados->CPS6->append();
    dialogs.expect(ui::Information, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    // The abort comes from setValue itself and not from the post, so a wrong code is caught while
    // the request is being filled in.
    EXPECT_THROW(Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("99999999")), db::Abort);
    EXPECT_TRUE(Dados->CPS6->field("CODIGOAMB").isNull());
}

TEST_F(PedidoExame, justificationIsAskedAndTheCodeStands)
{
    procedimento(QStringLiteral("40901122"), 1, {{"A_NOME", "RESSONANCIA"}, {"GRUPOSUS", "02"}, {"JUSTIFICATIVA", "S"}});
    // The number in the message is GRUPOSUS followed by the code: 02 and 40901122 give 0240901122.
    // The dialog only informs, so the code stays and the request is posted.
    dialogs.expect(ui::Information, QStringLiteral("Procedimento 0240901122 - RESSONANCIA\r"
                                                   "necessita de justificativa. Favor preencher o campo"));
    pede(QStringLiteral("40901122"));
    EXPECT_EQ(Dados->CPS6->field("PROCEDIMENTO").asString(), "RESSONANCIA");
}

// Age in whole years on the attendance date (10/12/2026) for a band of 18 to 60.
struct Idade {
    QDate nascimento;
    // Used only in the text of a refusal, which quotes the age.
    int idade;
    bool aceito;
};

class LimiteDeIdade : public PedidoExame, public ::testing::WithParamInterface<Idade> {};

TEST_P(LimiteDeIdade, atTheBounds)
{
    const Idade& c = GetParam();
    // The birth date differs in each case, so the patient is made here. His attendance becomes the
    // current one, and CPS6 is opened again to follow it.
    const qint64 outro = paciente(QStringLiteral("JOSE"), QStringLiteral("M"), c.nascimento);
    atendimento(outro, 1, QDate(2026, 12, 10));
    procedimento(QStringLiteral("40301630"), 1, {{"A_MINIMO", 18}, {"A_MAXIMO", 60}});
    Dados->CPS6->close();
    Dados->CPS6->open();
    Dados->CPS6->append();
    if (c.aceito) {
        Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("40301630"));
        EXPECT_EQ(Dados->CPS6->field("CODIGOAMB").asString(), "40301630");
    } else {
        dialogs.expect(ui::Information, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                                       "Procedimento indicado apenas p/ idade >= 18 e <= 60\r"
                                                       "A Idade do Paciente na data do Atendimento é de %1")
                                            .arg(c.idade));
        EXPECT_THROW(Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("40301630")), db::Abort);
        EXPECT_TRUE(Dados->CPS6->field("CODIGOAMB").isNull());
    }
}

// Both bounds are included. Born on 10/12/2008, the patient turns 18 on the attendance date and is
// accepted; born a day later, he is 17 and refused. At the top, 60 passes and 61 does not. The age
// is counted on the attendance date, not on the day the test runs.
INSTANTIATE_TEST_SUITE_P(Bandas, LimiteDeIdade,
                         ::testing::Values(Idade{QDate(2009, 12, 11), 16, false},   // 17 tomorrow
                                           Idade{QDate(2008, 12, 11), 17, false},
                                           Idade{QDate(2008, 12, 10), 18, true},    // 18th birthday that day
                                           Idade{QDate(1966, 12, 11), 59, true},
                                           Idade{QDate(1966, 12, 10), 60, true},
                                           Idade{QDate(1965, 12, 10), 61, false}));

// One pair of procedure restriction and patient sex. The last field is appended to the fixed start
// of the message, so it both marks a refusal and completes its text.
struct Sexo {
    const char* restricao;
    const char* paciente;
    const char* recusa;   // ending of the message, empty when accepted
};

class RestricaoDeSexo : public PedidoExame, public ::testing::WithParamInterface<Sexo> {};

TEST_P(RestricaoDeSexo, ofTheRequest)
{
    const Sexo& c = GetParam();
    const qint64 outro = paciente(QStringLiteral("PACIENTE"), QString::fromLatin1(c.paciente), QDate(1980, 1, 1));
    atendimento(outro, 1, QDate(2026, 12, 10));
    procedimento(QStringLiteral("40201120"), 1, {{"A_SEXO", c.restricao}});
    Dados->CPS6->close();
    Dados->CPS6->open();
    Dados->CPS6->append();
    // An accepted pair only has to be set without an exception, so the test ends there.
    if (*c.recusa == 0) {
        Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("40201120"));
        return;
    }
    dialogs.expect(ui::Information, QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                                   "Procedimento indicado apenas p/ o Sexo ") +
                                        QString::fromUtf8(c.recusa));
    EXPECT_THROW(Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("40201120")), db::Abort);
}

// F and M each accept their own letter and refuse the opposite one. The letter A lets a female
// patient through.
INSTANTIATE_TEST_SUITE_P(Sexos, RestricaoDeSexo,
                         ::testing::Values(Sexo{"F", "F", ""}, Sexo{"F", "M", "Feminino"}, Sexo{"F", "", "Feminino"},
                                           Sexo{"M", "M", ""}, Sexo{"M", "F", "Masculino"}, Sexo{"A", "F", ""},
                                           Sexo{"", "M", ""}));

TEST_F(PedidoExame, patientExamRefusesTheOtherSexWithAnError)
{
    procedimento(QStringLiteral("40311210"), 1, {{"A_SEXO", "M"}, {"A_NOME", "PSA"}});
    Dados->ExamPaciente->open();
    Dados->ExamPaciente->append();
    EXPECT_EQ(Dados->ExamPaciente->field("CODIGOPAC").asLargeInt(), pac);
    // The text is the one used for a request in CPS6, but the kind differs: an error here,
    // information there.
    dialogs.expect(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                             "Procedimento indicado apenas p/ o Sexo Masculino"));
    EXPECT_THROW(Dados->ExamPaciente->field("CODIGOAMB").setValue(QStringLiteral("40311210")), db::Abort);

    procedimento(QStringLiteral("40316521"), 1, {{"A_NOME", "TSH"}});
    // The refused code left the insert open, so another code can be set in the same row and
    // posted.
    Dados->ExamPaciente->field("CODIGOAMB").setValue(QStringLiteral("40316521"));
    EXPECT_EQ(Dados->ExamPaciente->field("A_NOME").asString(), "TSH");
    Dados->ExamPaciente->post();
    EXPECT_EQ(contaLinhas("EXAMPACIENTE", "CODIGOPAC = :P", {{"P", pac}}), 1);
}

TEST_F(PedidoExame, patientExamCodeMustBeInFeeTableOne)
{
    // The procedure exists in table 2 only. A request in CPS6 would accept it, but an exam of the
    // patient is looked up in table 1 alone.
    procedimento(QStringLiteral("40316521"), 2);
    Dados->ExamPaciente->open();
    Dados->ExamPaciente->append();
    dialogs.expect(ui::Error, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    EXPECT_THROW(Dados->ExamPaciente->field("CODIGOAMB").setValue(QStringLiteral("40316521")), db::Abort);
}

// ---------------------------------------------------------------- locks

TEST_F(PedidoExame, requestOfALockedPrescriptionIsNotChangedNorDeleted)
{
    const qint64 presc = prescricao(QStringLiteral("N"));
    pede(QStringLiteral("17120012"), presc);
    // The lock comes after the request has been attached, because a locked prescription would
    // already have refused the new request.
    db::exec(db(), QStringLiteral("UPDATE NOTAMED SET IMPRESSO = 'S' WHERE A_NOTAMED = :A"), {{"A", presc}},
             Dados->conexoes().TransFatura);

    // The refusals below are those met outside the prescription form. The assertion makes sure the
    // flag, which changes how locks are checked, is down.
    ASSERT_FALSE(Dados->VemPrescricao);
    dialogs.expect(ui::Warning, travado);
    EXPECT_THROW(Dados->CPS6->edit(), db::Abort);
    // A refused edit must leave Browse, so that the remove below is judged on its own and not from
    // inside an edit.
    EXPECT_EQ(Dados->CPS6->state(), db::State::Browse);
    dialogs.expect(ui::Warning, travado);
    EXPECT_THROW(Dados->CPS6->remove(), db::Abort);
    EXPECT_EQ(contaLinhas("CPS6"), 1);
}

TEST_F(PedidoExame, prescriptionFormChecksTheNewRequestsOwnPrescription)
{
    const qint64 travada = prescricao(QStringLiteral("N"));
    pede(QStringLiteral("17120012"), travada);
    db::exec(db(), QStringLiteral("UPDATE NOTAMED SET IMPRESSO = 'S' WHERE A_NOTAMED = :A"), {{"A", travada}},
             Dados->conexoes().TransFatura);
    const qint64 aberta = prescricao(QStringLiteral("N"));
    // With the form's flag up, the lock is checked against the PRESCRICAO of the new row and not
    // against that of the row the list stands on.
    Dados->VemPrescricao = true;

    // The list stands on a request of the locked prescription; the new one belongs to
    // an open prescription and goes in.
    pede(QStringLiteral("17120020"), aberta);
    EXPECT_EQ(contaLinhas("CPS6", "PRESCRICAO = :P", {{"P", aberta}}), 1);

    // A new request naming the locked prescription is refused when it is saved.
    Dados->CPS6->append();
    // The append succeeds because the new row names no prescription yet. The lock can be checked
    // only once this field is filled, which is why the refusal comes at the post.
    Dados->CPS6->field("PRESCRICAO").setValue(travada);
    Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("17120039"));
    dialogs.expect(ui::Warning, travado);
    EXPECT_THROW(Dados->CPS6->post(), db::Abort);
    // The refused row is still being inserted and has to be cancelled. The flag veminccps6 must
    // not stay up, or a later post could be taken for the end of an insert.
    EXPECT_EQ(Dados->CPS6->state(), db::State::Insert);
    EXPECT_FALSE(Dados->veminccps6);
    Dados->CPS6->cancel();
    EXPECT_EQ(contaLinhas("CPS6", "PRESCRICAO = :P", {{"P", travada}}), 1);
    Dados->VemPrescricao = false;
}

TEST_F(PedidoExame, concludedAppointmentRefusesNewRequestsUnlessThePrescriptionAsks)
{
    const qint64 m = marcacao({{"STATUS", 4}, {"CODIGOPAC", pac}, {"PACIENTE", "ANA SOUZA"}});
    // This links the attendance to the concluded appointment. CPS1 is then positioned again so
    // that the shared row holds the new MARCACAO value when the append is checked.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET MARCACAO = :M WHERE CODIGOCPS = :C"), {{"M", m}, {"C", cps}},
             Dados->conexoes().TransFatura);
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    Dados->CPS6->open();

    dialogs.expect(ui::Warning,
                   QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!"));
    EXPECT_THROW(Dados->CPS6->append(), db::Abort);
    EXPECT_EQ(Dados->CPS6->state(), db::State::Browse);

    // The same through the shared appointment list standing on it.
    abreAgenda(medico);
    // Here the appointment is found through the list standing on it. The refusal must be the same
    // as the one reached through the attendance.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", m));
    dialogs.expect(ui::Warning,
                   QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!"));
    EXPECT_THROW(Dados->CPS6->append(), db::Abort);

    // With the flag up the same concluded appointment lets the request in. The final count of 1
    // also shows that the two refused appends left no row.
    Dados->VemPrescricao = true;
    pede(QStringLiteral("17120012"));
    Dados->VemPrescricao = false;
    EXPECT_EQ(contaLinhas("CPS6"), 1);
}

// ---------------------------------------------------------------- X-ray requests of the lock

// The prescription is locked (flag committed) before its lock makes the requests of its
// X-ray exams, as the lock does; the prescription form is open meanwhile.
class PedidosDicom : public PedidoExame {
protected:
    void SetUp() override
    {
        PedidoExame::SetUp();
        // A value in this entry turns the numbering on. The test that empties it gets neither
        // numbers nor requests.
        IniConfig->writeString(QStringLiteral("main"), QStringLiteral("dicom"), QStringLiteral("pacs.local"));
        procedimento(QStringLiteral("32010010"), 1, {{"A_NOME", "RX TORAX PA"}});
        procedimento(QStringLiteral("40812995"), 1, {{"A_NOME", "RX ABDOME"}});
        procedimento(QStringLiteral("40301630"), 1, {{"A_NOME", "HEMOGRAMA"}});
        presc = prescricao(QStringLiteral("N"));
        db::exec(db(), QStringLiteral("UPDATE NOTAMED SET IMPRESSO = 'S' WHERE A_NOTAMED = :A"), {{"A", presc}},
                 Dados->conexoes().TransFatura);
        // Keeps the attendance of the prescription, because a test moves the shared attendance
        // elsewhere and the counts must still look at this one.
        atendido = cps;
        Dados->VemPrescricao = true;
    }
    void TearDown() override
    {
        // Lowered here and not in the tests, so it also comes down when a test stops at a failed
        // assertion.
        Dados->VemPrescricao = false;
        PedidoExame::TearDown();
    }
    // Counts the requests of this prescription in its own attendance. The extra condition is
    // joined with AND, and the default 1 = 1 keeps the statement valid without one. The map is
    // taken by value, so adding P and C does not change the caller's.
    int pedidosDaPrescricao(const QString& onde = QStringLiteral("1 = 1"), QVariantMap params = {})
    {
        params.insert(QStringLiteral("P"), presc);
        params.insert(QStringLiteral("C"), atendido);
        return contaLinhas(QStringLiteral("CPS6"), QStringLiteral("PRESCRICAO = :P AND CODIGOCPS6 = :C AND ") + onde, params);
    }

    qint64 presc = 0;
    qint64 atendido = 0;
};

TEST_F(PedidosDicom, theXRayExamsOfALockedPrescriptionGetOneNumberPerRun)
{
    // The shared attendance stands on another attendance of the patient.
    atendimento(pac, 1, QDate(2026, 12, 11));
    TPedidosDicom trava(*Dados, *regras.pedidos, presc);
    // A code outside the X-ray group returns false and uses up no number, so Dicom is still 0
    // after it.
    EXPECT_FALSE(trava.Inclui(QStringLiteral("40301630")));   // a laboratory exam: no request, no number
    EXPECT_EQ(trava.Dicom(), 0);
    EXPECT_TRUE(trava.Inclui(QStringLiteral("32010010")));
    EXPECT_TRUE(trava.Inclui(QStringLiteral("40812995")));
    // The number is drawn at the first X-ray exam and kept for the rest of the run, so both
    // requests carry the same one.
    const int numero = trava.Dicom();
    ASSERT_GT(numero, 0);
    // The run has moved CPS1 back to the attendance of the prescription, although another one was
    // current when it started. Otherwise the requests would have gone to the wrong attendance.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asLargeInt(), atendido);
    EXPECT_EQ(pedidosDaPrescricao(), 2);
    EXPECT_EQ(pedidosDaPrescricao(QStringLiteral("DICOM = :D"), {{"D", numero}}), 2);
    // The request rules filled the rest.
    EXPECT_EQ(pedidosDaPrescricao(QStringLiteral("CODIGOAMB = '32010010' AND PROCEDIMENTO = 'RX TORAX PA' AND TIPO = 'E' "
                                                 "AND SELECAO = 'S' AND QTDE = 1 AND TIPOPROC = 1 AND USER1 = :U"),
                                  {{"U", usuario}}),
              1);
    // What the run raised for its posts is back as it was.
    EXPECT_EQ(regras.pedidos->PrescricaoEmTrava, 0);
    EXPECT_TRUE(Dados->VemPrescricao);

    // A second run on the same prescription draws a new number, even for a code already requested,
    // and makes one more request.
    TPedidosDicom outra(*Dados, *regras.pedidos, presc);
    EXPECT_TRUE(outra.Inclui(QStringLiteral("32010010")));
    EXPECT_NE(outra.Dicom(), numero);
    EXPECT_EQ(pedidosDaPrescricao(QStringLiteral("DICOM = :D"), {{"D", outra.Dicom()}}), 1);

    // Outside a run the locked prescription takes no new request.
    Dados->CPS6->append();
    Dados->CPS6->field("PRESCRICAO").setValue(presc);
    Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("32010010"));
    dialogs.expect(ui::Warning, travado);
    EXPECT_THROW(Dados->CPS6->post(), db::Abort);
    Dados->CPS6->cancel();
    // Two requests from the first run and one from the second make 3. The refused one adds
    // nothing, because the run's exception to the lock ended with it.
    EXPECT_EQ(pedidosDaPrescricao(), 3);
}

TEST_F(PedidosDicom, aRefusedRequestLeavesNothingAndEndsTheWalk)
{
    TPedidosDicom trava(*Dados, *regras.pedidos, presc);
    dialogs.expect(ui::Information, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    // The code lies inside the X-ray group, so the run tries to make a request, but no such
    // procedure exists and the field rule refuses it.
    EXPECT_THROW(trava.Inclui(QStringLiteral("32999999")), db::Abort);
    // The abort reaches the caller only after clean-up: the open insert is gone and the values
    // raised for the run are back, as they would be after a normal end.
    EXPECT_EQ(Dados->CPS6->state(), db::State::Browse);
    EXPECT_EQ(pedidosDaPrescricao(), 0);
    EXPECT_EQ(regras.pedidos->PrescricaoEmTrava, 0);
    EXPECT_TRUE(Dados->VemPrescricao);
}

TEST_F(PedidosDicom, withoutTheNumberingNoRequestIsMade)
{
    // The entry is emptied before the run is created. An X-ray code then returns false, as a
    // laboratory code does.
    IniConfig->writeString(QStringLiteral("main"), QStringLiteral("dicom"), QString());
    TPedidosDicom trava(*Dados, *regras.pedidos, presc);
    EXPECT_FALSE(trava.Inclui(QStringLiteral("32010010")));
    EXPECT_EQ(trava.Dicom(), 0);
    EXPECT_EQ(pedidosDaPrescricao(), 0);
}

TEST(GrupoRaioX, boundsOfTheXRayGroup)
{
    // The group is made of two ranges with their ends included, 32000000 to 32999999 and 40801128
    // to 40812995. Each end is tested with its outer neighbour, so a bound moved by one fails. The
    // seven-digit 3200000 is out although it begins like the first range.
    const struct {
        const char* codigo;
        bool raioX;
    } casos[] = {{"31999999", false}, {"32000000", true},  {"32999999", true},  {"33000000", false},
                 {"40801127", false}, {"40801128", true},  {"40812995", true},  {"40812996", false},
                 {"3200000", false},  {"33010013", false}, {"34010010", false}, {"", false}};
    for (const auto& c : casos) {
        // The code is added to the failure message, because all cases share this one check.
        EXPECT_EQ(TPedidosDicom::RaioX(QString::fromLatin1(c.codigo)), c.raioX) << c.codigo;
    }
}

// ---------------------------------------------------------------- SUS exams into the account

class ExameNaConta : public PedidoExame {
protected:
    void SetUp() override
    {
        PedidoExame::SetUp();
        // The plan takes its prices from table 3, so the two SUS procedures are created in that
        // table.
        convenio(10, {{"FROMCONVENIO", 10}, {"TABHON", 3}, {"TABTAXA", 3}});
        procedimento(QStringLiteral("02020380"), 3, {{"GRUPOSUS", "02"}, {"A_NOME", "HEMOGRAMA"}});
        procedimento(QStringLiteral("02020150"), 3, {{"GRUPOSUS", "02"}, {"A_NOME", "GLICEMIA"}});
        parametro(QStringLiteral("ExameDiretonaConta"), QStringLiteral("S"));
        // Replaces the base attendance, which is on plan 1, with one on the SUS plan. CPS6 is
        // opened again so that new requests go to it.
        cps = atendimento(pac, 10, QDate::currentDate());
        Dados->CPS6->close();
        Dados->CPS6->open();
    }

    // What the account's own insert rule fills in (that rule belongs to the pricing).
    void regraDaContaSimulada()
    {
        // These three fields are filled as soon as an account item is begun. Without them the post
        // of the item fails, as a later test shows.
        TDados::Encadeia(Dados->CPS2->afterInsert, [](db::DataSet& i) {
            i.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value());
            i.field("A_MEDICOS").setValue(medico);
            i.field("A_CODMOE").setValue(1);
        });
        // Commits after each item but keeps the transaction open, so the datasets working in it
        // can carry on.
        TDados::Encadeia(Dados->CPS2->afterPost, [](db::DataSet& i) { i.transaction()->commitRetaining(); });
    }

    int itens(const QString& codigo)
    {
        return contaLinhas("CPS2", "CODIGOCPS2 = :C AND CODIGOAMB = :A", {{"C", cps}, {"A", codigo}});
    }
};

TEST_F(ExameNaConta, aSusExamPostsExactlyOneItemDatedToday)
{
    // The rule must be attached before the request, because the account item is made while the
    // request is being posted.
    regraDaContaSimulada();
    pede(QStringLiteral("02020380"));
    ASSERT_EQ(itens("02020380"), 1);
    EXPECT_EQ(valor("SELECT GRUPOSUS FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toString(), "02");
    EXPECT_EQ(valor("SELECT CAST(DATA AS DATE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toDate(),
              QDate::currentDate());

    // The same code of the same group again: no second item.
    pede(QStringLiteral("02020380"));
    EXPECT_EQ(itens("02020380"), 1);
    // Both requests are kept; only the account item is held to one for the same code and group.
    EXPECT_EQ(contaLinhas("CPS6", "CODIGOCPS6 = :C", {{"C", cps}}), 2);
}

TEST_F(ExameNaConta, theRequestIsLinkedToItsItemAndAWorklistRequestOfAnExamRowIsNeverCharged)
{
    regraDaContaSimulada();
    pede(QStringLiteral("02020380"));
    ASSERT_EQ(itens("02020380"), 1);
    // The request keeps the INDICE of its item in CPSIMPOR. There is only one request and one item
    // at this point, so the two queries compare the right rows.
    EXPECT_EQ(valor("SELECT CPSIMPOR FROM CPS6 WHERE CODIGOCPS6 = :C", {{"C", cps}}),
              valor("SELECT INDICE FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}));

    // A request the lock made for an exam row is charged through that row.
    Dados->CPS6->append();
    Dados->CPS6->field("CODIGOAMB").setValue(QStringLiteral("02020150"));
    // A value in EXAME marks the request as belonging to an exam row. It then gets no item and no
    // link, or the same exam would be charged twice.
    Dados->CPS6->field("EXAME").setValue(77);
    Dados->CPS6->post();
    EXPECT_EQ(itens("02020150"), 0);
    EXPECT_TRUE(valor("SELECT CPSIMPOR FROM CPS6 WHERE EXAME = 77", {}).isNull());
}

TEST_F(ExameNaConta, editsAndDeletesAfterAnInsertPostNothing)
{
    regraDaContaSimulada();
    pede(QStringLiteral("02020380"));
    pede(QStringLiteral("02020150"));
    ASSERT_EQ(contaLinhas("CPS2", "CODIGOCPS2 = :C", {{"C", cps}}), 2);
    // The account item of the last request is taken out by the billing desk.
    db::exec(db(), QStringLiteral("DELETE FROM CPS2 WHERE CODIGOAMB = '02020150'"), {}, Dados->conexoes().TransFatura);

    // Editing the request does not post it again ...
    Dados->CPS6->edit();
    Dados->CPS6->field("QTDE").setValue(2);
    Dados->CPS6->post();
    EXPECT_EQ(itens("02020150"), 0);
    // ... nor does deleting another request, wherever the list lands afterwards.
    ASSERT_TRUE(Dados->CPS6->locate("CODIGOAMB", QStringLiteral("02020380")));
    Dados->CPS6->remove();
    EXPECT_EQ(itens("02020150"), 0);
    EXPECT_FALSE(Dados->veminccps6);
}

TEST_F(ExameNaConta, otherPlansAndTheParameterOffPostNothing)
{
    // The account rule is attached here too, so the zero below comes from the parameter and not
    // from an item that could not be posted.
    regraDaContaSimulada();
    // Overwrites the last parameter value, which relies on SetUp having added ExameDiretonaConta
    // after any others.
    VetorConfigVal.last() = QStringLiteral("N");
    pede(QStringLiteral("02020380"));
    EXPECT_EQ(itens("02020380"), 0);
}

TEST_F(ExameNaConta, aPostingTheAccountRefusesIsReportedAndTheRequestStays)
{
    // Without the account's insert rule the item lacks its attendance and professional.
    dialogs.expect(ui::Error, QStringLiteral("O exame 02020380 foi solicitado, mas não foi lançado na conta do atendimento.\r"
                                             "O campo 'Atendimento' deve ser preenchido."));
    pede(QStringLiteral("02020380"));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(itens("02020380"), 0);
    // The failed item must not stay open in CPS2, or the next use of the account would begin
    // inside a half-filled insert.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
    EXPECT_EQ(contaLinhas("CPS6", "CODIGOCPS6 = :C", {{"C", cps}}), 1);
}

TEST_F(ExameNaConta, aRefusalOfTheAccountRuleIsFollowedByTheNotice)
{
    // Refuses the item before it is begun and shows its own message first, so the dialogs are
    // expected in that order. The abort carries no further reason, and the notice ends after its
    // first sentence.
    TDados::Encadeia(Dados->CPS2->beforeInsert, [](db::DataSet&) {
        ui::Dialogs::information(QStringLiteral("Conta já enviada!\rContacte com o Faturamento"));
        throw db::Abort();
    });
    dialogs.expect(ui::Information, QStringLiteral("Conta já enviada!\rContacte com o Faturamento"));
    dialogs.expect(ui::Error, QStringLiteral("O exame 02020380 foi solicitado, mas não foi lançado na conta do atendimento."));
    // The abort raised in the account does not come out of this call: the refusal stays with the
    // item.
    pede(QStringLiteral("02020380"));
    EXPECT_EQ(itens("02020380"), 0);
}

}  // namespace
