// A patient's save whose connection goes while it is on its way: the server drops the
// workstation's attachment (as a stopping server does) at a chosen step; the central
// handler is a stand-in that attaches the database again, as on "Sim". The save then
// looks for its own row by the key it drew before it offers to save again.
#include "RegistroFixture.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "registry/PacientesGravar.h"
#include "registry/xServicosRegistro.h"

namespace registrotest {
namespace {

// Breaks a patient's save at chosen steps and checks what the user is told, what the database
// holds and what stays in the dataset. The tests hook beforePost, afterPost or beforeClose of the
// shared dataset, so the failure falls before the row is written, between write and commit, or
// after the commit. GravaPaciente passes the error to the exception handler, which records it and
// may reconnect, and then reports an outcome in SaveResult. Stored rows are counted over a
// separate attachment, and hooks must be put back before the next save.
const QString gravada = "A gravação foi registrada no Banco de Dados antes da desconexão.";
const QString naoGravada = "A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente.";

class PacientesGravarConexaoTest : public RegistroTest {
protected:
    void ligaRegras() override
    {
        LigaServicosRegistro();
        LigaRegrasCadastros(*Dados);
    }
    void SetUp() override
    {
        RegistroTest::SetUp();
        // Stands in for the application's handler. It keeps each engine error for the test; an
        // exception of another type is not caught here and leaves the handler.
        anterior = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::EngineError& erro) {
                erros.push_back(erro);
            }
            // Reconnecting inside the handler means the save finds a working connection when it
            // goes on to look for its row.
            if (reconecta)
                db().reconnect();
        });
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address, so the previous handler must return
        // before the fixture goes.
        ui::Application::setExceptionHandler(anterior);
        RegistroTest::TearDown();
        ServicosDeCadastro() = {};
    }

    // The server drops this workstation's attachment.
    void derrubaConexao()
    {
        // The id has to be read on the connection that is to be dropped; the deletion then comes
        // from a second one, since the first could not outlive it.
        const qint64 id = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        db::Database outra("Outra");
        outra.setDatabaseName(db().databaseName());
        db::exec(outra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
        // The deletion takes effect for the server with this commit.
        outra.defaultTransaction().commit();
    }
    // Counted by another attachment: what the server holds committed.
    int comNome(const QString& coluna, const QString& valor)
    {
        // A fresh attachment does not see uncommitted rows and still works after the workstation's
        // own was dropped. The column name is put into the text because SQL parameters can only
        // stand for values.
        db::Database outra("Conferencia");
        outra.setDatabaseName(db().databaseName());
        return db::scalar(outra, QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE %1 = :V").arg(coluna), {{"V", valor}})
            .toInt();
    }
    db::DataSet& novo(const QString& nome)
    {
        db::DataSet& p = *Dados->Paciente;
        if (!p.active())
            p.open();
        p.append();
        dadostest::preenchePaciente(p, nome);
        return p;
    }
    // The connection goes once the row's statement ran and before the after-post
    // handler's commit.
    void derrubaAntesDoCommit()
    {
        db::DataSet& p = *Dados->Paciente;
        // The original handler is kept so that the wrapper can still call it. Each use needs
        // restauraDepoisDoPost afterwards, or the next save would lose its connection too.
        depoisDoPost = p.afterPost;
        p.afterPost = [this](db::DataSet& ds) {
            derrubaConexao();
            depoisDoPost(ds);
        };
    }
    void restauraDepoisDoPost() { Dados->Paciente->afterPost = depoisDoPost; }

    // The engine's report of a write the server's disk refused.
    static db::EngineError discoCheio()
    {
        // Built by hand, as a full disk cannot be provoked in a test; the two codes mark it as an
        // input/output error on writing.
        return db::EngineError(db::gds::io_error, -902,
                               "I/O error during \"write\" operation for file \"carga.fdb\"\r\n"
                               "Error while trying to write to file\r\nNo space left on device",
                               {db::gds::io_error, db::gds::io_write_err});
    }

    ui::Application::ExceptionHandler anterior;
    std::vector<db::EngineError> erros;
    // Read by the handler at the moment of the error, so a test must set it before saving.
    bool reconecta = true;
    db::DataSet::Event depoisDoPost;
};

TEST_F(PacientesGravarConexaoTest, umaInclusaoGravadaAntesDaQuedaEAchadaPelaChaveENaoEOferecidaDeNovo)
{
    db::DataSet& p = novo("JOANA DA QUEDA");
    // The commit reached the server; the reopen that follows meets the dropped attachment.
    bool derrubou = false;
    // The drop waits for a close in Browse state with the row already visible to another
    // attachment, which proves the commit is done. The flag keeps later closes, such as those of
    // the recovery, from dropping the connection again.
    p.beforeClose = [&](db::DataSet& ds) {
        if (!derrubou && ds.state() == db::State::Browse && comNome("A_NOME", "JOANA DA QUEDA") == 1) {
            derrubou = true;
            derrubaConexao();
        }
    };
    dialogs.expect(ui::Information, gravada);

    ui::SaveResult r;
    const bool gravou = GravaPaciente(false, &r);
    // The hook refers to local variables of this test and must not stay on the shared dataset.
    p.beforeClose = nullptr;

    ASSERT_TRUE(derrubou);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].saveInFlight()) << "the handler's box says the save may have been stored";
    EXPECT_TRUE(gravou);
    EXPECT_EQ(r.outcome, ui::SaveOutcome::StoredBeforeLoss);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(comNome("A_NOME", "JOANA DA QUEDA"), 1);
    ASSERT_EQ(p.state(), db::State::Browse);
    EXPECT_EQ(p.field("A_NOME").asString(), "JOANA DA QUEDA");
    // The dataset stands on the row found by the key the save reported, not merely on one with the
    // same name.
    EXPECT_EQ(p.field("CODIGOPAC").value(), r.key);
    EXPECT_EQ(StatusInclusao(), "Gravou Registro");
}

