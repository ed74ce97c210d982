// Registering the attendance from an appointment: the attendance already made from it, a
// new header with its items written with the appointment as one unit, and the refusals.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/xEncaminhamento.h"
#include "reception/xEscolhaPrioridade.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/agenda/xRegMarcacao.h"
#include "registry/xConsultaListaPac.h"

namespace regmarcacaoregistrotest {
namespace {

constexpr int kMedico = 12;
constexpr int kNumero = 1;
// The appointments are on the current day, so the book treats them as today's and not as past
// ones.
const QDate kDia = QDate::currentDate();
// Asked when no attendance is linked to the appointment. The scripted Yes or No to it decides
// whether one is created.
const QString kNovo = QStringLiteral("Nenhum atendimento encontrado para essa marcação\rDeseja registrar um atendimento novo?");

// Each test works on appointment 1, which has a patient, a main code, two procedures and an open
// guide request. The shared datasets and the forms outlive a test, so TearDown has to undo both.
class RegMarcacaoRegistro : public dadostest::ProgramaTest {
protected:
    RegMarcacaoRegistro() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}, {"MATRICULA", "1234"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", kNumero}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", QTime(8, 0)}, {"STATUS", 1}, {"CODIGO", kUsuario},
                                              {"CODIGOPAC", 60}, {"PACIENTE", "ANA"}, {"CONVENIO", 1},
                                              {"CODIGOAMB", "10101012"}, {"UNIDADENEGOCIO", 3}});
        // A free slot: no patient, no convênio and no code.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", QTime(8, 30)}, {"STATUS", 1}, {"CODIGO", kUsuario}});
        // One procedure of ten characters, group and code, and one of eight, code alone, so that
        // both forms pass through registration.
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAOPROC", 1}, {"ID_MARCACAO", kNumero}, {"ID_SERVICO", 1},
                                                   {"PROCEDIEMNTO", "0302050027"}});
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAOPROC", 2}, {"ID_MARCACAO", kNumero}, {"ID_SERVICO", 2},
                                                   {"PROCEDIEMNTO", "40301630"}});
        // The password S123 must end up as the AUTORIZA of the attendance, and the request's
        // STATUS must go from 1 to 5 once it is used.
        support::insertRow(db(), "SOLICITAGUIA2", {{"MARCACAO", kNumero}, {"STATUS", 1}, {"SENHA", "S123"},
                                                   {"DATA", QDateTime(kDia, QTime(0, 0))}});
    }
    // Stand-ins for the shared rules: the header's defaults, the items' link to it, and
    // the commit and reread after each post.
    void ligaRegras() override
    {
        // The handler reads especialidade at each insert and not when it is installed, so a test
        // can clear it after the setup and still affect the next header.
        Dados->CPS1->afterInsert = [this](db::DataSet& c) {
            c.field("CODIGO").setValue(kUsuario);
            c.field("A_CODIGO1").setValue(kUsuario);
            c.field("A_DATAFAT").setValue(QDateTime(kDia, QTime(0, 0)));
            c.field("ESPECIALIDADE").setValue(especialidade);
        };
        Dados->CPS2->afterInsert = [](db::DataSet& i) {
            // An item takes its header's key and doctor from the current CPS1 row, so that row
            // must already have its key when the item is inserted.
            i.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value());
            i.field("A_MEDICOS").setValue(Dados->CPS1->field("MEDRESP").value());
            i.field("A_CODMOE").setValue(1);
            i.field("DATA").setValue(QDateTime::currentDateTime());
            i.field("HORA").setValue(QDateTime::currentDateTime());
        };
        for (db::DataSet* d : {Dados->CPS1, Dados->CPS2, Dados->Marcacao})
            d->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    }
    void TearDown() override
    {
        // Pending edits are cancelled while the forms still exist. The forms are destroyed next,
        // and only then the area that held them.
        regmarcacaotestesCancela();
        TRegMarcacao::Destroi();
        TEscolhaPrioridade::Destroi();
        TFormEncaminhamento::Destroi();
        RegistroAtendimento::Destroi();
        delete area;
        // These three are shared by the whole program. A pending step or a hook left by one test
        // would otherwise run in the next.
        StatusInclusao().clear();
        gravacao::DescartaPassoPendente();
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // Items before the header they belong to, and the appointment last. Null and closed datasets
    // are skipped because a test may fail before they are opened.
    static void regmarcacaotestesCancela()
    {
        for (db::DataSet* d : {Dados->CPS2, Dados->CPS1, Dados->Marcacao})
            if (d && d->active() && d->state() != db::State::Browse)
                d->cancel();
    }
    // Opens the book as a user does, with a doctor and a day, and leaves Marcacao on the given
    // appointment, which is the row the registration works from.
    TRegMarcacao& abreEm(int numero)
    {
        TRegMarcacao& f = TRegMarcacao::Abre(*area);
        f.w_Codigo->setText(QString::number(kMedico));
        // Setting the text from code moves no focus, so the exit handler that reads the doctor has
        // to be called by hand.
        f.w_CodigoExit();
        ui::testing::clicaNoDia(*f.w_Data, kDia);
        ui::testing::clicaNoDia(*f.w_Data, f.w_Data->selectedDate());
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return f;
    }
    // Reads the stored row of appointment 1 and not the open dataset, so a change not yet written
    // doesn't count.
    QVariant marcacao(const char* coluna) { return coluna_("MARCACAO", coluna, "NUMERO", kNumero); }
    QVariant coluna_(const char* t, const char* c, const char* k, const QVariant& v)
    {
        return coluna(QString::fromLatin1(t), QString::fromLatin1(c), QString::fromLatin1(k), v);
    }
    // Counts by the link to the appointment. An attendance of the same patient and day that isn't
    // linked stays out of the count.
    int feitos() { return support::countRows(db(), "CPS1", QStringLiteral("MARCACAO = %1").arg(kNumero)); }

    QString especialidade = QStringLiteral("01");
    // Deleted in TearDown, after the forms that were opened in it.
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

// No box is scripted: a slot without a patient must neither ask anything nor open the attendance
// window.
TEST_F(RegMarcacaoRegistro, aFreeSlotDoesNothing)
{
    TRegMarcacao& f = abreEm(2);
    f.RegistraroAtendimento1->trigger();
    EXPECT_EQ(RegistroAtendimento::Aberto(), nullptr);
}

// An attendance with CODIGOPLA 3 is linked to the appointment but must not count as its own, so
// the question still comes. Once a second one without that value exists, the same click goes
// straight to it.
TEST_F(RegMarcacaoRegistro, theAttendanceAlreadyMadeIsReopenedAndAnInpatientOneIgnored)
{
    const int internado = insereAtendimento(60, kMedico, kDia, {{"MARCACAO", kNumero}, {"CODIGOPLA", 3}});
    TRegMarcacao& f = abreEm(kNumero);
    // Answering No creates nothing, but the attendance window still opens, as the check below
    // expects.
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::No);
    f.w_CPS->click();
    dialogs.verify();
    ASSERT_NE(RegistroAtendimento::Aberto(), nullptr);
    const int feito = insereAtendimento(60, kMedico, kDia, {{"MARCACAO", kNumero}});
    ASSERT_NE(feito, internado);
    f.w_CPS->click();   // no question
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), feito);
    // Reopening is not registering: the appointment keeps its state.
    EXPECT_EQ(marcacao("STATUS").toInt(), 1);
}

