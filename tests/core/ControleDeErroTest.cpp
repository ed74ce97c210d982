/*
 * Checks what the user sees when an exception escapes an event handler. A dialog test scripts the
 * expected boxes in ScriptedDialogs, throws inside ui::guarded so that the handler installed by a
 * live TSGBD answers, then compares the outcome with the terminated flag and, in the tables,
 * ErroFinal. The table casos throws a bare code and text; casosLidos adds the status vector and
 * the save flag. The lost-connection tests kill the attachment of a real database file. The
 * terminated flag belongs to the whole process, so a test that sets it must also clear it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include "platform/db/EngineError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xSGBD.h"
#include "core/xTrataErroBanco.h"

namespace {

using ui::Button;

// Globals of one file are initialised from top to bottom, so this has to stay above the msg
// constants and the tables that append it.
const QString contato = "Entre em contato com o T.I. (CPD)";
const ui::Buttons ok = {Button::Ok};
const ui::Buttons simNao = {Button::Yes, Button::No};

// One box the handler must show and the answer the script gives. Here the buttons come before the
// answer, whereas ScriptedDialogs::expect takes the answer first.
struct Caixa {
    ui::MessageKind tipo;
    QString texto;
    ui::Buttons botoes;
    Button resposta;
};

// One row: the error to throw, the boxes in the order they must appear, and the state afterwards.
// The two flags are independent: connectionShut ends the program while ErroFinal stays false.
struct Caso {
    const char* nome;
    long codigo;
    QString mensagem;
    std::vector<Caixa> caixas;
    bool encerra;
    bool erroFinal;
};

Caixa aviso(const QString& texto)
{
    return {ui::Warning, texto, ok, Button::Ok};
}

const QString msg344 = "Erro tentando encontrar/abrir o arquivo de Banco de Dados\rProvavelmente o arquivo config.ini não está "
                       "configurado corretamete\rO arquivo de banco de dados foi removido\r\rO sistema não pode ser "
                       "iniciado\rDeseja Encerrar o sistema?\r" + contato;
const QString msg721a = "O Sistema esta encontrando dificuldades com sua rede\rDeseja tentar reconectar?\r" + contato;
const QString msg721b = "O sistema nao conseguiu se conectar ao servidor de BANCO DE DADOS\rProssivelmente o seu computador "
                        "esta:\r1) SEM CONEXÃO REDE;\r2) SEM O CLIENTE FIREBIRD INSTALADO;\r3) SERVIDOR DE BANCO DE DADOS "
                        "DESATIVADO\r\rDeseja Encerrar o sistema?\r" + contato;
const QString msg726 = "Seu sistema foi desconectado. Pelo servidor de Bancos\rTenta conectar novamente?\r" + contato;
const QString msg727 = "Seu sistema ainda se encontra desconectado.\rTenta conectar novamente?\r" + contato;
const QString motorObjeto = "Dynamic SQL Error\r\nSQL error code = -204\r\nTable unknown\r\nPACIENTEX\r\nAt line 1, column 15";

const std::vector<Caso> casos = {
    {"truncation", 335544321, "arithmetic exception, numeric overflow, or string truncation",
     {aviso("Tamanho do texto em algum campo está muito grande. Favor verificar.")}, false, false},
    {"dependents", 335544333, "x",
     {aviso("Este resgistro não pode ser excluído porque\nexistem outros que dependem dele e que não foram excluídos")},
     false, false},
    {"nullOrInvalid", 335544334, "x",
     {aviso("Alguns dos valores informados estão nulos ou incorretos. Favor verificar os dados.")}, false, false},
    {"missingFileYes", 335544344, "I/O error", {{ui::Error, msg344, simNao, Button::Yes}}, true, true},
    {"missingFileNo", 335544344, "I/O error", {{ui::Error, msg344, simNao, Button::No}}, false, false},
    {"validation", 335544347, "validation error for column \"PACIENTE\".\"A_NOME\", value \"*** null ***\"",
     {aviso("Este registro precisa ser preenchido corretamente: \"PACIENTE\".\"A_NOME\", value \"**\rNão é permitida a "
            "inclusão ou alteração sem o preenchimento correto")},
     false, false},
    {"dependentObjects", 335544351, "x", {aviso("Não pode executar Comando SQL. Há objetos dependentes")}, false, false},
    {"unreachable", 335544375, "x",
     {aviso("O banco de dados solicitado nao pode ser contactado\r" + contato)}, false, false},
    {"login", 335544472, "Your user name and password are not defined",
     {aviso("O usuário de acesso ao banco de dados não está configurado\rO sistema não pode ser iniciado\r" + contato)},
     true, true},
    {"userException", 335544517, "exception 1\r\nE_CONTA\r\nConta fechada", {aviso("exception 1\r\nE_CONTA\r\nConta fechada")},
     false, false},
    {"shutdown", 335544528, "x",
     {aviso("Banco de dados foi reiniciado. Por Favor Fechar o sistema e tentar executar novamente.\r" + contato)}, true,
     false},
    {"unknownObject", 335544569, motorObjeto,
     {aviso("O sistema não conseguiu encontrar o Objeto de Banco de dados\rObjeto: Table unknown\rNome: PACIENTEX\r"
            "Provavelmente o seu banco de dados pode estar com uma versão inferior\r\rAção cancelada! Algumas "
            "funcionalidades estão comprometidas\r" + contato)},
     false, false},
    {"unknownObjectShortText", 335544569, "Dynamic SQL Error\r\nTable unknown",
     {aviso("O sistema não conseguiu encontrar o Objeto de Banco de dados\rObjeto: Table unknown\rNome: Table unknown\r"
            "Provavelmente o seu banco de dados pode estar com uma versão inferior\r\rAção cancelada! Algumas "
            "funcionalidades estão comprometidas\r" + contato)},
     false, false},
    {"corrupt", 335544653, "x",
     {aviso("O sistema não consegiu ler o Banco de Dados. Possivelmente ele está corrompido\r" + contato)}, false, false},
    {"duplicate", 335544665, "violation of PRIMARY or UNIQUE KEY constraint",
     {aviso("Este registro já está cadastrado.Não é permitida a duplicidade de alguns campos desse registro")}, false,
     false},
    {"networkYesYes", 335544721, "x",
     {{ui::Error, msg721a, simNao, Button::Yes}, {ui::Error, msg721b, simNao, Button::Yes}}, true, true},
    {"networkYesNo", 335544721, "x",
     {{ui::Error, msg721a, simNao, Button::Yes}, {ui::Error, msg721b, simNao, Button::No}}, false, false},
    {"networkNo", 335544721, "x", {{ui::Error, msg721a, simNao, Button::No}}, false, false},
    {"disconnectedNo", 335544726, "x", {{ui::Warning, msg726, simNao, Button::No}}, true, false},
    {"disconnectedYes", 335544726, "x", {{ui::Warning, msg726, simNao, Button::Yes}}, false, false},
    {"stillDisconnectedNo", 335544727, "x", {{ui::Warning, msg727, simNao, Button::No}}, false, false},
    {"stillDisconnectedYes", 335544727, "x", {{ui::Warning, msg727, simNao, Button::Yes}}, false, false},
    {"userLimit", 335544744, "x",
     {aviso("Limite máximo de usuários execedido do Banco de Dados.\r" + contato)}, false, false},
    {"connectionShut", 335544856, "x", {aviso("Seu sistema foi desconectado.\r" + contato)}, true, false},
    {"notRegistered", 335566466, "x",
     {aviso("A sua alteraçao ainda não foi registrado no Banco de Dados. \rÉ recomendável que você feche o sistema e "
            "entre novamente.")},
     false, false},
    {"uncontrolled", 335544466, "violation of FOREIGN KEY constraint",
     {aviso("Erro não controlado!\rFavor anotar o código do erro\r" + contato +
            "\r\r335544466 - violation of FOREIGN KEY constraint")},
     false, false},
};

// Keeps a TSGBD alive for one row, because the handler under test is installed by it. The fixture
// assigns no Fatura, so the reconnection rows answered Yes have no main database to attach.
class ControleDeErro : public ::testing::TestWithParam<Caso> {
protected:
    ControleDeErro()
    {
        TSGBD::Opcoes opcoes;   // no config.ini: nothing to configure
        sgbd = std::make_unique<TSGBD>(opcoes);
    }
    // The module goes first, taking its handler with it. The flag is then cleared, as a true left
    // by one row would make the next one start as terminated.
    ~ControleDeErro() override
    {
        sgbd.reset();
        ui::Application::resetTerminated();
    }

    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<TSGBD> sgbd;
};

TEST_P(ControleDeErro, everyCodeShowsItsBoxesAndEndsWhereItMust)
{
    const Caso& caso = GetParam();
    for (const Caixa& c : caso.caixas)
        dialogs.expect(c.tipo, c.texto, c.resposta, c.botoes);

    // Through the guard, as an exception escaping an event handler reaches it.
    ui::guarded([&] { throw db::EngineError(caso.codigo, -902, caso.mensagem); });

    // Catches a handler that stops early: networkYesNo would leave 1 box pending if the second
    // question never came.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(ui::Application::terminated(), caso.encerra);
    EXPECT_EQ(sgbd->ErroFinal, caso.erroFinal);
}

// The row's nome becomes part of the test name, so it has to be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tabela, ControleDeErro, ::testing::ValuesIn(casos),
                         [](const auto& i) { return std::string(i.param.nome); });

// For tests that script their own boxes. Its teardown does not touch the terminated flag, so a
// test that ends the program has to clear it.
class ExcecoesGerais : public ::testing::Test {
protected:
    ExcecoesGerais() : sgbd(TSGBD::Opcoes{}) {}
    // `deixado` thrown after another attachment dropped this one: the reconnect question,
    // answered "Sim", attaches a fresh database again.
    void umAnexoMorto(const db::EngineError& deixado);
    ui::testing::ScriptedDialogs dialogs;
    TSGBD sgbd;
};

TEST_F(ExcecoesGerais, otherExceptionsAreShownAsWarnings)
{
    dialogs.expect(ui::Warning, "Campo X não encontrado", Button::Ok, ok);
    ui::guarded([] { throw db::DataError("Campo X não encontrado"); });
    dialogs.expect(ui::Warning, "falhou", Button::Ok, ok);
    ui::guarded([] { throw std::runtime_error("falhou"); });
    EXPECT_FALSE(ui::Application::terminated());
}

// The runtime errors are silenced by their message, since "falhou" of the same type is shown; each
// spelling therefore needs its own entry. db::Abort is silent by its type.
TEST_F(ExcecoesGerais, gridIndexMessagesAndAbortAreNeverShown)
{
    for (const char* m : {"Indice de grade fora de faixa", "Grid index out range", "Grid index out of range",
                          "XSQLDA index out of range"})
        ui::guarded([m] { throw std::runtime_error(m); });
    ui::guarded([] { throw db::Abort(); });
    EXPECT_TRUE(dialogs.messages().empty());
}

// Two modules live at once here, the fixture's sgbd and outro. Once outro is gone, the surviving
// sgbd does not get the errors back: the box is the application's ui::Error and not the module's
// ui::Warning.
TEST_F(ExcecoesGerais, theHandlerIsRemovedWithTheModule)
{
    {
        TSGBD outro(TSGBD::Opcoes{});
    }
    // The default handler of the application shows an error box.
    dialogs.expect(ui::Error, "depois");
    ui::guarded([] { throw std::runtime_error("depois"); });
}

TEST(LinhaDoTexto, returnsTheLineOrTheLastOne)
{
    const QString texto = "um\r\ndois\r\ntres";
    EXPECT_EQ(LinhaDoTexto(texto, 1), "um");
    EXPECT_EQ(LinhaDoTexto(texto, 2), "dois");
    EXPECT_EQ(LinhaDoTexto(texto, 3), "tres");
    EXPECT_EQ(LinhaDoTexto(texto, 4), "tres");
    EXPECT_EQ(LinhaDoTexto("so uma", 2), "so uma");
    EXPECT_EQ(LinhaDoTexto("", 1), "");
    EXPECT_EQ(LinhaDoTexto("um\r\ndois\r\n", 3), "dois");
}

TEST(TransacaoDaTrava, takesThe30CharactersAfterTheMarker)
{
    EXPECT_EQ(TransacaoDaTrava("lock conflict on no wait transaction\r\n-concurrent transaction number is 1234"), "1234");
    EXPECT_EQ(TransacaoDaTrava("no number"), "");
}

// For a lock conflict the plan carries no box, only the request to look up the owner, as the text
// to show depends on what that lookup finds.
TEST(PlanoErroBanco, theLockConflictGoesToTheOwnerLookup)
{
    const TratamentoErroBanco t = PlanoErroBanco(335544345, "x");
    EXPECT_TRUE(t.donoDaTrava);
    EXPECT_TRUE(t.caixas.empty());
}

}  // namespace

namespace {

TEST_F(ExcecoesGerais, aLockWhoseOwnerCannotBeLookedUpStillSaysItIsLocked)
{
    // No main database to ask.
    dialogs.expect(ui::Error, MensagemTravaSemDono(), Button::Ok, ok);
    ui::guarded([] {
        throw db::EngineError(335544345, -913,
                              "lock conflict on no wait transaction\r\n-concurrent transaction number is 77");
    });
    // Firebird 3's form of the same conflict: a deadlock on an update conflict.
    dialogs.expect(ui::Error, MensagemTravaSemDono(), Button::Ok, ok);
    ui::guarded([] {
        throw db::EngineError(335544336, -913,
                              "deadlock\r\nupdate conflicts with concurrent update\r\nconcurrent transaction number is 5",
                              {335544336, 335544451, 335544878});
    });
    // Nor a number in the message.
    dialogs.expect(ui::Error, MensagemTravaSemDono(), Button::Ok, ok);
    ui::guarded([] { throw db::EngineError(335544345, -913, "lock conflict on no wait transaction"); });
}

}  // namespace

// The server dropped the main database's attachment (as after a restart): "Sim" to
// "Tenta conectar novamente?" attaches it again and the program goes on; "Não" ends it.
TEST_F(ExcecoesGerais, aLostDatabaseIsAttachedAgainWhenTheUserAsks)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("principal.fdb");
    auto* fatura = new db::Database(QStringLiteral("Fatura"), &sgbd);
    fatura->setForcedWrites(false);
    fatura->setDatabaseName(arquivo);
    fatura->create();
    // The reconnection works on this pointer, so it has to be set before the error is thrown.
    sgbd.Fatura = fatura;
    // CURRENT_CONNECTION is the id that MON$ATTACHMENTS lists, so it both selects the row to
    // delete and tells a new attachment from the old one.
    const auto conexao = [fatura] {
        return db::scalar(*fatura, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    };
    // Drops an attachment from the server's side: a second connection deletes its row from
    // MON$ATTACHMENTS, which makes Firebird close it. The delete is committed before alive() is
    // asked.
    const auto derruba = [&](qint64 id) {
        db::Database outra(QStringLiteral("Outra"));
        outra.setDatabaseName(arquivo);
        outra.connect();
        db::exec(outra, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"), {{"ID", id}});
        outra.defaultTransaction().commit();
        ASSERT_FALSE(fatura->alive());
    };
    const qint64 primeira = conexao();
    derruba(primeira);

    dialogs.expect(ui::Warning, msg726, Button::Yes, simNao);
    ui::guarded([] { throw db::EngineError(335544726, -902, "Error reading data from the connection."); });
    EXPECT_FALSE(ui::Application::terminated());
    ASSERT_TRUE(fatura->alive());
    EXPECT_NE(conexao(), primeira);

    // The id is read again because the reconnection produced a new one; primeira no longer names a
    // live attachment.
    derruba(conexao());
    dialogs.expect(ui::Warning, msg726, Button::No, simNao);
    ui::guarded([] { throw db::EngineError(335544726, -902, "Error reading data from the connection."); });
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_FALSE(fatura->alive());
    // The fixture does not do this, and the next test must start with an application that is not
    // terminated.
    ui::Application::resetTerminated();
}

namespace {

// Errors the handler reads beyond their first code: the rest of the status vector, the
// engine's text and whether a save was on its way.
struct CasoLido {
    const char* nome;
    // Thrown as built, so a row can set the status vector and the save flag, which Caso has no
    // field for.
    db::EngineError erro;
    std::vector<Caixa> caixas;
    bool encerra;
};

// Marks an error as raised while a save was under way. It changes its own by-value copy and
// returns it, so it can be called inside the table's initialiser.
db::EngineError emVoo(db::EngineError e)
{
    e.setSaveInFlight(true);
    return e;
}

const QString discoCheio = "I/O error during \"write\" operation for file \"/srv/main.fdb\"\r\n-Error while trying to "
                           "write to file\r\n-No space left on device";

// One first code can lead to different boxes. 335544344 means a full or failing server disk when
// the vector also holds 335544737 or the text says "No space left on device"; with 335544734 it
// keeps the missing-file question. 335544741 and 335544421 get the question of 335544726. In
// shutdownInsideTheVector the second code, 335544856, decides and not the leading 335544794. A
// save in flight puts MensagemGravacaoIncerta and a \r before the usual text; buttons and outcome
// stay the same.
const std::vector<CasoLido> casosLidos = {
    {"diskFull", db::EngineError(335544344, -902, discoCheio, {335544344, 335544737}),
     {aviso(MensagemDiscoDoServidor("\r335544344 - " + discoCheio))}, false},
    {"diskFullByTextAlone", db::EngineError(335544344, -902, "I/O error\r\n-No space left on device", {335544344}),
     {aviso(MensagemDiscoDoServidor("\r335544344 - I/O error\r\n-No space left on device"))}, false},
    {"writeFailure", db::EngineError(335544344, -902, "I/O error\r\n-Input/output error", {335544344, 335544737}),
     {aviso(MensagemDiscoDoServidor("\r335544344 - I/O error\r\n-Input/output error"))}, false},
    {"missingFileKeepsItsQuestion",
     db::EngineError(335544344, -902, "I/O error during \"open\" operation\r\n-No such file or directory",
                     {335544344, 335544734}),
     {{ui::Error, msg344, simNao, Button::No}}, false},
    {"connectionLostIsTheDisconnection", db::EngineError(335544741, -902, "Connection lost to database", {335544741}),
     {{ui::Warning, msg726, simNao, Button::No}}, true},
    // A reconnection that reaches a server still restarting.
    {"connectionRejectedIsTheDisconnection",
     db::EngineError(335544421, -923, "connection rejected by remote interface", {335544421}),
     {{ui::Warning, msg726, simNao, Button::No}}, true},
    {"shutdownInsideTheVector",
     db::EngineError(335544794, -902, "operation was cancelled\r\nconnection shutdown", {335544794, 335544856}),
     {aviso("Seu sistema foi desconectado.\r" + contato)}, true},
    {"saveInFlightSaysItMayBeStored", emVoo(db::EngineError(335544726, -902, "Error reading data", {335544726})),
     {{ui::Warning, MensagemGravacaoIncerta() + "\r" + msg726, simNao, Button::No}}, true},
    {"saveInFlightOnAShutAttachment", emVoo(db::EngineError(335544856, -902, "connection shutdown", {335544856})),
     {aviso(MensagemGravacaoIncerta() + "\rSeu sistema foi desconectado.\r" + contato)}, true},
    // No database lost: the cursor error is the program's own fault.
    {"reopenedCursorWithTheServerUp", db::EngineError(335544576, -502, "Attempt to reopen an open cursor", {335544576}),
     {aviso("Erro não controlado!\rFavor anotar o código do erro\r" + contato +
            "\r\r335544576 - Attempt to reopen an open cursor")},
     false},
    {"requestOutOfStepWithTheServerUp", db::EngineError(335544364, -901, "request synchronization error", {335544364}),
     {aviso("Erro não controlado!\rFavor anotar o código do erro\r" + contato +
            "\r\r335544364 - request synchronization error")},
     false},
};

class ErroLido : public ::testing::TestWithParam<CasoLido> {
protected:
    ErroLido() : sgbd(TSGBD::Opcoes{}) {}
    ~ErroLido() override { ui::Application::resetTerminated(); }
    ui::testing::ScriptedDialogs dialogs;
    TSGBD sgbd;
};

TEST_P(ErroLido, showsTheBoxesOfWhatTheErrorMeans)
{
    const CasoLido& caso = GetParam();
    for (const Caixa& c : caso.caixas)
        dialogs.expect(c.tipo, c.texto, c.resposta, c.botoes);
    ui::guarded([&] { throw caso.erro; });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(ui::Application::terminated(), caso.encerra);
    // No row here expects ErroFinal: it must stay false even where the application ends.
    EXPECT_FALSE(sgbd.ErroFinal);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ErroLido, ::testing::ValuesIn(casosLidos),
                         [](const auto& i) { return std::string(i.param.nome); });

// The server stopped: a statement whose cursor stayed open on the dead attachment reports
// "Attempt to reopen an open cursor", one the server was killed in the middle of "request
// synchronization error". With the database no longer answering, each is the lost
// connection it is, and "Sim" attaches it again.
TEST_F(ExcecoesGerais, whatADeadAttachmentLeavesIsTheLostConnection)
{
    // In casosLidos these same two errors are uncontrolled ones. There no main database is
    // assigned; here one is assigned and dead, and that changes the box.
    const db::EngineError deixados[] = {
        db::EngineError(335544576, -502, "Attempt to reopen an open cursor", {335544576}),
        db::EngineError(335544364, -901, "request synchronization error", {335544364}),
    };
    for (const db::EngineError& deixado : deixados) {
        // Names the error in a failure reported from inside umAnexoMorto, whose lines are the same
        // for both rounds.
        SCOPED_TRACE(deixado.text().toStdString());
        umAnexoMorto(deixado);
    }
}

// Goes through the whole life of a database in each call: creates the file, kills its attachment
// from a second connection, throws the leftover error and expects the reconnection question. It
// cleans up after itself because the same sgbd serves the next error.
void ExcecoesGerais::umAnexoMorto(const db::EngineError& deixado)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("principal.fdb");
    auto* fatura = new db::Database(QStringLiteral("Fatura"), &sgbd);
    fatura->setForcedWrites(false);
    fatura->setDatabaseName(arquivo);
    fatura->create();
    sgbd.Fatura = fatura;
    // Read while the attachment still lives; once it is dropped, it can no longer answer a query.
    const qint64 id = db::scalar(*fatura, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    {
        db::Database outra(QStringLiteral("Outra"));
        outra.setDatabaseName(arquivo);
        db::exec(outra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
        outra.defaultTransaction().commit();
    }

    dialogs.expect(ui::Warning, msg726, Button::Yes, simNao);
    ui::guarded([&] { throw deixado; });
    EXPECT_FALSE(ui::Application::terminated());
    EXPECT_TRUE(fatura->alive()) << "attached again";
    dialogs.verify();
    // sgbd must not keep a pointer to the deleted database, and the database has to be gone before
    // pasta removes the folder with its file.
    sgbd.Fatura = nullptr;
    delete fatura;
}

}  // namespace
