// A kit posted into the current treatment period of an inpatient account: every
// section the number of times asked, the reference-code rows included.
#include "InternacaoFixture.h"
#include "billing/pricing/xLancaKitConta.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

constexpr int kKitInter = 41;
constexpr int kSoroInter = 6101;

// The kit is the same for the whole fixture: one procedure for every plan, one reference row and
// one material. It is stored before any account exists, so a test only has to create the account
// and post.
class KitInternacao : public InternacaoTest {
protected:
    void preparaBanco() override
    {
        InternacaoTest::preparaBanco();
        servico("20202020", {{"CH", 10.0}});
        servico("30303030", {{"CH", 20.0}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", kSoroInter}, {"A_CODAMB", "72140011"}, {"A_NOME", "SORO"},
                                            {"CODIGO", 1}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kConvenio}, {"CODIGOMM", kSoroInter}, {"VALOR", 3.5}});
        support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "40101010"}, {"AMB99", "30303030"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKitInter}, {"NOME", "CURATIVO"}});
        int indice = 0;
        // One counter serves the three tables, giving the rows INDICE 1, 2 and 3.
        const auto linha = [&](const char* tabela, const QVariantMap& colunas) {
            support::insertRow(db(), tabela, junta({{"PACOTE", kKitInter}, {"INDICE", ++indice}}, colunas));
        };
        linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
        linha("PACOTE5", {{"A_CODAMB", "40101010"}, {"QUANTIDADE", 1}});
        // The N and the quantity 2 are checked again on the posted items, which shows that both
        // are copied from the kit row.
        linha("PACOTE2", {{"CODIGO", kSoroInter}, {"QUANTIDADE", 2}, {"COBRAR", "N"}});
    }
};

TEST_F(KitInternacao, everySectionThreeTimesReferenceRowsIncluded)
{
    const int atendimento = internacao();
    const QString repetido = QStringLiteral("O item já Existe na Conta. Lançar Novamente?");
    // Three postings of the material raise two questions, since the first finds the account
    // without it.
    dialogs.expect(ui::Confirmation, repetido, ui::Button::Yes);
    dialogs.expect(ui::Confirmation, repetido, ui::Button::Yes);
    // The professional is given here because the kit rows name none.
    conta::LancaKitInternacao(*Dados, {.pacote = kKitInter, .data = QDateTime(referencia(), QTime(0, 0)),
                                       .medico = kMedico, .vezes = 3});
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB = '20202020'")), 3);
    // The reference row becomes 30303030 through TABHONREL and follows the repetition here: 3
    // items, where the outpatient posting gives 1 for the same count.
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB = '30303030'")), 3);
    // Each mat/med item records the kit that posted it.
    EXPECT_EQ(support::countRows(db(), "INTER32", "CODIGOINT = :C AND COBRAR = 'N' AND QUANTIDADE = 2 AND PACOTE = :K",
                                 {{"C", atendimento}, {"K", QString::number(kKitInter)}}),
              3);
}

}  // namespace
}  // namespace contatest