// The main path: everything the appointment holds ends up in the new header, its items, the guide
// request and the appointment itself.
TEST_F(RegMarcacaoRegistro, aNewAttendanceWithItsItemsAndTheAppointmentReady)
{
    // Another attendance of the patient, day and code: the new one is the one shown.
    const int outro = insereAtendimento(60, kMedico, kDia, {{"PRINCIPAL", "10101012"}});
    TRegMarcacao& f = abreEm(kNumero);
    // With this box ticked, the timer checked at the end must be running once the registration is
    // over.
    ui::testing::marcaCaixa(*f.Automatico, true);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistraroAtendimento1->trigger();
    dialogs.verify();
    ASSERT_EQ(feitos(), 1);
    // The key is looked up through the link to the appointment, because patient, day and code
    // would fit both attendances.
    const int novo = db::scalar(db(), QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE MARCACAO = %1").arg(kNumero)).toInt();
    EXPECT_NE(novo, outro);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), novo);
    // 1 is the ordinary case; the urgency test below expects 2 in the same column.
    EXPECT_EQ(coluna_("CPS1", "CODIGOPLA", "CODIGOCPS", novo).toInt(), 1);
    EXPECT_EQ(coluna_("CPS1", "TIPODOENCA", "CODIGOCPS", novo).toString(), "A");
    EXPECT_EQ(coluna_("CPS1", "MEDRESP", "CODIGOCPS", novo).toInt(), kMedico);
    EXPECT_EQ(coluna_("CPS1", "PRINCIPAL", "CODIGOCPS", novo).toString(), "10101012");
    EXPECT_EQ(coluna_("CPS1", "AUTORIZA", "CODIGOCPS", novo).toString(), "S123");
    // The patient's card, which the plan's guides print.
    EXPECT_EQ(coluna_("CPS1", "MATRICULA", "CODIGOCPS", novo).toString(), "1234");
    // INDICE gives the order of insertion: first the appointment's own code, then its procedures.
    // "0302050027" is split into "03" and "02050027", while the two codes of eight characters get
    // an empty group. All three take unit 3 from the appointment.
    db::Statement q(db());
    q.setSql(QStringLiteral("SELECT GRUPOSUS, CODIGOAMB, UNIDADENEGOCIO FROM CPS2 WHERE CODIGOCPS2 = %1 ORDER BY INDICE").arg(novo));
    q.execute();
    QStringList itens;
    while (q.next())
        itens << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    EXPECT_EQ(itens, QStringList({"|10101012|3", "03|02050027|3", "|40301630|3"}));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT STATUS FROM SOLICITAGUIA2 WHERE MARCACAO = %1").arg(kNumero)).toInt(), 5);
    EXPECT_EQ(marcacao("STATUS").toInt(), 2);
    EXPECT_FALSE(marcacao("HORA3").isNull());
    EXPECT_FALSE(marcacao("HORAFATURA").isNull());
    EXPECT_TRUE(f.AtualizaTempo->isActive());
}

