// The postal codes of the professional: the postal-code database first, then the public
// postal-code web service (a loopback HTTPS fake), and the legal entity's code.
#include <gtest/gtest.h>

#include "ProfissionaisFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/util/IniFile.h"

namespace profissionaistest {
namespace {

// Sets the postal-code fields of the professional's form and checks where the address comes from
// and what it may overwrite. A code is looked up in the postal-code database first, and the web
// service is asked when no row matches. Each web test sets the reply through resposta and status
// before it sets the code, since the server reads them at request time. The outcome also depends
// on whether the record is being edited, through edita, or inserted, through novo.
const QString kInexistente = QStringLiteral("CEP Inexistente.\rNão foi encontrado cep na nossa base, nem na internet");

class CEP : public ProfissionalTest {
protected:
    QString configIni() const override
    {
        // The address comes from the running fake server, so this may only be called once the
        // member servico has been built.
        return QStringLiteral("[cep]\nservicoweb=") + servico.url(QStringLiteral("/")) + "\n";
    }
    void SetUp() override
    {
        // TLS verification of the loopback server needs its certificate as an extra authority. The
        // setting is not held by the fixture, so the tear-down has to clear it.
        net::setExtraCaFile(certificado.certPath());
        ProfissionalTest::SetUp();
        linhaCEP("CEP", {{"UFE_SG", "BA"}, {"LOC_NO", "Salvador"}, {"BAI_NO", "Centro"},
                      {"LOG_NO", "Avenida Sete de Setembro"}, {"CEP", "40060001"}});
    }
    void TearDown() override
    {
        ProfissionalTest::TearDown();
        net::setExtraCaFile({});
    }
    void edita()
    {
        // State, city and district are filled and the street is left out, so a test can see which
        // fields an answer replaces and which it completes.
        medico(3, "ANA", {{"UF", "SP"}, {"CIDADE", "SAO PAULO"}, {"BAIRRO", "MOEMA"}});
        entraMestre();
        form().FormActivate();
        form().ActEditarExecute();
    }

    nettest::TestCertificate certificado;
    QByteArray resposta;
    int status = 200;
    // Declared last because its constructor takes the certificate's paths and its handler reads
    // resposta and status. Members are destroyed in reverse order, so the server goes before the
    // data it uses.
    nettest::LoopbackHttpServer servico{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{status, "application/javascript", resposta};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(CEP, aDatabaseAnswerWhileEditingFillsOnlyTheEmptyDistrictAndStreet)
{
    edita();
    campo("CEP").setValue("40060001");
    EXPECT_EQ(campo("UF").asString(), "SP");
    EXPECT_EQ(campo("CIDADE").asString(), "SAO PAULO");
    EXPECT_EQ(campo("BAIRRO").asString(), "MOEMA");
    EXPECT_EQ(campo("ENDERECO").asString(), "Avenida Sete de Setembro");
    EXPECT_TRUE(servico.received().empty());
}

TEST_F(CEP, aDatabaseAnswerWhileInsertingSetsTheStateAndCity)
{
    novo();
    campo("UF").setValue("SP");
    campo("CEP").setValue("40060001");
    // On insertion the answer wins: the SP set just before is replaced by the row's BA.
    EXPECT_EQ(campo("UF").asString(), "BA");
    EXPECT_EQ(campo("CIDADE").asString(), "Salvador");
    EXPECT_EQ(campo("BAIRRO").asString(), "Centro");
}

TEST_F(CEP, theWebServiceAnswersACodeTheDatabaseLacks)
{
    // The reply is JSON wrapped in a callback call, which must be removed before parsing. Its
    // values are longer than the stored ones on purpose.
    resposta = R"(meu_callback({
  "cep": "01310-100",
  "logradouro": "Avenida Paulista de Todos os Santos Anjos e Arcanjos",
  "bairro": "Bela Vista dos Anjos Acima",
  "localidade": "São José dos Campos do Jordão",
  "uf": "SP"
});)";
    novo();
    campo("CEP").setValue("01310100");
    ASSERT_EQ(servico.received().size(), 1u);
    EXPECT_EQ(servico.received()[0].method, "GET");
    EXPECT_EQ(servico.received()[0].target, "/ws/01310100/json/?callback=meu_callback");
    // The reply's own "01310-100" is not copied over the code as typed.
    EXPECT_EQ(campo("CEP").asString(), "01310100");
    EXPECT_EQ(campo("UF").asString(), "SP");
    // Accents are dropped and the text is cut to 20 characters, which leaves a trailing space
    // here; the district is also cut at 20 and the street at 40.
    EXPECT_EQ(campo("CIDADE").asString(), "Sao Jose dos Campos ");
    EXPECT_EQ(campo("BAIRRO").asString(), "Bela Vista dos Anjos");
    EXPECT_EQ(campo("ENDERECO").asString(), "Avenida Paulista de Todos os Santos Anjo");
}

TEST_F(CEP, theWebAnswerWhileEditingKeepsATypedAddress)
{
    resposta = R"(meu_callback({"logradouro": "Rua Nova", "bairro": "Bairro Novo", "localidade": "Recife", "uf": "PE"});)";
    edita();
    campo("CEP").setValue("50000000");
    EXPECT_EQ(campo("UF").asString(), "SP");
    EXPECT_EQ(campo("BAIRRO").asString(), "MOEMA");
    EXPECT_EQ(campo("ENDERECO").asString(), "Rua Nova");
}

TEST_F(CEP, aCodeNobodyKnowsIsRefused)
{
    resposta = R"(meu_callback({"erro": true});)";
    edita();
    dialogs.expect(ui::Information, kInexistente);
    // The refusal comes after the message, as an Abort thrown from setValue, and the field goes
    // back to null.
    EXPECT_THROW(campo("CEP").setValue("99999999"), db::Abort);
    EXPECT_TRUE(campo("CEP").isNull());
}

TEST_F(CEP, aFailedRequestRefusesTheCode)
{
    resposta = "erro interno";
    status = 500;
    edita();
    EXPECT_ANY_THROW(campo("CEP").setValue("99999999"));
    EXPECT_TRUE(campo("CEP").isNull());
}

TEST_F(CEP, withoutAServiceAddressAnUnknownCodeIsRefusedAtOnce)
{
    IniConfig->writeString("cep", "servicoweb", "");
    edita();
    dialogs.expect(ui::Information, kInexistente);
    EXPECT_THROW(campo("CEP").setValue("99999999"), db::Abort);
    // An empty service address skips the web step, so the server has received no request.
    EXPECT_TRUE(servico.received().empty());
}

TEST_F(CEP, aLegalEntityCodeOfAnotherStateWarnsAndStays)
{
    edita();
    // The professional's state is SP and the row found is of BA. This is only a warning: nothing
    // is thrown, and the code stays with its address.
    dialogs.expect(ui::Warning, "C.E.P. não Existe");
    campo("CEP1").setValue("40060001");
    EXPECT_EQ(campo("CEP1").asString(), "40060001");
    EXPECT_EQ(campo("CIDADE1").asString(), "Salvador");
    EXPECT_EQ(campo("ENDERECO1").asString(), "Avenida Sete de Setembro");
}

}  // namespace
}  // namespace profissionaistest
