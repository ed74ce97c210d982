/*
 * Checks the grid that sets products against cost centres and shows the balance of each pair. The
 * stock tables are seeded before each test creates the dialog, because the grid is filled on
 * creation and can be read without opening it. A typed search then refills it, and OK returns the
 * number of the current row's product.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "FarmaciaFixture.h"
#include "support/pharmacy/xConsultaMatMedCC.h"

namespace farmaciatest {
namespace {

class ConsultaMatMedCCTest : public FarmaciaTest {
protected:
    void SetUp() override
    {
        FarmaciaTest::SetUp();
        // The trailing space is cut in the column header. A null MOVIMENTAESTOQUE, as in centre 2,
        // still gives a column; centre 3, with N and no stock room, gets none.
        estoque("CCUSTO", {{"CCUSTO", 1}, {"A_NOME", "FARMACIA CENTRAL "}, {"MOVIMENTAESTOQUE", "S"}});
        estoque("CCUSTO", {{"CCUSTO", 2}, {"A_NOME", "POSTO UTI"}});
        estoque("CCUSTO", {{"CCUSTO", 3}, {"A_NOME", "ADMINISTRACAO"}, {"MOVIMENTAESTOQUE", "N"}});
        estoque("ESTOQUE", {{"ESTOQUE", 1}, {"A_NOME", "CENTRAL"}, {"CCUSTO", 1}});
        estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "SATELITE"}, {"CCUSTO", 1}});
        estoque("ESTOQUE", {{"ESTOQUE", 3}, {"A_NOME", "UTI"}, {"CCUSTO", 2}});
        for (int i = 0; i < 20; ++i)
            estoque("PRODUTOS", {{"NUMERO", 100 + i}, {"A_NOME", QStringLiteral("SERINGA %1ML").arg(i, 2, 10, QLatin1Char('0'))}, {"ATIVO", "S"}});
        estoque("PRODUTOS", {{"NUMERO", 7}, {"A_NOME", "SERINGA 00ML INATIVA"}, {"ATIVO", "N"}});
        estoque("PRODUTOS", {{"NUMERO", 8}, {"A_NOME", "AGULHA"}, {"ATIVO", "S"}});
        estoque("PRODSTOK", {{"PRODUTO", 8}, {"STOK", 1}, {"SALDO", 10.0}});
        estoque("PRODSTOK", {{"PRODUTO", 8}, {"STOK", 2}, {"SALDO", 2.5}});
    }
    void TearDown() override
    {
        delete ConsultaMatMedCC;
        FarmaciaTest::TearDown();
    }
    // Returns a marker when the grid has no item at that place, which keeps a missing cell apart
    // from one that is present but empty.
    static QString celula(QTableWidget* g, int linha, int coluna)
    {
        const QTableWidgetItem* i = g->item(linha, coluna);
        return i ? i->text() : QStringLiteral("<nada>");
    }
};

TEST_F(ConsultaMatMedCCTest, colunasDosCentrosComEstoqueESaldosSomadosPorCentro)
{
    CriaConsultaMatMedCC();
    QTableWidget* g = ConsultaMatMedCC->Grid;
    ASSERT_EQ(g->columnCount(), 4);
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral("FARMACIA CENTRAL"));
    EXPECT_EQ(g->horizontalHeaderItem(3)->text(), QStringLiteral("POSTO UTI"));
    // There are 21 active products, but the grid stops at 15 rows.
    EXPECT_EQ(g->rowCount(), 15);
    EXPECT_EQ(celula(g, 0, 0), QStringLiteral("AGULHA"));
    EXPECT_EQ(celula(g, 0, 1), QStringLiteral("8"));
    // Rooms 1 and 2 both belong to centre 1, so their balances are added: 10 + 2.5 = 12.5, shown
    // without the fraction as 12.
    EXPECT_EQ(celula(g, 0, 2), QStringLiteral("12"));
    // No balance row of the product in that cost centre: an empty cell.
    EXPECT_EQ(celula(g, 0, 3), QString());
}

TEST_F(ConsultaMatMedCCTest, digitadoAte15AtivosDesdeONome)
{
    CriaConsultaMatMedCC();
    modal.answer<TConsultaMatMedCC>([](TConsultaMatMedCC& f) {
        digita(f, "seringa");
        EXPECT_EQ(f.Grid->rowCount(), 15);
        EXPECT_EQ(celula(f.Grid, 0, 0), QStringLiteral("SERINGA 00ML"));
        // The inactive "SERINGA 00ML INATIVA" would sort between these two rows, so finding 01ML
        // here shows that it was left out.
        EXPECT_EQ(celula(f.Grid, 1, 0), QStringLiteral("SERINGA 01ML"));
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        // Down moves to the second row and copies its name into the box; that row is product 101.
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("SERINGA 01ML"));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaMatMedCC->ShowModal(), 1);
    EXPECT_EQ(ConsultaMatMedCC->Numero(), 101);
}

}  // namespace
}  // namespace farmaciatest