// A card typed on the booking is the attendance's, over the patient's.
TEST_F(RegMarcacaoRegistro, theCardTypedOnTheBookingIsTheAttendances)
{
    db::exec(db(), QStringLiteral("UPDATE MARCACAO SET MATRICULA = '5678' WHERE NUMERO = %1").arg(kNumero));
    // Committed before the book is opened, so that the book reads the changed row.
    db().defaultTransaction().commit();
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistraroAtendimento1->trigger();
    dialogs.verify();
    ASSERT_EQ(feitos(), 1);
    // The patient's own card is 1234, so 5678 can only have come from the appointment.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT MATRICULA FROM CPS1 WHERE MARCACAO = %1").arg(kNumero)).toString(), "5678");
}

// Three departures from the main path at once: the word in the remark makes CODIGOPLA 2, an
// appointment already in state 4 isn't put back to 2, and with the setting at "S" HORAFATURA stays
// empty.
TEST_F(RegMarcacaoRegistro, urgencyAttendedStateAndTheBillingTimeSetting)
{
    db::exec(db(), QStringLiteral("UPDATE MARCACAO SET OBSERVACAO = 'Urgência', STATUS = 4 WHERE NUMERO = %1").arg(kNumero));
    db().defaultTransaction().commitRetaining();
    parametro("CPSMarcacaoProntoAtender", "S");
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistraroAtendimento1->trigger();
    ASSERT_EQ(feitos(), 1);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE MARCACAO = %1").arg(kNumero)).toInt(), 2);
    EXPECT_EQ(marcacao("STATUS").toInt(), 4);
    EXPECT_TRUE(marcacao("HORAFATURA").isNull());
}

