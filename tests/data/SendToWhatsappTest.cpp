/*
 * Sends WhatsApp messages through the main data module to a loopback HTTPS gateway, with the
 * message boxes scripted. SetUp writes the gateway's address to config.ini and the token to the
 * shared parameter vectors. The tests then compare the returned text, which is empty on success,
 * with the dialog shown and the requests that arrived.
 */
#include "fixtures/dados/DadosFixture.h"

#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xPrograma.h"

#include <gtest/gtest.h>

namespace {

class SendToWhatsapp : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        // Holds back the module's creation in the base SetUp, so that config.ini already names the
        // gateway when criaDados runs.
        criaNoSetUp = false;
        dadostest::DadosTest::SetUp();
        net::setExtraCaFile(certificado.certPath());
        escreveIni("config.ini", QStringLiteral("[whatsgw]\nendereco=%1\n").arg(gateway.url("/")));
        criaDados();
        VetorConfig = {"NUMEROTOTALVETOR", "tokenwhatappgw"};
        VetorConfigVal = {"1", "CHAVE"};
    }
    void TearDown() override
    {
        VetorConfig.clear();
        VetorConfigVal.clear();
        net::setExtraCaFile({});
        dadostest::DadosTest::TearDown();
    }

    // Declared before the gateway, whose initializer takes the certificate's paths; members are
    // built in declaration order.
    nettest::TestCertificate certificado;
    // Read through this at each request, so a test can change the answer while the server is
    // running.
    QByteArray resposta = R"({"result":"success"})";
    nettest::LoopbackHttpServer gateway{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", resposta};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(SendToWhatsapp, confirmsOnlyWhenAsked)
{
    // One dialog is expected for two sends: "S" asks for the confirmation, "N" stays silent.
    dialogs.expect(ui::Information, "Whatsapp enviado com sucesso para nº 5571988887777");
    EXPECT_EQ(Dados->SendToWhatsapp("5571999990000", "5571988887777", "mysoftwareid", "text", "Oi", "S"), "");
    EXPECT_EQ(Dados->SendToWhatsapp("5571999990000", "5571988887777", "mysoftwareid", "text", "Oi", "N"), "");
    EXPECT_EQ(gateway.received().size(), 2u);
}

TEST_F(SendToWhatsapp, aRefusalShowsTheFailureEvenWhenSilent)
{
    resposta = R"({"result":"error"})";
    dialogs.expect(ui::Error, "Sem Comunicação com Whatsapp");
    // Senders that must know (the password recovery) read the failure from the result.
    EXPECT_EQ(Dados->SendToWhatsapp("1", "2", "mysoftwareid", "text", "Oi", "N"), "Sem Comunicação com Whatsapp");
}

TEST_F(SendToWhatsapp, aMissingTokenSendsNothing)
{
    // Slot 1 is the token's value; the parameter keeps its name but is empty.
    VetorConfigVal[1].clear();
    dialogs.expect(ui::Information, "Precisa configurar o parametro \"tokenwhatappgw\"\rParametro esta vazio");
    EXPECT_FALSE(Dados->SendToWhatsapp("1", "2", "mysoftwareid", "text", "Oi", "S").isEmpty());
    EXPECT_TRUE(gateway.received().empty());
}
