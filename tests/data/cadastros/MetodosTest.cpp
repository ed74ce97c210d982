// The shared methods of the main data module that every form calls.
#include "CadastrosFixture.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace cadastrostest {
namespace {

class Metodos : public CadastrosTest {};

// ------------------------------------------------------------------ ExecutaSQL

class ExecutaSQL : public Metodos {
protected:
    // A commit fails while the table FALHA_COMMIT has a row: the engine runs the
    // transaction's commit trigger, which refuses.
    void preparaFalhaNoCommit()
    {
        // Each statement is committed before the next, because the trigger refers to the table and
        // the exception by name. These commits pass since the table is still empty.
        for (const char* ddl : {"CREATE TABLE FALHA_COMMIT (X INTEGER)", "CREATE EXCEPTION E_FALHA_COMMIT 'commit recusado'",
                                "CREATE TRIGGER T_FALHA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                "IF (EXISTS (SELECT 1 FROM FALHA_COMMIT)) THEN EXCEPTION E_FALHA_COMMIT; END"}) {
            db::exec(db(), QString::fromLatin1(ddl));
            db().defaultTransaction().commitRetaining();
        }
    }
};

TEST_F(ExecutaSQL, runsWithBoundValuesAndCommits)
{
    const int codigo = paciente();
    // The apostrophe and the semicolon would break a statement built by joining text; as a bound
    // value they are stored as they are.
    Dados->ExecutaSQL("UPDATE PACIENTE SET A_NOME = :NOME WHERE CODIGOPAC = :C", {{"NOME", "O'BRIEN; DROP"}, {"C", codigo}});
    // Another workstation sees it: it was committed.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", codigo}}).toString(),
              "O'BRIEN; DROP");
}

// The pending update shares the transaction of the failing statement. If ExecutaSQL committed in
// spite of the error, the second connection would read PENDENTE instead of the default name from
// paciente().
TEST_F(ExecutaSQL, aFailingStatementRaisesAndCommitsNothing)
{
    const int codigo = paciente();
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'PENDENTE' WHERE CODIGOPAC = :C", {{"C", codigo}});
    EXPECT_THROW(Dados->ExecutaSQL("UPDATE TABELA_QUE_NAO_EXISTE SET X = 1"), db::EngineError);
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", codigo}}).toString(),
              "JOANA SILVA");
}

// The insert itself succeeds; it is the commit that fails, since the trigger then finds the new
// row. The rollback must also take the earlier PENDENTE update, which was waiting in the same
// transaction.
TEST_F(ExecutaSQL, aFailingCommitRaisesAndRollsTheWorkBack)
{
    preparaFalhaNoCommit();
    const int codigo = paciente();
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'PENDENTE' WHERE CODIGOPAC = :C", {{"C", codigo}});

    EXPECT_THROW(Dados->ExecutaSQL("INSERT INTO FALHA_COMMIT (X) VALUES (:X)", {{"X", 1}}), db::EngineError);

    // Nothing of it is left for a later commit to store as if it had worked.
    EXPECT_EQ(support::countRows(db(), "FALHA_COMMIT"), 0);
    EXPECT_EQ(coluna("PACIENTE", "A_NOME", "CODIGOPAC", codigo).toString(), "JOANA SILVA");
    // With FALHA_COMMIT empty again the trigger lets commits through, which shows the connection
    // is still usable after the failure.
    Dados->ExecutaSQL("UPDATE PACIENTE SET A_NOME = 'DEPOIS' WHERE CODIGOPAC = :C", {{"C", codigo}});
    EXPECT_EQ(coluna("PACIENTE", "A_NOME", "CODIGOPAC", codigo).toString(), "DEPOIS");
}

// The last argument chooses the database. Here produtodados reads back product 10 in stock 2,
// gives 0 for stock 3, which has no row, and rejects a column argument that is more than a name,
// because names cannot be bound as values.
TEST_F(ExecutaSQL, onTheStockDatabaseRunsThereAndCommitsItsTransaction)
{
    Dados->ExecutaSQL("INSERT INTO PRODSTOK (PRODUTO, STOK, SALDO) VALUES (:P, :S, :SALDO)",
                      {{"P", 10}, {"S", 2}, {"SALDO", 7.5}}, &stockDb());
    EXPECT_DOUBLE_EQ(Dados->produtodados(10, 2, "SALDO"), 7.5);
    EXPECT_DOUBLE_EQ(Dados->produtodados(10, 3, "SALDO"), 0.0);
    EXPECT_THROW(Dados->produtodados(10, 2, "SALDO FROM PRODSTOK --"), db::DataError);
}

