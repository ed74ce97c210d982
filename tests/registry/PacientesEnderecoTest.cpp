// The address entry's own steps: the SUS municipality of a chosen postal code, the
// city's general postal code and the copy of the last address.
#include "RegistroFixture.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/DataSet.h"
#include "registry/PacientesEndereco.h"
#include "registry/xServicosRegistro.h"

namespace registrotest {
namespace {

class PacientesEnderecoTest : public RegistroTest {
protected:
    void preparaBanco() override
    {
        linha("CADUF", {{"UFCOD", "29"}, {"UFSIGLA", "BA"}, {"UFNOME", "BAHIA"}});
        linha("CADMUN", {{"MUNCOD", "292740"}, {"MUNNOMEX", "SALVADOR"}, {"UFCOD", "29"}, {"CEP", "40000000"}});
    }
    void ligaRegras() override
    {
        LigaServicosRegistro();
        LigaRegrasCadastros(*Dados);
    }
    void TearDown() override
    {
        UltimoEndereco = {};
        RegistroTest::TearDown();
        ServicosDeCadastro() = {};
    }
    db::DataSet& novo()
    {
        db::DataSet& p = *Dados->Paciente;
        if (!p.active())
            p.open();
        p.append();
        return p;
    }
    int linhasCEPSUS() { return support::countRows(cepDb(), "CEP_SUS"); }
};

TEST_F(PacientesEnderecoTest, cepSUSGanhaUmaLinhaSoNaPrimeiraEscolha)
{
    RegistraCEPSUS("40020000", "SALVADOR", "BA");
    EXPECT_EQ(linhasCEPSUS(), 1);
    EXPECT_EQ(support::countRows(cepDb(), "CEP_SUS", "CEP_CODIGO = '40020000' AND CEP_MUNICIPIO = '292740' AND CEP_UF = 'BA'"), 1);
    RegistraCEPSUS("40020000", "SALVADOR", "BA");
    EXPECT_EQ(linhasCEPSUS(), 1);
    // A city the table does not know adds nothing.
    RegistraCEPSUS("44001000", "FEIRA DE SANTANA", "BA");
    EXPECT_EQ(linhasCEPSUS(), 1);
    EXPECT_FALSE(Dados->CEPSUS->active());
}

TEST_F(PacientesEnderecoTest, cidadeSemCEPRecebeOCEPGeralSemRua)
{
    // The city's general code names a street in the postal-code table: the rule would
    // copy it into the patient.
    linhaCEP("CEP", {{"UFE_SG", "BA"}, {"LOC_NO", "SALVADOR"}, {"BAI_NO", "CENTRO"}, {"LOG_NO", "PRACA GERAL"},
                     {"CEP", "40000000"}});
    db::DataSet& p = novo();
    p.field("CIDADE").setValue(QStringLiteral("SALVADOR "));
    p.field("ENDERECO").clear();
    CEPGeralDaCidade(p);
    EXPECT_EQ(p.field("CEP").asString(), "40000000");
    EXPECT_TRUE(p.field("ENDERECO").asString().isEmpty());
    EXPECT_TRUE(p.field("BAIRRO").asString().isEmpty());
    // The rule is back: the next code typed fills the address again (when known).
    EXPECT_TRUE(bool(p.field("CEP").onValidate));
    p.cancel();
}

TEST_F(PacientesEnderecoTest, copiaLogoAoAbrirEsvaziaAsSeteColunas)
{
    db::DataSet& p = novo();
    dadostest::preenchePaciente(p, "JOANA SILVA");
    p.field("TELEFONE").setValue(QStringLiteral("71987654321"));
    CopiaEnderecoAnterior(p);
    for (const char* c : {"ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF", "TELEFONE", "CELULAR"})
        EXPECT_TRUE(p.field(c).asString().isEmpty()) << c;

    UltimoEndereco = {" RUA UM ", "CENTRO", "", "SALVADOR", "BA - BAHIA", "71987654321", "71912345678"};
    CopiaEnderecoAnterior(p);
    EXPECT_EQ(p.field("ENDERECO").asString(), "RUA UM");
    EXPECT_EQ(p.field("UF").asString(), "BA");
    EXPECT_EQ(p.field("CELULAR").asString(), "71912345678");
    GuardaUltimoEndereco(p);
    EXPECT_EQ(UltimoEndereco.endereco, "RUA UM");
    p.cancel();
}

}  // namespace
}  // namespace registrotest