// Makes the database refuse the last of the three items, when the header and the first two have
// already been inserted. All of it must be undone, along with the changes to the appointment and
// the guide request.
TEST_F(RegMarcacaoRegistro, aFailureAfterTheHeaderLeavesNothingWritten)
{
    db::exec(db(), "CREATE EXCEPTION TESTE_CPS2_FALHA 'item recusado'");
    // The exception is committed first because the trigger below refers to it by name.
    db().defaultTransaction().commitRetaining();
    db::exec(db(), "CREATE TRIGGER TESTE_CPS2_BI FOR CPS2 ACTIVE BEFORE INSERT AS BEGIN "
                   "IF (NEW.CODIGOAMB = '40301630') THEN EXCEPTION TESTE_CPS2_FALHA; END");
    db().defaultTransaction().commitRetaining();
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    // The handler is called directly and not through the action, so the exception reaches the
    // macro without having to cross Qt's signal delivery.
    EXPECT_ANY_THROW(f.RegistraroAtendimento1Click());
    EXPECT_EQ(feitos(), 0);
    // No attendance is seeded in this test, so the table must be completely empty again.
    EXPECT_EQ(support::countRows(db(), "CPS2"), 0);
    EXPECT_EQ(marcacao("STATUS").toInt(), 1);
    EXPECT_TRUE(marcacao("HORA3").isNull());
    // The request is still at 1, so the same appointment can be registered again with the same
    // password.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT STATUS FROM SOLICITAGUIA2 WHERE MARCACAO = %1").arg(kNumero)).toInt(), 1);
}

// With the setting at "S" the header is written, as the count shows, and the dataset then goes
// back into Edit for the user to complete it.
TEST_F(RegMarcacaoRegistro, theSavedHeaderLeftInEditWhereTheInstallationAsks)
{
    parametro("NaoSalvarRegAtendDireto", "S");
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistraroAtendimento1->trigger();
    ASSERT_EQ(feitos(), 1);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_EQ(Dados->CPS1->field("MARCACAO").asInteger(), kNumero);
}

// Without a specialty the header can't be saved at once. It stays in Insert with its link to the
// appointment, and the changes to the appointment wait as a pending step.
TEST_F(RegMarcacaoRegistro, withoutSpecialtyTheHeaderWaitsAndTheAppointmentStays)
{
    // Cleared before the book is opened; the insert handler reads it when the header is created.
    especialidade.clear();
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistraroAtendimento1->trigger();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
    EXPECT_EQ(Dados->CPS1->field("MARCACAO").asInteger(), kNumero);
    EXPECT_EQ(feitos(), 0);
    // The appointment must not look attended while its header may still be given up.
    EXPECT_EQ(marcacao("STATUS").toInt(), 1);
    EXPECT_TRUE(marcacao("HORA3").isNull());
    // The record's save of that header runs the appointment's step in its unit of work.
    ASSERT_TRUE(gravacao::TemPassoPendente());
    // Stands in for the record's save. No attendance with the number 777 is created here; only the
    // effect on the appointment and its guide request is checked.
    gravacao::ExecutaPassoPendente(QVariant(777));
    EXPECT_EQ(marcacao("STATUS").toInt(), 2);
    EXPECT_FALSE(marcacao("HORA3").isNull());
    EXPECT_FALSE(marcacao("HORAFATURA").isNull());
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT STATUS FROM SOLICITAGUIA2 WHERE MARCACAO = %1").arg(kNumero)).toInt(), 5);
}