// ------------------------------------------------------------------ ValorSQL

TEST_F(Metodos, valorSqlReadsTheFirstColumnOfTheFirstRowWithBoundValues)
{
    const int codigo = paciente({{"A_NOME", "O'BRIEN"}});
    EXPECT_EQ(Dados->ValorSQL("SELECT A_NOME, CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", codigo}}).toString(),
              "O'BRIEN");
    // No matching row gives a null variant rather than an error, so callers can tell a missing row
    // from a value.
    EXPECT_TRUE(Dados->ValorSQL("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", codigo + 1000}}).isNull());
    EXPECT_EQ(Dados->ValorSQL("SELECT COUNT(*) FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", codigo}}).toInt(), 1);
}

// ------------------------------------------------------------------ positioning

TEST_F(Metodos, fixaPacienteKeepsAnEditOfTheSamePatientAndMovesOtherwise)
{
    const int primeiro = paciente({{"A_NOME", "PRIMEIRO"}});
    const int segundo = paciente({{"A_NOME", "SEGUNDO"}});
    db::DataSet& p = *Dados->Paciente;
    Dados->FixaPaciente(QString::number(primeiro));
    p.edit();
    p.field("A_NOME").setValue(QStringLiteral("EDITANDO"));

    // Asking for the patient already being edited must not reload the row, or the typed name would
    // be lost.
    Dados->FixaPaciente(QString::number(primeiro));
    EXPECT_EQ(p.state(), db::State::Edit);
    EXPECT_EQ(p.field("A_NOME").asString(), "EDITANDO");
    p.cancel();

    Dados->FixaPaciente(QString::number(segundo));
    EXPECT_EQ(p.field("A_NOME").asString(), "SEGUNDO");
    // An empty code still leaves the dataset open, but on no patient, so callers may go on reading
    // it.
    Dados->FixaPaciente(QString());
    EXPECT_TRUE(p.active());
    EXPECT_TRUE(p.isEmpty());
}

class MudaEmpresa : public Metodos {
protected:
    // The second company is inserted after the base set-up has run, so Empresas is reopened to
    // pick it up.
    void SetUp() override
    {
        Metodos::SetUp();
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 3}, {"RAZAOSOCIAL", "FILIAL"}});
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
};

// Code 99 does not exist: the call raises nothing and ends on company 1, which was current before
// it.
TEST_F(MudaEmpresa, positionsOnTheCompany)
{
    Dados->MudaEmpresa(3);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 3);
    Dados->MudaEmpresa(1);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
    Dados->MudaEmpresa(99);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// The setting is stored per system and user, and beats the argument: 3 is asked for, 1 is fixed,
// and the dataset stands on 1.
TEST_F(MudaEmpresa, theUsersFixedCompanyWins)
{
    support::insertRow(db(), "USUARIOCONFIG", {{"SISTEMA", "VORSTAL"}, {"USUARIO", kUsuario}, {"PARAMETRO", "EmpresaFixa"},
                                                {"VALOR", "1"}});
    Dados->MudaEmpresa(3);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// A fixed company that cannot be read as a number is not ignored in favour of the requested one;
// it raises, so a bad setting is noticed.
TEST_F(MudaEmpresa, aFixedCompanyThatIsNoNumberIsAnError)
{
    support::insertRow(db(), "USUARIOCONFIG", {{"SISTEMA", "VORSTAL"}, {"USUARIO", kUsuario}, {"PARAMETRO", "EmpresaFixa"},
                                                {"VALOR", "matriz"}});
    EXPECT_THROW(Dados->MudaEmpresa(3), db::DataError);
}

// ------------------------------------------------------------------ lookups

TEST_F(Metodos, retornapesqcampoReadsOneValueByKey)
{
    // An unknown key and an empty key both give an empty string. The table name becomes part of
    // the SQL text, so anything beyond a plain name raises DataError.
    const int codigo = paciente({{"A_NOME", "CARLA"}});
    EXPECT_EQ(Dados->retornapesqcampo("PACIENTE", "A_NOME", "CODIGOPAC", QString::number(codigo)), "CARLA");
    EXPECT_EQ(Dados->retornapesqcampo("PACIENTE", "A_NOME", "CODIGOPAC", "999999"), "");
    EXPECT_EQ(Dados->retornapesqcampo("PACIENTE", "A_NOME", "CODIGOPAC", ""), "");
    EXPECT_THROW(Dados->retornapesqcampo("PACIENTE WHERE 1=1 --", "A_NOME", "CODIGOPAC", "1"), db::DataError);
}

// The first call has no dialog queued, since a patient that exists is confirmed without a message.
TEST_F(Metodos, tudoCertoPacienteReportsAMissingPatient)
{
    EXPECT_TRUE(Dados->TudoCertoPaciente(QString::number(paciente())));
    dialogs.expect(ui::Warning, "Paciente não Cadastrado!");
    EXPECT_FALSE(Dados->TudoCertoPaciente("424242"));
}

// An unknown professional gives an empty string, but an empty code is an error, unlike the empty
// key in retornapesqcampo.
TEST_F(Metodos, especialidadeOfAProfessional)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DR. X"}, {"ESPECIAL", "225"}});
    EXPECT_EQ(Dados->BuscaEspecialidade("40"), "225");
    EXPECT_EQ(Dados->BuscaEspecialidade("41"), "");
    EXPECT_THROW(Dados->BuscaEspecialidade(""), db::DataError);
}

