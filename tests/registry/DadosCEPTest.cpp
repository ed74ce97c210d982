// The postal-code data module on the postal-code database, and on the main database of
// installations without one; and the patient's address filled through it.
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "registry/xDadosCEP.h"
#include "registry/xServicosRegistro.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"

namespace {

// Looks up addresses through the module CriaDadosCEP returns, first on a separate postal-code
// database and then, with the data modules rebuilt without one, on the main database. The same
// address row goes into whichever database should answer, so a hit shows which connection was
// used. Other tests cover the module's lifetime, a row added through its CEP data set, and a
// patient record whose address fills when its postal code is set, after services and rules are
// linked.
const QVariantMap kSeteDeSetembro{{"UFE_SG", "BA"}, {"LOC_NO", "Salvador"}, {"BAI_NO", "Centro"},
                                  {"LOG_NO", "Avenida Sete de Setembro"}, {"CEP", "40060001"}};

class DadosCEPTest : public dadostest::DadosTest {
protected:
    void TearDown() override
    {
        // The services are shared by the whole process, so those a test registers would otherwise
        // still be there for the next one.
        ServicosDeCadastro() = {};
        dadostest::DadosTest::TearDown();
    }
};

TEST_F(DadosCEPTest, findsTheAddressOfACodeTypedWithOrWithoutPunctuation)
{
    support::insertRow(cepDb(), "CEP", kSeteDeSetembro);
    TDadosCEP& cep = CriaDadosCEP();
    // A second call returns the existing module instead of building another.
    EXPECT_EQ(&CriaDadosCEP(), &cep);

    for (const QString& digitado : {QStringLiteral("40060001"), QStringLiteral("40.060-001")}) {
        const std::optional<EnderecoCEP> e = cep.BuscaEndereco(digitado);
        ASSERT_TRUE(e) << digitado.toStdString();
        EXPECT_EQ(e->endereco, "Avenida Sete de Setembro");
        EXPECT_EQ(e->bairro, "Centro");
        EXPECT_EQ(e->cidade, "Salvador");
        EXPECT_EQ(e->uf, "BA");
    }
    EXPECT_FALSE(cep.BuscaEndereco("40060002"));
    // Text without digits is a plain miss, not an error.
    EXPECT_FALSE(cep.BuscaEndereco("sem cep"));
    // Each lookup leaves the postal-code connection closed.
    EXPECT_FALSE(cepDb().connected());
}

TEST_F(DadosCEPTest, withoutAPostalCodeDatabaseTheMainOneAnswers)
{
    // The fixture's modules already hold a postal-code connection. They must go before CriaDados
    // can build new ones from connections that name only the main database.
    DestroiDados();
    support::insertRow(db(), "CEP", kSeteDeSetembro);
    TDados::Conexoes c;
    c.Fatura = &db();
    c.TransFatura = &db().defaultTransaction();
    CriaDados(c, pasta.path());

    const std::optional<EnderecoCEP> e = CriaDadosCEP().BuscaEndereco("40060001");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cidade, "Salvador");
}

TEST_F(DadosCEPTest, theModuleGoesWithTheMainDataModule)
{
    CriaDadosCEP();
    ASSERT_NE(DadosCEP, nullptr);
    DestroiDados();
    EXPECT_EQ(DadosCEP, nullptr);
}

TEST_F(DadosCEPTest, postalCodeTableKeepsTheStatesAbbreviationAndItsKey)
{
    db::DataSet& tabela = *CriaDadosCEP().CEP;
    // The parameter selects a code not yet stored, so the set opens empty and the append starts
    // from nothing.
    tabela.param("cep").setValue(QStringLiteral("44001000"));
    tabela.open();
    ASSERT_TRUE(tabela.isEmpty());
    tabela.append();
    tabela.field("CEP").setValue(QStringLiteral("44001000"));
    // Only the abbreviation before the dash is kept: "BA - BAHIA" becomes "BA".
    tabela.field("UFE_SG").setText(QStringLiteral("BA - BAHIA"));
    tabela.field("LOC_NO").setValue(QStringLiteral("FEIRA DE SANTANA"));
    tabela.post();

    EXPECT_EQ(tabela.state(), db::State::Browse);
    EXPECT_EQ(tabela.field("UFE_SG").asString(), "BA");
    // The test sets no key, so a positive one was assigned between append and post.
    EXPECT_GT(tabela.field("ID_CEP").asInteger(), 0);
    // A separate connection sees only committed rows, so finding the row there proves that it was
    // committed.
    auto outra = std::make_unique<db::Database>(QStringLiteral("outra"));
    outra->setDatabaseName(cepDb().databaseName());
    EXPECT_EQ(support::countRows(*outra, "CEP", "CEP = '44001000' AND UFE_SG = 'BA'"), 1);
}

// The registry rules reach the postal codes through the services registered at start-up.
TEST_F(DadosCEPTest, aPatientsPostalCodeFillsTheAddressFromThePostalCodeDatabase)
{
    support::insertRow(cepDb(), "CEP", kSeteDeSetembro);
    LigaServicosRegistro();
    LigaRegrasCadastros(*Dados);
    entra();
    ui::testing::ScriptedDialogs dialogs;
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 5}, {"A_NOME", "JOSE"}, {"UF", "BA"}, {"CIDADE", "SALVADOR"}});
    Dados->FixaPaciente("5");
    db::DataSet& p = *Dados->Paciente;
    p.edit();
    p.field("CEP").setValue(QStringLiteral("40060001"));
    // The stored street is in mixed case; the patient's record receives it in capitals.
    EXPECT_EQ(p.field("ENDERECO").asString(), "AVENIDA SETE DE SETEMBRO");
    EXPECT_EQ(p.field("BAIRRO").asString(), "CENTRO");
    EXPECT_EQ(p.field("CIDADE").asString(), "SALVADOR");
    p.cancel();
}

}  // namespace