// The patient's card, 1234, has four digits where the convênio asks for six. The warning comes
// after the question has been answered Yes, and nothing is written.
TEST_F(RegMarcacaoRegistro, aMembershipOfTheWrongLength)
{
    convenio({{"PC_MATRICULA", "1"}, {"TAMANHOMAT", 6}});
    TRegMarcacao& f = abreEm(kNumero);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("A T E N Ç Ã O\rTamanho da Matricula deve\rser igual a 6 digitos.\r\r"
                                               "Esta parametro esta definido no Cadastro de Convênios,\r"
                                               "aba Atendimento, Campo Tamanho da matricula.\r\r"
                                               "* * * Favor Atualizar a Ficha do paciente * * *"));
    f.RegistraroAtendimento1->trigger();
    dialogs.verify();
    EXPECT_EQ(feitos(), 0);
}

// The appointment is reached by its number while the book shows another day, so the search has to
// find it outside the list on screen.
TEST_F(RegMarcacaoRegistro, foundByNumberInBusinessUnitModeRegistersWithATemporaryIdentity)
{
    parametro("ProducaoPorUnidade", "S");
    TRegMarcacao& f = TRegMarcacao::Abre(*area);
    f.w_Codigo->setText(QString::number(kMedico));
    f.w_CodigoExit();
    // One day later than the appointment, so it isn't among the rows shown.
    ui::testing::clicaNoDia(*f.w_Data, kDia.addDays(1));
    ui::testing::clicaNoDia(*f.w_Data, f.w_Data->selectedDate());
    dialogs.expectInput(QStringLiteral("Número"), QString::number(kNumero));
    // The fields that are empty in the seeded patient stay empty in the text. The procedures come
    // in the order main code, then the booked ones in full, with nothing after the dash because no
    // services are seeded.
    dialogs.expect(ui::Confirmation, QStringLiteral("Gostaria de Registrar o Atendimento?\rPaciente: ANA\rNasc.: \rCNS: 1234\r"
                                                    "Mãe: \rProcedimento(s): \r10101012 - \r0302050027 - \r40301630 - "),
                   ui::Button::Yes);
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.BuscarMarcaoporCdigo1->trigger();
    dialogs.verify();
    EXPECT_EQ(feitos(), 1);
    // The seeded patient has no identity. Whatever stands in for it during the registration must
    // not be left in the patient's row.
    EXPECT_TRUE(coluna_("PACIENTE", "IDENTIDADE", "CODIGOPAC", 60).isNull());
}