// The date comes back as text with the day first: 4 March 2026 would be 04/03/2026.
TEST_F(Metodos, serverDate)
{
    EXPECT_EQ(Dados->Data(), QDate::currentDate().toString("dd/MM/yyyy"));
}

// Repeating a signature adds nothing: the first two calls leave one row, and page 2 adds the
// second.
TEST_F(Metodos, assinaProntuarioWritesOneRowPerRecordSignerAndPage)
{
    Dados->AssinaProntuario(500, "52998224725", 1, "Evolução");
    Dados->AssinaProntuario(500, "52998224725", 1, "Evolução");
    Dados->AssinaProntuario(500, "52998224725", 2, "Evolução");
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = 500"), 2);
}

// The form name is part of what makes a signature unique. Record, signer and page are the same in
// all three calls, so the two rows come from the two forms, and the repeated RelAltaNS adds none.
TEST_F(Metodos, assinaProntuarioSignsTheSamePageOfAnotherForm)
{
    Dados->AssinaProntuario(500, "52998224725", 1, "Ficha_InterNS");
    Dados->AssinaProntuario(500, "52998224725", 1, "RelAltaNS");
    Dados->AssinaProntuario(500, "52998224725", 1, "RelAltaNS");
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = 500 AND PAGINA = 1"), 2);
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "RELATORIO = 'RelAltaNS'"), 1);
}

// Having fifteen digits is not enough for a card number to be accepted.
TEST_F(Metodos, healthCardNumbers)
{
    EXPECT_FALSE(Dados->validaMatricaSUS(""));
    EXPECT_FALSE(Dados->validaMatricaSUS("123456789012345"));
}

// ------------------------------------------------------------------ attendance guards and notices

TEST_F(Metodos, reviewedAccountStopsAllButTheMaster)
{
    // Both users get the same message; for the master it is a notice and the call returns, for
    // others it ends in an abort.
    atendimento({{"CONFERIDO", "1"}});
    dialogs.expect(ui::Error, "CPS já está conferido impossível alteração");
    EXPECT_THROW(Dados->BloqueaCPSConferido(), db::Abort);
    entraMestre();
    dialogs.expect(ui::Error, "CPS já está conferido impossível alteração");
    EXPECT_NO_THROW(Dados->BloqueaCPSConferido());

    // The master is still logged in, and no dialog is queued: an account that is not reviewed
    // gives no message at all.
    atendimento({{"CONFERIDO", "0"}});
    EXPECT_NO_THROW(Dados->BloqueaCPSConferido());
}

// The notice is built from USER4, turned into the user's name, and DATA4. The expected date is
// taken from the field itself so that it has the same format. An attendance without these columns
// gets the other text.
TEST_F(Metodos, statusNoticeNamesWhoChangedIt)
{
    atendimento({{"USER4", kUsuario}, {"DATA4", QDateTime(QDate(2026, 3, 4), QTime(10, 30))}});
    dialogs.expect(ui::Information, "Responsável pela Ult. Alteração:MARIA OPERADORA.\rData da Modificação do Status:" +
                                        Dados->CPS1->field("DATA4").asString());
    Dados->MostraModStatusCPS();

    atendimento();
    dialogs.expect(ui::Information, "Nenhuma Informação Disponível");
    Dados->MostraModStatusCPS();
}

