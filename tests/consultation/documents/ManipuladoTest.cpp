// The compounded formulas of an attendance and their print.
#include <gtest/gtest.h>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xManipulados.h"
#include "consultation/documents/xReceitaManipulado.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace impressostest {
namespace {

// Seeds two products through the Almoxa connection: 4 is active and 5 is not, so one lookup can
// succeed and the other be refused. The assertions on CPSMANIPULADO go through db() instead.
class Manipulado : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        db::Database& estoque = *Dados->conexoes().Almoxa;
        support::insertRow(estoque, "MANIPULADO", {{"INDICE", 4}, {"DESCRICAO", "CREME UREIA 10%"},
                                                   {"OBSERVACAO", "Ureia 10 g, creme base qsp 100 g"}, {"ATIVO", "S"}});
        support::insertRow(estoque, "MANIPULADO",
                           {{"INDICE", 5}, {"DESCRICAO", "INATIVO"}, {"OBSERVACAO", "x"}, {"ATIVO", "N"}});
        // CPS1 must stand on the attendance before a formula is added: the tests never fill
        // CODIGOCPS, yet the posted row is expected to carry codigocps.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    }
};

TEST_F(Manipulado, novaFormulaDoAtendimentoComOProdutoEscolhido)
{
    TManipulados m(*Dados);
    m.CPSManipulado->open();
    m.CPSManipulado->append();
    // Quantity 1 and today's date come from the append itself, before a product is chosen.
    EXPECT_EQ(m.CPSManipulado->field(QStringLiteral("QTDE")).asInteger(), 1);
    EXPECT_EQ(m.CPSManipulado->field(QStringLiteral("DATA")).asDate(), QDate::currentDate());
    // Product 5 has ATIVO "N" and is refused. The refusal must leave the insert open, since
    // product 4 is then chosen for the same row.
    EXPECT_FALSE(m.EscolheProduto(5));
    ASSERT_TRUE(m.EscolheProduto(4));
    m.CPSManipulado->post();
    EXPECT_EQ(m.CPSManipulado->field(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CREME UREIA 10%"));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOCPS FROM CPSMANIPULADO")).toInt(), codigocps);

    // Answering No keeps the row, so the count stays 1; the same question answered Yes brings it
    // to 0.
    dialogs.expect(ui::Warning, QStringLiteral("Deseja apagar o item selecionado?"), ui::Button::No);
    m.Exclui();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM CPSMANIPULADO")).toInt(), 1);
    dialogs.expect(ui::Warning, QStringLiteral("Deseja apagar o item selecionado?"), ui::Button::Yes);
    m.Exclui();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM CPSMANIPULADO")).toInt(), 0);
}

TEST_F(Manipulado, imprimeAFormulaDaLinhaAtual)
{
    TManipulados m(*Dados);
    m.CPSManipulado->open();
    m.CPSManipulado->append();
    m.EscolheProduto(4);
    m.CPSManipulado->post();
    TReceitaManipulado r(*Dados);
    // The report gets the formula as bytes from the current row's TEXTO. The text looked for below
    // is product 4's OBSERVACAO, so choosing the product must have brought it into TEXTO.
    r.formula = m.CPSManipulado->field(QStringLiteral("TEXTO")).asBytes();
    const QString texto = textoDoPdf(r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ureia 10 g, creme base qsp 100 g"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CRM: 12345 / BA")));
}

}  // namespace
}  // namespace impressostest