// The outside notification against a loopback HTTPS server.
class RegMarcacaoIntegracao : public RegMarcacaoRegistro {
protected:
    // The base setup comes first, since the parameter and the update need the database ready. The
    // certificate made for the test is added to the accepted authorities, or the HTTPS call to the
    // local server would fail.
    void SetUp() override
    {
        RegMarcacaoRegistro::SetUp();
        net::setExtraCaFile(certificado.certPath());
        parametro("IntegracaoMarcacao", "S");
        // The "&" in the name and the space in the identity would break or alter a query that
        // wasn't encoded.
        db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'ANA & FILHA', IDENTIDADE = '123 4', A_CPF = '12345678901', "
                       "NASC = '1980-05-04', SEXO = 'F', TELEFONE = '7133330000' WHERE CODIGOPAC = 60");
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        // The extra authority applies to the whole process, so it is cleared before the next test.
        net::setExtraCaFile({});
        RegMarcacaoRegistro::TearDown();
    }
    // The book on the appointment with the new attendance's question answered Yes.
    TRegMarcacao& prepara()
    {
        // Only the question is scripted; a test adds the boxes it expects after it, in the order
        // in which they come.
        TRegMarcacao& f = abreEm(kNumero);
        dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
        return f;
    }
    // Declared before the server, which takes its paths while it is being built. The status and
    // the list of requests come earlier too, as the server's callback uses both.
    nettest::TestCertificate certificado;
    // Read at each request, so a test can change the answer after the server has started.
    int status = 200;
    QList<QByteArray> pedidos;
    nettest::LoopbackHttpServer sistema{[this](const nettest::HttpExchange& e) {
                                            pedidos << e.target;
                                            return nettest::HttpReply{status, "text/html", "OK"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

// Fixes the whole query, order of names included. "ANA & FILHA" becomes ANA%20%26%20FILHA, 08:00
// becomes 08%3A00, the birth date is sent as day.month.year, and the empty mobile number keeps its
// name with no value.
TEST_F(RegMarcacaoIntegracao, theGoldenQueryEncodesEveryValue)
{
    // The address ends in "?", and the query is appended right after it.
    parametro("EnderecoIntegracaoMarcacao", sistema.url(QStringLiteral("/marcacao?")));
    prepara().RegistraroAtendimento1->trigger();
    dialogs.verify();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.front().toStdString(),
              QByteArray("/marcacao?NOME_PACIENTE=ANA%20%26%20FILHA&RG_PACIENTE=123%204&CPF_PACIENTE=12345678901"
                         "&TELEFONE_PACIENTE=7133330000&CELULAR_PACIENTE=&CODIGO_CONVENIO=1&CODIGO_EXAME=10101012"
                         "&HORA_EXAME=08%3A00&NASCIMENTO_PACIENTE=04.05.1980&SEXO_PACIENTE=F&DATA=")
                  .toStdString() + kDia.toString("dd.MM.yyyy").toStdString());
    EXPECT_EQ(feitos(), 1);
}

// The address is turned down for not being https. Two boxes follow, the reason and then the
// general failure, and the attendance is created all the same.
TEST_F(RegMarcacaoIntegracao, plainHttpIsRefusedAndAFailingAnswerReported)
{
    parametro("EnderecoIntegracaoMarcacao", QStringLiteral("http://127.0.0.1:9/marcacao?"));
    TRegMarcacao& f = prepara();
    dialogs.expect(ui::Error, QStringLiteral("O endereço de integração da marcação (EnderecoIntegracaoMarcacao) precisa usar https."));
    dialogs.expect(ui::Error, QStringLiteral("Ocorreu uma falha na integração da marcação."));
    f.RegistraroAtendimento1->trigger();
    dialogs.verify();
    EXPECT_EQ(feitos(), 1);
}

// An answer of 500 is reported with the general box alone, because the address itself was in
// order. It doesn't undo the attendance or the appointment's new state.
TEST_F(RegMarcacaoIntegracao, aServerErrorIsAFailureAndTheAttendanceIsMade)
{
    status = 500;
    parametro("EnderecoIntegracaoMarcacao", sistema.url(QStringLiteral("/marcacao?")));
    TRegMarcacao& f = prepara();
    dialogs.expect(ui::Error, QStringLiteral("Ocorreu uma falha na integração da marcação."));
    f.RegistraroAtendimento1->trigger();
    dialogs.verify();
    // The failed call is not repeated.
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(feitos(), 1);
    EXPECT_EQ(marcacao("STATUS").toInt(), 2);
}

// Only a text of exactly ten characters is split, into two and eight. Eight and eleven characters
// both stay whole with an empty group, so neither a shorter nor a longer text loses its first two
// digits.
TEST(RegMarcacaoItemDoProcedimento, tenCharactersAreTheGroupAndTheCode)
{
    const struct {
        const char* texto;
        const char* grupo;
        const char* codigo;
    } casos[] = {{"0302050027", "03", "02050027"}, {"40301630", "", "40301630"}, {"03020500271", "", "03020500271"}};
    for (const auto& c : casos) {
        const TRegMarcacao::ItemProcedimento i = TRegMarcacao::ItemDoProcedimento(QString::fromLatin1(c.texto));
        EXPECT_EQ(i.grupoSUS, c.grupo) << c.texto;
        EXPECT_EQ(i.codigo, c.codigo) << c.texto;
    }
}

}  // namespace
}  // namespace regmarcacaoregistrotest
