/*
 * Logs users in by finger and enrols fingers, with a simulated reader in place of the device. Each
 * test sets the script in leitor, such as the finger shown or the step that fails, before the
 * click or the CadastraDigital call. The fixture's factory hands that same script to the reader,
 * and the calls made can be read back from it. Templates come from templateOf, so a finger is
 * recognised when the same text was enrolled.
 */
#include <QLineEdit>

#include "LoginFixture.h"
#include "platform/db/Statement.h"
#include "data/xAcessos.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"

namespace logintest {
namespace {

using devices::SimulatedFingerprintReader;

class DigitalLogin : public LoginTest {
protected:
    void digital(int codigo, const QString& dedo)
    {
        support::insertRow(db(), "USUARIOS_DIGITAL",
                           {{"USERID", codigo}, {"TEXTENCODEFIR", SimulatedFingerprintReader::templateOf(dedo)}});
    }
    void SetUp() override
    {
        // The base step comes first because it creates the database the rows below go into. The
        // low iteration count keeps the hashing quick.
        LoginTest::SetUp();
        usuario({.codigo = 5, .nome = "ALICE", .senha = senha::GeraHash("nao-digitada", 1000)});
        usuario({.codigo = 6, .nome = "BRUNO", .senha = senha::GeraHash("outra", 1000)});
        digital(5, "polegar-alice");
        digital(6, "polegar-bruno");
    }
};

TEST_F(DigitalLogin, fingerLogsTheUserInWithoutThePassword)
{
    leitor.finger = "polegar-bruno";
    TSenha& s = dialogo();
    s.sbDigitalClick();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 6);
    EXPECT_EQ(s.w_Codigo->text(), "6");
    EXPECT_TRUE(s.Password->text().isEmpty());
    // The templates of both users are indexed before the device opens, and it is closed again
    // before the identification, so the match itself runs with no device held.
    EXPECT_EQ(leitor.calls,
              QStringList({"index 5", "index 6", "open", "capture", "close", "identify 6"}));
}

TEST_F(DigitalLogin, failuresOfEachStepStopWithTheirMessage)
{
    struct Caso {
        const char* nome;
        SimulatedFingerprintReader::Script roteiro;
        QString mensagem;
        ui::MessageKind tipo = ui::Error;
    };
    // The first three show an enrolled finger, so that only the scripted step can fail; the last
    // has no failing step but a finger that matches nobody.
    const Caso casos[] = {
        {"abrir", {.finger = "polegar-alice", .openError = "ocupado"}, "Erro ao abrir dispositivo biométrico"},
        {"captura", {.finger = "polegar-alice", .captureError = "sujo"}, "Erro de execução"},
        {"fechar", {.finger = "polegar-alice", .closeError = "travado"}, "Erro ao fechar dispositivo biométrico"},
        {"dedoDesconhecido", {.finger = "mindinho-estranho"}, "Erro ao identificar usuário"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Replaces the whole script, so an error set by the previous case does not carry over.
        leitor = c.roteiro;
        TSenha& s = dialogo();
        dialogs.expect(c.tipo, c.mensagem);
        s.sbDigitalClick();
        dialogs.verify();
        EXPECT_EQ(s.result(), -1);
    }
}

TEST_F(DigitalLogin, alreadyOpenReaderIsUsable)
{
    leitor = {.finger = "polegar-alice", .alreadyOpen = true};
    TSenha& s = dialogo();
    s.sbDigitalClick();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 5);
}

TEST_F(DigitalLogin, fingerOfADeactivatedUserLogsNoOneIn)
{
    usuario({.codigo = 8, .nome = "CARLA", .senha = senha::GeraHash("x", 1000), .ativo = "N"});
    digital(8, "polegar-carla");
    leitor.finger = "polegar-carla";
    TSenha& s = dialogo();
    dialogs.expect(ui::Error, "Erro ao identificar usuário");   // not even in the index
    s.sbDigitalClick();
    EXPECT_EQ(s.result(), -1);
}

TEST_F(DigitalLogin, fingerOfABlockedUserIsToldTheUserIsBlocked)
{
    usuario({.codigo = 9, .nome = "DORA", .senha = senha::GeraHash("x", 1000), .ativo = "B"});
    digital(9, "polegar-dora");
    leitor.finger = "polegar-dora";
    TSenha& s = dialogo();
    dialogs.expect(ui::Error, "Usuário Bloqueado");
    s.sbDigitalClick();
    dialogs.verify();
    EXPECT_EQ(s.result(), -1);
    EXPECT_TRUE(leitor.calls.contains("index 9"));   // the blocked user's finger is known
}

TEST_F(DigitalLogin, identificationReturnsTheMatchedUserAndEnrolmentStoresTheTemplate)
{
    leitor.finger = "polegar-alice";
    // Code 0 only asks whose finger it is; 5 is the user matched.
    EXPECT_EQ(CadastraDigital("0", "USUARIOS"), 5);

    // A finger already known is refused; a new one is stored under the code.
    leitor.finger = "polegar-bruno";
    dialogs.expect(ui::Error, "Digital cadastrada");
    EXPECT_EQ(CadastraDigital("6", "USUARIOS"), 0);
    leitor.finger = "indicador-bruno";
    EXPECT_EQ(CadastraDigital("6", "USUARIOS"), 6);
    // One template from SetUp plus the new one: the refused attempt stored nothing.
    EXPECT_EQ(support::countRows(db(), "USUARIOS_DIGITAL", "USERID = :U", {{"U", 6}}), 2);
    leitor.finger = "indicador-bruno";
    EXPECT_EQ(CadastraDigital("0", "USUARIOS"), 6);

    // An empty code is not treated like 0: it ends with a message and identifies nobody.
    dialogs.expect(ui::Information, "Informar usuario");
    EXPECT_EQ(CadastraDigital("", "USUARIOS"), 0);
}

}  // namespace
}  // namespace logintest
