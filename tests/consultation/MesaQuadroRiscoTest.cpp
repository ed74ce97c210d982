// The triage page in the desk's risk-classification mode: the questionnaire frame with
// its title bar stands where the nursing triage frame would, and showing the page loads
// the installation's protocol for the attendance and prints its sheet.
#include <QLabel>

#include "MesaFixture.h"
#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "data/xDados.h"

namespace mesaquadroriscotest {
namespace {

class MesaQuadroRisco : public mesatest::MesaTest {
protected:
    void TearDown() override
    {
        Ganchos_RiscoFrame() = {};
        MesaTest::TearDown();
    }
};

TEST_F(MesaQuadroRisco, aPaginaDeTriagemCarregaEImprimeOProtocolo)
{
    parametro("ListaClassificacaoRisco", "S");
    parametro("CodigoProtocoloClassifRisco", "7");
    std::vector<PedidoFichaRiscoFrame> fichas;
    Ganchos_RiscoFrame().ImprimeFicha = [&](const PedidoFichaRiscoFrame& p) { fichas.push_back(p); };
    const int cps = atendimento();
    TCad_CPSMed& m = criaMesa();
    auto* quadro = qobject_cast<TFrProntuarios*>(m.FrProntuariosMED());
    ASSERT_NE(quadro, nullptr);
    EXPECT_TRUE(quadro->ModoRisco());
    EXPECT_TRUE(m.FrTriagemEnferm1()->isHidden());
    posiciona(cps);
    Dados->FixaPaciente(QString::number(kPaciente));
    m.MostraPaginaRegistro(m.tsTriagemCPS());
    EXPECT_EQ(quadro->GrupoPai, 7);
    EXPECT_EQ(int(quadro->Cps), cps);
    EXPECT_EQ(m.Label1()->text(), "JOSE DA SILVA");
    ASSERT_EQ(fichas.size(), 1u);
    EXPECT_EQ(int(fichas[0].Cps), cps);
    EXPECT_EQ(fichas[0].GrupoPai, 7);
}

TEST_F(MesaQuadroRisco, semListaDeRiscoFicaATriagemDeEnfermagem)
{
    const int cps = atendimento();
    TCad_CPSMed& m = criaMesa();
    EXPECT_EQ(m.FrProntuariosMED(), nullptr);
    EXPECT_EQ(m.Label1(), nullptr);
    posiciona(cps);
    m.MostraPaginaRegistro(m.tsTriagemCPS());
}

}  // namespace
}  // namespace mesaquadroriscotest
