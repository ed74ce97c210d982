// Appointments: defaults, stamps, who may book, plan and procedure checks, deletes.
#include <gtest/gtest.h>

#include <QTime>
#include <utility>

#include "AgendaFixture.h"
#include "data/agenda/xRegrasMarcacao.h"
#include "platform/db/EngineError.h"

using namespace agendatest;

namespace {

// Drives the shared Marcacao dataset through append, edit, field changes, post and remove, and
// checks what its rules fill in, stamp or refuse. Rows made with marcacao() do not pass through
// the dataset, so the agenda is opened again before a test locates them. A refusal is an expected
// dialog followed by db::Abort from the call itself, often with a look at the state and fields
// left behind. The patient from SetUp, born on 01/06/2014, serves the booking, patient and age
// tests.
class Marcacao : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        pac = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(2014, 6, 1));
        abreAgenda(medico);
    }

    db::DataSet& m() { return *Dados->Marcacao; }

    qint64 pac = 0;
};

TEST_F(Marcacao, newAppointmentTakesItsDefaults)
{
    // The default plan is read from this file, so it is written before the data module is built
    // again. The rebuild drops what the fixture had set up, which is why the rules, the user's
    // row, the professional and the agenda are all put back before the append.
    escreveIni("user.ini", "[main]\nconvenio=1\n");
    DestroiDados();
    criaDados();
    ligaRegras();
    Dados->Vendedor->open();
    ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", usuario));
    selecionaProfissional(medico);
    abreAgenda(medico);

    m().append();
    EXPECT_EQ(m().field("STATUS").asInteger(), 1);
    EXPECT_EQ(m().field("CODIGO").asInteger(), usuario);
    EXPECT_EQ(m().field("CADASTRADOEM").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(m().field("A_MEDICOS").asInteger(), medico);
    // The procedure and the plan are filled in together with their names, so the defaults pass
    // through the same lookups as typed values.
    EXPECT_EQ(m().field("CODIGOAMB").asString(), "00010014");
    EXPECT_EQ(m().field("A_NOME1").asString(), "PROCEDIMENTO 00010014");
    EXPECT_EQ(m().field("CONVENIO").asInteger(), 1);
    EXPECT_EQ(m().field("A_NOME").asString(), "PLANO 1");
}

TEST_F(Marcacao, theSlotTimeIsShownInHoursAndMinutes)
{
    m().append();
    // The second time has 59 seconds and still shows 14:05: seconds are cut off, not rounded up.
    for (const auto& [hora, texto] : {std::pair{QTime(8, 30), "08:30"}, {QTime(14, 5, 59), "14:05"}}) {
        m().field("HORA").setValue(hora);
        EXPECT_EQ(m().field("HORA").displayText(), QString::fromLatin1(texto));
    }
    m().cancel();
}

TEST_F(Marcacao, theLockOfThePrescriptionGetsOnlyTheBasicDefaults)
{
    // The flag is up only during the append, since the defaults are chosen at that moment. The row
    // gets its status and user but neither professional nor procedure.
    Dados->VemPrescricao = true;
    m().append();
    Dados->VemPrescricao = false;
    EXPECT_EQ(m().field("STATUS").asInteger(), 1);
    EXPECT_EQ(m().field("CODIGO").asInteger(), usuario);
    EXPECT_TRUE(m().field("A_MEDICOS").isNull());
    EXPECT_TRUE(m().field("CODIGOAMB").isNull());
}

TEST_F(Marcacao, noProfessionalSelectedDiscardsTheNewRow)
{
    selecionaProfissional(0);
    dialogs.expect(ui::Warning, QStringLiteral("Favor Selecionar um Profissional antes de abrir um horário"));
    EXPECT_THROW(m().append(), db::Abort);
    // Browse shows that the row already begun was thrown away. A dataset left in Insert would
    // carry a half-filled appointment into the next operation.
    EXPECT_EQ(m().state(), db::State::Browse);
}

TEST_F(Marcacao, aUserWithoutTheIncludeRightIsRefused)
{
    entra(8, QStringLiteral("JOAO"));
    // The rights are stored for the same number that entra made current. The refusal comes at the
    // append, before any field can be filled in.
    direitos(8, QStringLiteral("N"), QStringLiteral("N"));
    dialogs.expect(ui::Warning, QStringLiteral("Não Autorizado a Incluir"));
    EXPECT_THROW(m().append(), db::Abort);
    EXPECT_EQ(m().state(), db::State::Browse);
}

TEST_F(Marcacao, restrictedUserBooksOnlyForHisOwnProfessional)
{
    // The hook answers yes to one question only, and here a yes takes something away: it limits
    // the user to his own professional. Every other right asked for gets a no.
    TemAcessoAgenda() = [](const QString& programa, const QString& tipo) {
        return programa == QStringLiteral("Não Marca para Outro Médico") && tipo == QStringLiteral("P");
    };
    // This row of professional 6 gives the edit and the remove below something to be refused on.
    // The append needs no row, as it is judged by the selected professional.
    const qint64 outra = marcacao({{"A_MEDICOS", 6}, {"HORA", QTime(9, 0)}});
    selecionaProfissional(6);
    dialogs.expect(ui::Error, QStringLiteral("Impossível marcar para outro profissional"));
    EXPECT_THROW(m().append(), db::Abort);

    abreAgenda(6);
    ASSERT_TRUE(m().locate("NUMERO", outra));
    dialogs.expect(ui::Error, QStringLiteral("Impossível marcar para outro profissional"));
    EXPECT_THROW(m().edit(), db::Abort);
    dialogs.expect(ui::Error, QStringLiteral("Impossível excluir a agenda de outro profissional"));
    EXPECT_THROW(m().remove(), db::Abort);

    selecionaProfissional(medico);
    abreAgenda(medico);
    // The hook still answers yes, yet no dialog is expected: the restriction compares
    // professionals and does not block booking as such.
    m().append();   // his own professional
    EXPECT_EQ(m().state(), db::State::Insert);
}

TEST_F(Marcacao, bookingAnOpenSlotStampsTheBookingTime)
{
    const QDateTime criada(QDate(2026, 12, 1), QTime(0, 0));
    // The slot has no patient and a known CADASTRADOEM, so the booking can be recognised by the
    // change in that stamp.
    const qint64 vaga = marcacao({{"CADASTRADOEM", criada}});
    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", vaga));
    m().edit();
    // Setting the patient code fills name and phone at once, and gives the open slot the patient
    // that makes it a booking.
    m().field("CODIGOPAC").setValue(pac);
    EXPECT_EQ(m().field("PACIENTE").asString(), "CARLOS LIMA");
    EXPECT_EQ(m().field("TELEFONE").asString(), "71999990000");
    m().post();
    // The values are read with SQL from the table, so the checks see what was stored and not only
    // what the dataset holds in memory.
    const QDateTime agendado = valor("SELECT CADASTRADOEM FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toDateTime();
    EXPECT_GT(agendado, criada);
    EXPECT_FALSE(valor("SELECT DATAUSER1 FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).isNull());
    EXPECT_EQ(valor("SELECT TIPO FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toString(), "P");
    // USER2 is filled by the booking itself, since booking an existing slot is an edit and not an
    // insert.
    EXPECT_EQ(valor("SELECT USER2 FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toInt(), usuario);

    // Changing the booked appointment keeps its booking time.
    ASSERT_TRUE(m().locate("NUMERO", vaga));
    m().edit();
    m().field("OBSERVACAO").setValue(QStringLiteral("retorno"));
    m().post();
    // The stamp must be exactly the one read after the booking: the row already had its patient,
    // so this post is an ordinary change and leaves CADASTRADOEM alone.
    EXPECT_EQ(valor("SELECT CADASTRADOEM FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toDateTime(), agendado);
    EXPECT_FALSE(valor("SELECT DATAUSER2 FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).isNull());
}

TEST_F(Marcacao, anEditWithTheBeforeEditDetachedKeepsTheBookingTime)
{
    // The book detaches the before-edit rule around its own edits (registering the
    // attendance of a booking just made): the booking moment is not taken again.
    const qint64 vaga = marcacao({{"CADASTRADOEM", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", vaga));
    m().edit();
    m().field("CODIGOPAC").setValue(pac);
    m().post();
    const QDateTime agendado = valor("SELECT CADASTRADOEM FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toDateTime();

    ASSERT_TRUE(m().locate("NUMERO", vaga));
    // The handler is copied before it is cleared and put back after the post, so that later edits
    // are checked again.
    const db::DataSet::Event antes = m().beforeEdit;
    m().beforeEdit = nullptr;
    // The first edit started from an open slot, and no before-edit rule runs now to say that this
    // one does not. The post must still not take the row for a new booking, or CADASTRADOEM would
    // move a second time.
    m().edit();
    m().field("STATUS").setValue(2);
    m().post();
    m().beforeEdit = antes;
    EXPECT_EQ(valor("SELECT CADASTRADOEM FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toDateTime(), agendado);
    EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", vaga}}).toInt(), 2);
}

TEST_F(Marcacao, anEditWithoutProcedureGetsThePlansDefault)
{
    // The three rows cover three sources of the default. Plan 2 names its own code 10101039, plan
    // 3 with TABCBHPM 1 gets 10101012, and plan 1 falls back to 00010014. The first two procedures
    // are created here because a code outside the catalogue is refused.
    convenio(2, {{"PADRAOCONSULTA", "10101039"}});
    convenio(3, {{"TABCBHPM", 1}});
    procedimento("10101039", 1);
    procedimento("10101012", 1);
    const qint64 a = marcacao({{"CONVENIO", 2}});
    const qint64 b = marcacao({{"CONVENIO", 3}, {"HORA", QTime(9, 0)}});
    const qint64 c = marcacao({{"CONVENIO", 1}, {"HORA", QTime(10, 0)}});
    abreAgenda(medico);
    for (auto [numero, codigo] : {std::pair{a, "10101039"}, std::pair{b, "10101012"}, std::pair{c, "00010014"}}) {
        ASSERT_TRUE(m().locate("NUMERO", numero));
        m().edit();
        // The code is there straight after edit, before any field is touched. The cancel drops it
        // again, so the loop stores nothing.
        EXPECT_EQ(m().field("CODIGOAMB").asString(), QString::fromLatin1(codigo));
        m().cancel();
    }
}

TEST_F(Marcacao, aCancelledPasswordPromptLeavesTheRowUnchanged)
{
    linha("EMPRESAS", {{"CODIGO", 1}, {"LOGINDINAMICO", "S"}});
    // Closing and opening again lets the dataset read the company row just added, which turns the
    // password prompt on.
    Dados->Empresas->close();
    Dados->Empresas->open();
    int perguntas = 0;
    // The prompt is replaced by a function that counts its calls and answers no, as a user who
    // cancels. The count proves that the edit asked exactly once.
    ConfirmaUsuarioAgenda() = [&perguntas] {
        ++perguntas;
        return false;
    };
    const qint64 n = marcacao({{"OBSERVACAO", "antes"}});
    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", n));
    EXPECT_THROW(m().edit(), db::Abort);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(m().state(), db::State::Browse);
    EXPECT_EQ(m().field("OBSERVACAO").asString(), "antes");
    // USER2 is still null, so the user stamp is not written ahead of the answer.
    EXPECT_TRUE(m().field("USER2").isNull());
}

// One plan situation and its outcome. For accepted cases tipo is not used, because the test
// returns before it expects a dialog.
struct Plano {
    const char* liberado;
    ui::MessageKind tipo;
    const char* texto;   // empty: accepted
};

// Each parameter gets a fresh fixture, so plan 4 is created anew with the letter under test and no
// case sees the row of another.
class SituacaoDoPlano : public Marcacao, public ::testing::WithParamInterface<Plano> {};

TEST_P(SituacaoDoPlano, decidesTheBooking)
{
    convenio(4, {{"LIBERADO", GetParam().liberado}});
    m().append();
    // The first character is tested: a zero there means an empty text, hence an accepted plan.
    if (*GetParam().texto == 0) {
        m().field("CONVENIO").setValue(4);
        EXPECT_EQ(m().field("A_NOME").asString(), "PLANO 4");
        return;
    }
    dialogs.expect(GetParam().tipo, QString::fromUtf8(GetParam().texto));
    EXPECT_THROW(m().field("CONVENIO").setValue(4), db::Abort);
    // The refused number does not stay in the field, which is null as it was after the append.
    EXPECT_TRUE(m().field("CONVENIO").isNull());
    // The name was taken at the first step, before the situation refused the plan.
    EXPECT_EQ(m().field("A_NOME").asString(), "PLANO 4");
}

// B and C refuse with texts of their own, both shown as information and not as errors. Surgery
// bookings accept the same two letters.
INSTANTIATE_TEST_SUITE_P(
    Liberado, SituacaoDoPlano,
    ::testing::Values(Plano{"N", ui::Information, ""}, Plano{"", ui::Information, ""},
                      Plano{"B", ui::Information,
                            "O atendimento pelo convênio selecionado está suspenso provisoriamente.\r"
                            "Favor ir na ficha de paciente e modificar o convênio"},
                      Plano{"C", ui::Information,
                            "A Instituição não tem mais nenhum vinculo com o convênio selecionado\r"
                            "Favor ir na ficha de paciente e modificar o convênio"}));

TEST_F(Marcacao, unknownPlanAndTheProfessionalsRestriction)
{
    m().append();
    dialogs.expect(ui::Error, QStringLiteral("Convênio não Cadastrado"));
    EXPECT_THROW(m().field("CONVENIO").setValue(99), db::Abort);

    // The professional may not attend plan 1 in outpatient care (type 1).
    linha("MEDICOREST", {{"A_MEDICOS", medico}, {"CONVENIO", 1}, {"TIPO", 1}});
    atendimento(pac, 1, QDate(2026, 12, 10));
    dialogs.expect(ui::Error, QStringLiteral("Profissional nº 5 não pode realizar esse tipo de atendimento nesse Convênio"));
    // This refusal differs from that of a suspended plan: there the plan's name stays in A_NOME,
    // here it is emptied.
    EXPECT_THROW(m().field("CONVENIO").setValue(1), db::Abort);
    EXPECT_TRUE(m().field("A_NOME").asString().isEmpty());   // the restriction empties the name
    // Another type of attendance is allowed.
    db::exec(db(), QStringLiteral("UPDATE MEDICOREST SET TIPO = 3"), {}, Dados->conexoes().TransFatura);
    m().field("CONVENIO").setValue(1);
    EXPECT_EQ(m().field("A_NOME").asString(), "PLANO 1");
}

TEST_F(Marcacao, patientChecks)
{
    m().append();
    dialogs.expect(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    EXPECT_THROW(m().field("CODIGOPAC").setValue(12345), db::Abort);

    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET OBSERVACAO = 'Alergia a dipirona' WHERE CODIGOPAC = :P"),
             {{"P", pac}}, Dados->conexoes().TransFatura);
    // The patient's note is shown but stops nothing: the assignment goes on and brings the name
    // and plan 1 into the appointment.
    dialogs.expect(ui::Information, QStringLiteral("Observação Importante!\rAlergia a dipirona"));
    m().field("CODIGOPAC").setValue(pac);
    EXPECT_EQ(m().field("PACIENTE").asString(), "CARLOS LIMA");
    EXPECT_EQ(m().field("CONVENIO").asInteger(), 1);

    // A refused plan of the patient leaves name and phone as they were.
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET LIBERADO = 'B'"), {}, Dados->conexoes().TransFatura);
    const qint64 outro = paciente(QStringLiteral("OUTRO"), QStringLiteral("M"), QDate(2000, 1, 1));
    dialogs.expect(ui::Information, QStringLiteral("O atendimento pelo convênio selecionado está suspenso provisoriamente.\r"
                                                   "Favor ir na ficha de paciente e modificar o convênio"));
    EXPECT_THROW(m().field("CODIGOPAC").setValue(outro), db::Abort);
    // The code goes back to the first patient along with the rest. Otherwise the row would join
    // the number of one patient with the name and phone of another.
    EXPECT_EQ(m().field("CODIGOPAC").asLargeInt(), pac);
    EXPECT_EQ(m().field("PACIENTE").asString(), "CARLOS LIMA");
}

TEST_F(Marcacao, freeCodesAndTheAgeBandOfTheProcedure)
{
    m().append();
    m().field("CODIGOPAC").setValue(pac);   // 12 until 01/06/2027
    m().field("DATA").setValue(QDate(2027, 5, 31));
    // The name of the default procedure stays in A_NOME1, which shows that these codes are taken
    // without a lookup. All four are free here, while surgery bookings look up 17120000.
    for (const char* livre : {"17120000", "17120012", "17120020", "17120039"}) {
        m().field("CODIGOAMB").setValue(QString::fromLatin1(livre));
        EXPECT_EQ(m().field("A_NOME1").asString(), "PROCEDIMENTO 00010014");
    }
    procedimento("10101063", 5, {{"A_MINIMO", 0}, {"A_MAXIMO", 12}});
    m().field("CODIGOAMB").setValue(QStringLiteral("10101063"));
    // Changing the date alone raises nothing. The age is checked when the code is set, so the same
    // code, accepted at 12 on 31/05/2027, is set again and refused at 13 on 01/06/2027. The upper
    // bound 12 itself is still allowed.
    m().field("DATA").setValue(QDate(2027, 6, 1));
    dialogs.expect(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                             "Procedimento indicado apenas p/ idade >= 0 e <= 12\r"
                                             "A Idade do Paciente na data do Atendimento é de 13"));
    EXPECT_THROW(m().field("CODIGOAMB").setValue(QStringLiteral("10101063")), db::Abort);

    dialogs.expect(ui::Error, QStringLiteral("Procedimento não Cadastrado!"));
    EXPECT_THROW(m().field("CODIGOAMB").setValue(QStringLiteral("99999999")), db::Abort);
}

TEST_F(Marcacao, deletes)
{
    const qint64 concluida = marcacao({{"STATUS", 4}});
    const qint64 outra = marcacao({{"HORA", QTime(9, 0)}});
    // The master user is entered first to show that even he cannot delete a concluded appointment,
    // the one with STATUS 4.
    entra(1, QStringLiteral("MESTRE"));
    abreAgenda(medico);

    ASSERT_TRUE(m().locate("NUMERO", concluida));
    dialogs.expect(ui::Warning, QStringLiteral("Atenção\rNão é possivel modificar agendamento\ro mesmo encontra-se "
                                               "Concluido!. Necessitando realmente alterar,\rsolicite ao médico abra "
                                               "novamente o atendimento do pacinte"));
    EXPECT_THROW(m().remove(), db::Abort);

    // The master user without the delete right deletes without the question.
    ASSERT_TRUE(m().locate("NUMERO", outra));
    m().remove();
    EXPECT_EQ(contaLinhas("MARCACAO", "NUMERO = :N", {{"N", outra}}), 0);

    // Another user needs the right, and then answers the question.
    entra(8, QStringLiteral("JOAO"));
    const qint64 terceira = marcacao({{"HORA", QTime(10, 0)}});
    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", terceira));
    dialogs.expect(ui::Error, QStringLiteral("Você não tem Acesso a Excluir Horário"));
    EXPECT_THROW(m().remove(), db::Abort);

    direitos(8, QStringLiteral("S"), QStringLiteral("S"));
    // No new locate is needed: a refused or declined remove leaves the list on the same
    // appointment, and the next try works on that row.
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::No);
    EXPECT_THROW(m().remove(), db::Abort);
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    m().remove();
    EXPECT_EQ(contaLinhas("MARCACAO", "NUMERO = :N", {{"N", terceira}}), 0);
}

TEST_F(Marcacao, aLockedAppointmentIsNotChanged)
{
    // The row is created with the lock mark already in ESTADO, so the very first edit has to be
    // refused.
    const qint64 n = marcacao({{"ESTADO", QStringLiteral("\u00CF")}});
    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", n));
    dialogs.expect(ui::Warning, QStringLiteral("Atenção\rNão é possivel modificar agendamento\rpois o mesmo se encontra travado!"));
    EXPECT_THROW(m().edit(), db::Abort);
}

TEST_F(Marcacao, arrivalCodeAndMissingTime)
{
    m().append();
    m().field("DATA").setValue(QDate(2026, 12, 20));
    dialogs.expect(ui::Error, QStringLiteral("Favor preencher o horário do Atendimento"));
    EXPECT_THROW(m().post(), db::Abort);

    // The refused post leaves the row in Insert, so the missing time can be filled in and the same
    // row posted without another append.
    m().field("HORA").setValue(QTime(9, 0));
    // Arrival at 08:40 for a 09:00 appointment gives J. The later change to 09:10 gives K, so the
    // code is worked out again at each post.
    m().field("HORA1").setValue(QDateTime(QDate(1899, 12, 30), QTime(8, 40)));
    m().post();
    EXPECT_EQ(m().field("TIPO").asString(), "J");

    m().edit();
    m().field("HORA1").setValue(QDateTime(QDate(1899, 12, 30), QTime(9, 10)));
    m().post();
    EXPECT_EQ(m().field("TIPO").asString(), "K");
}

TEST_F(Marcacao, withAtendMedicoSpdAnAppointmentWithoutTimePosts)
{
    // With this parameter at S the check for a missing time is off. The same post without HORA is
    // refused in the test above.
    parametro(QStringLiteral("AtendMedicoSpd"), QStringLiteral("S"));
    m().append();
    m().post();
    EXPECT_EQ(contaLinhas("MARCACAO"), 1);
}

}  // namespace