TEST_F(PacientesGravarConexaoTest, umaInclusaoPerdidaComAConexaoVoltaComOQueFoiDigitadoEGravaUmaVez)
{
    db::DataSet& p = novo("PEDRO SEM COMMIT");
    derrubaAntesDoCommit();
    dialogs.expect(ui::Information, naoGravada);

    ui::SaveResult r;
    EXPECT_FALSE(GravaPaciente(false, &r));
    // Without this, the second save below would be cut off as well.
    restauraDepoisDoPost();

    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].connectionLost()) << erros[0].text().toStdString();
    EXPECT_TRUE(erros[0].saveInFlight());
    EXPECT_EQ(r.outcome, ui::SaveOutcome::OfferedAgain);
    EXPECT_TRUE(r.sent);
    // The row's statement ran but its commit did not, so the server discarded the row with the
    // connection.
    EXPECT_EQ(comNome("A_NOME", "PEDRO SEM COMMIT"), 0);
    // The record is back in Insert with the typed values, so confirming again adds the patient.
    ASSERT_EQ(p.state(), db::State::Insert);
    EXPECT_EQ(p.field("A_NOME").asString(), "PEDRO SEM COMMIT");

    // Saved again with the server answering: stored once.
    EXPECT_TRUE(GravaPaciente(false));
    EXPECT_EQ(comNome("A_NOME", "PEDRO SEM COMMIT"), 1);
    EXPECT_EQ(p.state(), db::State::Browse);
}

TEST_F(PacientesGravarConexaoTest, umaAlteracaoPerdidaComAConexaoVoltaNoMesmoPaciente)
{
    // Stored with the columns a save requires, so that only the lost connection can stop the
    // change.
    paciente(101, "ANA ALTERADA", {{"SEGURADO", "ANA ALTERADA"}, {"ENDERECO", "RUA UM"}, {"MAE", "MAE"}, {"SEXO", "F"},
                                   {"NASC", QDateTime(QDate(1970, 1, 2), QTime(0, 0))}, {"CIDADE", "SALVADOR"}, {"UF", "BA"},
                                   {"CODIGO", 1}, {"A_CODIGO1", 1}});
    db::DataSet& p = *Dados->Paciente;
    Dados->PosicionaNaChave(p, 101);
    p.edit();
    p.field("APELIDO").setValue(QStringLiteral("NINHA"));
    derrubaAntesDoCommit();
    dialogs.expect(ui::Information, naoGravada);

    ui::SaveResult r;
    EXPECT_FALSE(GravaPaciente(false, &r));
    restauraDepoisDoPost();

    EXPECT_EQ(r.outcome, ui::SaveOutcome::OfferedAgain);
    EXPECT_EQ(comNome("APELIDO", "NINHA"), 0);
    // Coming back in Edit on key 101 matters: in Insert, the second save would create another
    // patient.
    ASSERT_EQ(p.state(), db::State::Edit);
    EXPECT_EQ(p.field("CODIGOPAC").asInteger(), 101);
    EXPECT_EQ(p.field("APELIDO").asString(), "NINHA");

    EXPECT_TRUE(GravaPaciente(false));
    EXPECT_EQ(comNome("APELIDO", "NINHA"), 1);
}