// An attendance argument of 0 means the current CPS1 row. The second call finds the appointment
// already made, and its link is kept in the MARCACAO column of the attendance. Type 1 gets none,
// as it is not an emergency.
TEST_F(Metodos, emergencyAppointmentIsMadeOncePerAttendance)
{
    const int cps = atendimento({{"CODIGOPLA", 2}});
    Dados->IncluirMarcacaoEmerg(0, 12);
    Dados->IncluirMarcacaoEmerg(0, 12);
    EXPECT_EQ(support::countRows(db(), "MARCACAO", "CODIGOCPS = :C AND A_MEDICOS = 12", {{"C", cps}}), 1);
    EXPECT_FALSE(coluna("CPS1", "MARCACAO", "CODIGOCPS", cps).isNull());

    const int ambulatorio = atendimento({{"CODIGOPLA", 1}});
    Dados->IncluirMarcacaoEmerg(0, 12);
    EXPECT_EQ(support::countRows(db(), "MARCACAO", "CODIGOCPS = :C", {{"C", ambulatorio}}), 0);
}

TEST_F(Metodos, emergencyAppointmentIsMadeForTheCallersAttendance)
{
    // The shared row stands on another patient's outpatient attendance: the caller's
    // emergency attendance gets the appointment, the shared one none.
    const int emergencia = atendimento({{"CODIGOPLA", 2}});
    const int ambulatorio = atendimento({{"CODIGOPLA", 1}});
    ASSERT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), ambulatorio);
    Dados->IncluirMarcacaoEmerg(emergencia, 12);
    // Reading through a second connection also proves that the appointment was committed.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", emergencia}}).toInt(), 1);
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", ambulatorio}}).toInt(), 0);

    // And an outpatient attendance named while the shared row stands on an emergency one.
    const int outraEmergencia = atendimento({{"CODIGOPLA", 2}});
    // The type must be read from the attendance named in the call: judged by the current row, an
    // emergency, this call would make an appointment.
    Dados->IncluirMarcacaoEmerg(ambulatorio, 12);
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM MARCACAO WHERE CODIGOCPS IN (:A, :E)",
                         {{"A", ambulatorio}, {"E", outraEmergencia}})
                  .toInt(),
              0);
}

// ------------------------------------------------------------------ second login

class LoginDinamico : public Metodos {
protected:
    void SetUp() override
    {
        Metodos::SetUp();
        empresa({{"LOGINDINAMICO", "S"}});
    }
    // The callback is shared by the whole process, and one test's lambda refers to a local
    // variable by reference. Clearing it here keeps a later test from calling into a variable that
    // is gone.
    void TearDown() override
    {
        ConfirmaUsuario() = nullptr;
        Metodos::TearDown();
    }
};

// The code returned by the dialog goes to UsuarioConfirmado and nowhere else: the session keeps
// its own user, so a second person can confirm an action without taking over the login.
TEST_F(LoginDinamico, theDialogConfirmsAUserAndTheSessionStays)
{
    int vezes = 0;
    ConfirmaUsuario() = [&] {
        ++vezes;
        return 9;
    };
    EXPECT_TRUE(Dados->LoginDinamico());
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(Dados->UsuarioConfirmado, 9);
    EXPECT_EQ(Dados->UsuarioLogado(), kUsuario);
}

// A returned 0 stands for a cancelled dialog. Having no callback installed is refused too, so a
// program without the dialog does not let the action through.
TEST_F(LoginDinamico, cancellingOrNoDialogIsARefusal)
{
    ConfirmaUsuario() = [] { return 0; };
    EXPECT_FALSE(Dados->LoginDinamico());
    ConfirmaUsuario() = nullptr;
    EXPECT_FALSE(Dados->LoginDinamico());
}

TEST_F(LoginDinamico, theMasterUserAndInstitutionsWithoutItAreNotAsked)
{
    // The callback fails the test if it is ever called, so a true result alone is not enough to
    // pass.
    ConfirmaUsuario() = [] {
        ADD_FAILURE() << "dialog shown";
        return 0;
    };
    entraMestre();
    EXPECT_TRUE(Dados->LoginDinamico());
    // The ordinary user must come back before the setting is turned off, or the master's own
    // exemption would explain the second result.
    entra(kUsuario + 1, "OUTRA");
    empresa({{"LOGINDINAMICO", "N"}});
    EXPECT_TRUE(Dados->LoginDinamico());
}

}  // namespace
}  // namespace cadastrostest
