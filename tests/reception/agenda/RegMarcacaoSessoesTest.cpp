// The therapy sessions below the agenda: defaults, the patient from the attendance, the
// attendance's authorised sessions, the picker of the grid and the reload.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaosessoestest {
namespace {

using regmarcacaotestes::AbreODia;

constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);
const QString kEsgotadas = QStringLiteral("É necessário gerar outra CPS para esse atendimento de fisioterapia.");

class RegMarcacaoSessoes : public dadostest::ProgramaTest {
protected:
    RegMarcacaoSessoes() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        // The name ends in blanks, and the first test expects "ANA" in the session, so the copy
        // must be trimmed.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA  "}});
        // This patient is inactive and the next one has a note, one row for each of the messages
        // in thePatientChecks.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "BIA"}, {"ATIVO", "N"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 62}, {"A_NOME", "CAIO"}, {"OBSERVACAO", "ALERGICO"}});
    }
    void TearDown() override
    {
        // Some tests end with a session still being inserted, and it is cancelled before the form
        // goes. A closed dataset is not in Browse either, hence the check on active() first.
        if (form_ && form_->MarcaSessoes->active() && form_->MarcaSessoes->state() != db::State::Browse)
            form_->MarcaSessoes->cancel();
        form_.reset();
        ProgramaTest::TearDown();
    }
    TRegMarcacao& abre()
    {
        form_ = AbreODia(kMedico, kDia);
        // The day is set before opening because the query takes its parameter when it opens.
        form_->MarcaSessoes->param("DATA").setValue(kDia);
        form_->MarcaSessoes->open();
        return *form_;
    }
    void sessao(int cps, const char* status)
    {
        // Writes straight to the table, past the checks the form makes when a session is posted.
        // That is how a test reaches nine attended sessions without any dialog.
        support::insertRow(db(), "MARCASESSOES", {{"DATA", dia(kDia)}, {"HORAENTRADA", QDateTime(kDia, QTime(8, 0))},
                                                  {"CODIGOCPS", cps}, {"CODIGOPAC", 60}, {"STATUS", status},
                                                  {"DATASINC", QDateTime(kDia, QTime(7, 0))}});
    }
    int atendidas(int cps)
    {
        // Counts in the database and not in the form's dataset, so it also sees a session another
        // connection has committed.
        return db::scalar(db(), "SELECT COUNT(*) FROM MARCASESSOES WHERE CODIGOCPS = :C AND STATUS = 'Já Atendido'",
                          {{"C", cps}})
            .toInt();
    }
    // Valid only after abre(), which creates the form.
    db::DataSet& s() { return *form_->MarcaSessoes; }
    ui::testing::ScriptedModal modal;
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(RegMarcacaoSessoes, aNewSessionTakesItsDefaultsAndThePatientOfItsAttendance)
{
    const int cps = insereAtendimento(60, kMedico, kDia, {{"DIARIA", 10}});
    abre();
    s().append();
    EXPECT_EQ(s().field("DATA").asDateTime().date(), kDia);
    EXPECT_EQ(s().field("STATUS").asString(), "Marcado");
    EXPECT_FALSE(s().field("HORAENTRADA").isNull());
    EXPECT_FALSE(s().field("DATASINC").isNull());
    // Setting the attendance is enough: the patient's code and name below are filled in by the
    // form, not by the test.
    s().field("CODIGOCPS").setValue(cps);
    EXPECT_EQ(s().field("CODIGOPAC").asInteger(), 60);
    EXPECT_EQ(s().field("A_NOME").asString(), "ANA");
    s().post();
    // Posting goes back to Browse with the list reloaded, and the new row must be the current one.
    EXPECT_EQ(s().state(), db::State::Browse);
    EXPECT_EQ(s().recordCount(), 1);
    EXPECT_EQ(s().field("CODIGOCPS").asInteger(), cps);   // back on the posted row
    EXPECT_EQ(support::countRows(db(), "MARCASESSOES"), 1);
}

