// An installation switch named by a CNPJ turns on only in the company whose CNPJ it holds.
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "core/xPrograma.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace dadostest {
namespace {

class InstalacaoCNPJ : public DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Leaves a single company in the table. The commit and the reopening make Empresas show
        // this row and not one it read earlier.
        db::exec(db(), "DELETE FROM EMPRESAS");
        // The blank at the end of the CNPJ is deliberate: the comparison has to ignore blanks on
        // the stored side as well as in the parameter.
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}, {"CNPJ", "11222333000181 "}});
        db().defaultTransaction().commitRetaining();
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
    void TearDown() override
    {
        // These two lists outlive the fixture, so they are emptied to keep the switch out of later
        // tests.
        VetorConfig.clear();
        VetorConfigVal.clear();
        DadosTest::TearDown();
    }
};

struct Caso {
    const char* valor;   // nullptr: the parameter is absent
    bool liga;
};

TEST_F(InstalacaoCNPJ, onlyTheCompanysOwnCnpjTurnsTheSwitchOn)
{
    const Caso casos[] = {
        {nullptr, false}, {"", false}, {"N", false}, {"99888777000166", false},
        {"11222333000181", true}, {" 11222333000181 ", true},
    };
    for (const Caso& c : casos) {
        // Name and value share an index, so both lists are rebuilt for each case. An absent
        // parameter adds to neither.
        VetorConfig = {"NUMEROTOTALVETOR"};
        VetorConfigVal = {"1"};
        if (c.valor) {
            VetorConfig << "CnpjInstalacaoTeste";
            VetorConfigVal << QString::fromUtf8(c.valor);
        }
        EXPECT_EQ(EInstalacaoDoCNPJ("CnpjInstalacaoTeste"), c.liga) << (c.valor ? c.valor : "(absent)");
    }
}

TEST_F(InstalacaoCNPJ, withoutACurrentCompanyNoSwitchIsOn)
{
    VetorConfig = {"NUMEROTOTALVETOR", "CnpjInstalacaoTeste"};
    VetorConfigVal = {"1", "11222333000181"};
    // Shown to be on first, so that the false below can only come from closing Empresas.
    EXPECT_TRUE(EInstalacaoDoCNPJ("CnpjInstalacaoTeste"));
    Dados->Empresas->close();
    EXPECT_FALSE(EInstalacaoDoCNPJ("CnpjInstalacaoTeste"));
}

}  // namespace
}  // namespace dadostest
