// The ophthalmology examination rows of the consultation desk.
#include "consultation/xCPSOftalmo.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/Statement.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"

namespace {

class CPSOftalmo : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra(7);
        codigocps = support::insertRow(db(), "CPS1", {{"CODIGOPAC", 1}, {"CONVENIO", 1}, {"CODIGOPLA", 1}},
                                       "CODIGOCPS")
                        .toInt();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        oftalmo = std::make_unique<TCPSOftalmo>(*Dados);
    }
    void TearDown() override
    {
        oftalmo.reset();
        dadostest::DadosTest::TearDown();
    }

    int codigocps = 0;
    std::unique_ptr<TCPSOftalmo> oftalmo;
};

TEST_F(CPSOftalmo, newRowBelongsToTheCurrentAttendanceWithTheEyeHeadings)
{
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    ds.append();
    EXPECT_EQ(ds.field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(ds.field("USER1").asInteger(), 7);
    EXPECT_EQ(ds.field("DATA1").asDate(), QDate::currentDate());
    for (const char* c : {"BIOMICROSCOPIA", "MICROSCOPIA", "FUNDOSCOPIA"}) {
        EXPECT_EQ(ds.field(c).asString(), "OD:\rOE:") << c;
    }
    EXPECT_EQ(ds.field("EXAME").asString(), " ");
    EXPECT_EQ(ds.field("LADO").asString(), " ");
}

TEST_F(CPSOftalmo, saveIsCommittedAndTheRowReadAgain)
{
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    ds.append();
    ds.field("FUNDOSCOPIA").setValue("OD: normal\rOE: normal");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_GT(ds.field("INDICE").asInteger(), 0);
    const auto outro = secondConnection();
    EXPECT_EQ(db::scalar(*outro, "SELECT FUNDOSCOPIA FROM CPSOFTALMO WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(),
              "OD: normal\rOE: normal");
}

TEST_F(CPSOftalmo, openDeskLendsItsDatasetToTheAttendanceRulesUntilItCloses)
{
    EXPECT_FALSE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
    oftalmo->OfereceAsRegrasDoAtendimento();
    ASSERT_TRUE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
    EXPECT_EQ(ServicosDoAtendimento().CPSOFTALMODaConsulta(), oftalmo->CPSOFTALMO);
    oftalmo.reset();
    EXPECT_FALSE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
}

}  // namespace