TEST_F(RegMarcacaoSessoes, thePatientChecks)
{
    abre();
    s().append();
    dialogs.expect(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    // A refused code ends in db::Abort after its message, so the assignment never completes. The
    // check further down that the field is null shows that neither 999 nor 61 stayed in it.
    EXPECT_THROW(s().field("CODIGOPAC").setValue(999), db::Abort);
    dialogs.expect(ui::Error, QStringLiteral("Paciente se encontra desativadoImpossivel Cadastrar"));
    EXPECT_THROW(s().field("CODIGOPAC").setValue(61), db::Abort);
    EXPECT_TRUE(s().field("CODIGOPAC").isNull());
    // A note on the patient only informs: the code is accepted and the name filled in.
    dialogs.expect(ui::Information, QStringLiteral("Observação Importante!\rALERGICO"));
    s().field("CODIGOPAC").setValue(62);
    EXPECT_EQ(s().field("A_NOME").asString(), "CAIO");
    s().field("CODIGOPAC").setValue(0);   // no check for 0
    dialogs.verify();
}

TEST_F(RegMarcacaoSessoes, theAuthorisedSessionsOfTheAttendance)
{
    const int cps = insereAtendimento(60, kMedico, kDia, {{"DIARIA", 10}});
    // With DIARIA 10, nine attended sessions leave room for exactly one more.
    for (int i = 0; i < 9; ++i)
        sessao(cps, "Já Atendido");
    abre();
    // The tenth is accepted.
    s().append();
    s().field("CODIGOCPS").setValue(cps);
    s().field("STATUS").setValue(QStringLiteral("Já Atendido"));
    s().post();
    EXPECT_EQ(atendidas(cps), 10);

    // Then no further session, but a note on an attended one still goes.
    s().append();
    // The new row keeps its default status "Marcado" and is refused all the same: ten attended
    // sessions have used up the ten authorised ones.
    s().field("CODIGOCPS").setValue(cps);
    dialogs.expect(ui::Error, kEsgotadas);
    EXPECT_THROW(s().post(), db::Abort);
    EXPECT_EQ(s().state(), db::State::Insert);   // kept for correction
    // The refused row is still in insert and has to be dropped before the dataset can move to the
    // first session.
    s().cancel();
    s().first();
    s().edit();
    // The edited session is one of the ten already counted, so saving it must not be treated as an
    // eleventh.
    s().field("OBSERVACAO").setValue(QStringLiteral("EVOLUINDO"));
    s().post();
    EXPECT_EQ(support::countRows(db(), "MARCASESSOES", "OBSERVACAO = 'EVOLUINDO'"), 1);

    // A session without an attendance is refused.
    s().append();
    dialogs.expect(ui::Error, kEsgotadas);
    EXPECT_THROW(s().post(), db::Abort);
    dialogs.verify();
    // Nine rows inserted directly and one posted make ten, so neither refused session reached the
    // table.
    EXPECT_EQ(support::countRows(db(), "MARCASESSOES"), 10);
}

TEST_F(RegMarcacaoSessoes, twoWorkstationsPostingTheTenthAtOnceStoreOne)
{
    const int cps = insereAtendimento(60, kMedico, kDia, {{"DIARIA", 10}});
    for (int i = 0; i < 9; ++i)
        sessao(cps, "Já Atendido");
    abre();
    // The other workstation posts its tenth: the attendance locked, the session not yet committed.
    std::unique_ptr<db::Database> outra = secondConnection();
    db::Statement trava(*outra);
    // WITH LOCK holds the attendance row until the transaction ends. The form has to obtain the
    // same row to post an attended session, which makes the two workstations take turns.
    trava.setSql("SELECT DIARIA FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK");
    trava.param("C").setValue(cps);
    trava.execute();
    // The lock is taken as the row is fetched, so the statement must be advanced and not just
    // executed. Closing it afterwards does not release the lock, since the transaction stays open.
    ASSERT_TRUE(trava.next());
    trava.close();
    // Not yet committed, this tenth session is invisible to the form's connection, which could
    // still count only nine. The lock is what stops it from storing another.
    db::exec(*outra, "INSERT INTO MARCASESSOES (DATA, HORAENTRADA, CODIGOCPS, CODIGOPAC, STATUS, DATASINC) "
                     "VALUES (:D, :D, :C, 60, 'Já Atendido', :D)",
             {{"D", dia(kDia)}, {"C", cps}});

    // This one's tenth meets the lock and is not stored.
    s().append();
    s().field("CODIGOCPS").setValue(cps);
    s().field("STATUS").setValue(QStringLiteral("Já Atendido"));
    // The error comes from the lock and not from the count, so no message about used-up sessions
    // is queued and the type of exception is left open.
    EXPECT_ANY_THROW(s().post());
    s().cancel();
    // The commit releases the attendance and makes the other session visible, giving nine plus
    // one.
    outra->defaultTransaction().commit();
    EXPECT_EQ(atendidas(cps), 10);

    // Tried again, it counts the other's session and is refused.
    s().append();
    s().field("CODIGOCPS").setValue(cps);
    s().field("STATUS").setValue(QStringLiteral("Já Atendido"));
    // The second attempt gets the lock, counts ten of ten and is refused by the ordinary rule with
    // its message.
    dialogs.expect(ui::Error, kEsgotadas);
    EXPECT_THROW(s().post(), db::Abort);
    dialogs.verify();
    s().cancel();
    EXPECT_EQ(atendidas(cps), 10);
}

TEST_F(RegMarcacaoSessoes, theGridsPickerInTheAttendanceColumnOnly)
{
    const int cps = insereAtendimento(60, kMedico, kDia, {{"DIARIA", 5}});
    TRegMarcacao& f = abre();
    s().append();
    // No answer is scripted yet, so a picker opened from the patient column would show up in the
    // check below.
    f.DBFisioterapiaEditButtonClick("CODIGOPAC");
    EXPECT_TRUE(modal.shown().empty());
    // Plays the user: search for the name, stand on the patient, then on the attendance, and
    // confirm with a double click.
    modal.answer<TConsultaAPac>([&](TConsultaAPac& c) {
        c.w_Busca->setText("ANA");
        c.Pesquisa();
        EXPECT_TRUE(c.Query1->locate("CODIGOPAC", 60));
        EXPECT_TRUE(c.Consulta->locate("CODIGOCPS", cps));
        c.DBGrid2DblClick();
    });
    f.DBFisioterapiaEditButtonClick("CODIGOCPS");
    EXPECT_EQ(s().field("CODIGOCPS").asInteger(), cps);
    // The picker supplies the attendance, and the patient follows from it as when the code is
    // typed.
    EXPECT_EQ(s().field("CODIGOPAC").asInteger(), 60);
    // Closed without a choice: nothing changes.
    modal.answer<TConsultaAPac>([](TConsultaAPac& c) { c.reject(); });
    s().field("CODIGOCPS").clear();
    f.DBFisioterapiaEditButtonClick("A_NOME");
    EXPECT_TRUE(s().field("CODIGOCPS").isNull());
}

}  // namespace
}  // namespace regmarcacaosessoestest
