// "Busca CID do Paciente" of the authorization request: the desks' picker of the
// patient's earlier diagnoses writes the chosen code into the request; a cancelled
// choice leaves it alone.
#include <QPushButton>

#include "billing/autorizacao/xSolicitaInter.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"

namespace solicitaintercidpactest {
namespace {

class SolicitaInterCIDPac : public dadostest::ProgramaTest {
protected:
    SolicitaInterCIDPac() : ProgramaTest(1) {}
    void SetUp() override
    {
        DestroiConsulta();
        Ganchos_CPSMed().ListaCIDPaciente = [this](int codigopac) {
            pedidos.push_back(codigopac);
            return resposta;
        };
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        // The lambda captures this fixture, while the hook table outlives it, so a hook left in
        // place would point at a destroyed object.
        Ganchos_CPSMed().ListaCIDPaciente = nullptr;
        DestroiConsulta();
        ProgramaTest::TearDown();
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}, {"SEXO", "M"}, {"CONVENIO", 1}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    }
    std::optional<QString> resposta;
    std::vector<int> pedidos;
};

TEST_F(SolicitaInterCIDPac, TheChosenCodeGoesIntoTheRequestAndACancelKeepsIt)
{
    const int cps = insereAtendimento(100, 5, QDate::currentDate());
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
    // Zero asks for a new request, which is why the dataset is expected in Insert state after
    // activation.
    f.Solicita = 0;
    f.FormActivate();
    ASSERT_EQ(f.Solicitacao->state(), db::State::Insert);
    EXPECT_TRUE(f.SpeedButton33->isEnabled());
    resposta = std::nullopt;
    f.SpeedButton33->click();
    EXPECT_TRUE(f.Solicitacao->field("A_CID").asString().trimmed().isEmpty());
    resposta = QStringLiteral("J18");
    f.SpeedButton33->click();
    EXPECT_EQ(f.Solicitacao->field("A_CID").asString(), "J18");
    // The cancelled click asked for patient 100 as well, so the log holds two entries.
    EXPECT_EQ(pedidos, std::vector<int>({100, 100}));
}

}  // namespace
}  // namespace solicitaintercidpactest