TEST_F(PacientesGravarConexaoTest, semOServidorOPacienteFicaComoOErroODeixou)
{
    reconecta = false;   // the user did not ask to reconnect, or the server is still away
    db::DataSet& p = novo("RITA SEM SERVIDOR");
    // The connection goes before the row's statement, so the save has sent nothing, unlike in the
    // tests that drop it after the post.
    p.beforePost = [&](db::DataSet&) { derrubaConexao(); };

    ui::SaveResult r;
    EXPECT_FALSE(GravaPaciente(false, &r));
    p.beforePost = nullptr;

    ASSERT_EQ(erros.size(), 1u);
    EXPECT_FALSE(erros[0].saveInFlight()) << "nothing was written: it cannot have been stored";
    // With no connection the save cannot look for its row, so it claims neither result and shows
    // no message.
    EXPECT_EQ(r.outcome, ui::SaveOutcome::Undetermined);
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(p.state(), db::State::Insert);
    EXPECT_EQ(p.field("A_NOME").asString(), "RITA SEM SERVIDOR");
}

TEST_F(PacientesGravarConexaoTest, umDiscoQueRecusaUmaPaginaDepoisDoCommitTemOPacienteAchadoGravado)
{
    reconecta = false;   // the database still answers
    db::DataSet& p = novo("LUCIA DO DISCO");
    depoisDoPost = p.afterPost;
    p.afterPost = [this](db::DataSet& ds) {
        // The original handler runs first, so the error arrives when the patient is already
        // stored.
        depoisDoPost(ds);   // committed and reopened
        throw discoCheio();
    };
    dialogs.expect(ui::Information, "A gravação foi registrada no Banco de Dados antes da falha do disco.");

    ui::SaveResult r;
    EXPECT_TRUE(GravaPaciente(false, &r));
    restauraDepoisDoPost();

    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].writeFailure());
    EXPECT_EQ(r.outcome, ui::SaveOutcome::StoredBeforeLoss);
    EXPECT_EQ(comNome("A_NOME", "LUCIA DO DISCO"), 1);
    EXPECT_EQ(p.field("CODIGOPAC").value(), r.key);
}

TEST_F(PacientesGravarConexaoTest, umCommitQueODiscoRecusouNaoFicaParaOProximoCommitEVoltaComOQueFoiDigitado)
{
    reconecta = false;
    db::DataSet& p = novo("MARCOS DO DISCO");
    depoisDoPost = p.afterPost;
    // The original handler is not called, so the row is written but never committed.
    p.afterPost = [](db::DataSet&) { throw discoCheio(); };   // the row written, its commit refused
    dialogs.expect(ui::Information, naoGravada);

    ui::SaveResult r;
    EXPECT_FALSE(GravaPaciente(false, &r));
    restauraDepoisDoPost();

    EXPECT_EQ(r.outcome, ui::SaveOutcome::OfferedAgain);
    ASSERT_EQ(p.state(), db::State::Insert);
    EXPECT_EQ(p.field("A_NOME").asString(), "MARCOS DO DISCO");
    // Another save's commit does not store the refused row behind the box.
    Dados->conexoes().TransFatura->commitRetaining();
    EXPECT_EQ(comNome("A_NOME", "MARCOS DO DISCO"), 0);

    // The typed record was kept, and saving it now stores it exactly once.
    EXPECT_TRUE(GravaPaciente(false));
    EXPECT_EQ(comNome("A_NOME", "MARCOS DO DISCO"), 1);
}

}  // namespace
}  // namespace registrotest
