// The prescription tab of the record: the items' flags and how their cells are drawn.
#include <QTabWidget>

#include "MesaFixture.h"
#include "data/xAlertaKit.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

using mesatest::MesaTest;

// Checks how prescription items are flagged and how their grid cells are described. The setup puts
// products and their substances in the stock database, and the patient's allergy and one
// prescription in the main one. linha() adds an item with a kit of its own, and
// mesaNasPrescricoes() then commits and opens the list on a new desk, so the items have to be
// added first. The tests locate an item and compare its ESTADO or the cell values computed for it.
class MesaPrescricoes : public MesaTest {
protected:
    enum Produto { kAltaVigilancia = 501, kComAlergeno = 502, kComum = 503 };
    // The one substance the patient is allergic to.
    static constexpr int kSubstancia = 300;

    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        posiciona(codigocps);
        support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", kAltaVigilancia}, {"A_NOME", "HEPARINA"}, {"ALTAVIGILANCIA", "S"}});
        support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", kComAlergeno}, {"A_NOME", "DIPIRONA"}, {"ALTAVIGILANCIA", "N"}});
        support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", kComum}, {"A_NOME", "SORO"}});
        support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", kComAlergeno}, {"SUB_CODIX", kSubstancia}});
        // Has a substance as well, but 301 instead of 300, so the product must not raise the
        // allergy flag.
        support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", kComum}, {"SUB_CODIX", kSubstancia + 1}});
        // The stock database has a transaction of its own; the commit in mesaNasPrescricoes() does
        // not cover it.
        stockDb().defaultTransaction().commitRetaining();
        // PRINCIPIO holds the same code as SUB_CODIX in PRODUTOSUB, and that is how an allergy is
        // tied to a product.
        support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", kSubstancia}});
        notamed = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico},
                                                        {"DATAHORA", QDateTime::currentDateTime()}},
                                     "A_NOTAMED")
                      .toInt();
    }
    // A kit of the given products, in that order, prescribed on a line of its own.
    int linha(std::initializer_list<int> produtos, const QVariantMap& colunas = {})
    {
        // Counting starts after 900, so the first line of a test gets kit 901. One test asks for
        // that number directly.
        const int kit = ++ultimoKit;
        for (int p : produtos)
            support::insertRow(db(), "PACOTE2", {{"PACOTE", kit}, {"CODIGO", p}, {"QUANTIDADE", 1}});
        // Returns the item's SEQUENCIA, the value the grid's dataset shows as INDICE.
        return support::insertRow(db(), "NOTAMED2",
                                  junta({{"A_NOTAMED", notamed}, {"A_KITS", kit}, {"MEDICAMENT", "ITEM"}}, colunas),
                                  "SEQUENCIA")
            .toInt();
    }
    TCad_CPSMed& mesaNasPrescricoes()
    {
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        m.PageControl5()->setCurrentWidget(m.TabSheet12());
        m.MostraPaginaRegistro(m.TabListaPrescricao());
        return m;
    }
    int codigocps = 0, notamed = 0, ultimoKit = 900;
};

// A stands for an allergy and V for a high-alert drug. Kits with both products give A in either
// order, so a later V does not replace an earlier A; a common product or an empty kit gives no
// flag.
TEST_F(MesaPrescricoes, anAllergyWinsOverAHighAlertDrugWhateverComesLast)
{
    const struct {
        std::initializer_list<int> produtos;
        const char* estado;
    } casos[] = {
        {{kAltaVigilancia, kComAlergeno}, "A"},
        {{kComAlergeno, kAltaVigilancia}, "A"},
        {{kAltaVigilancia, kComum}, "V"},
        {{kComum}, ""},
        {{}, ""},
    };
    QList<std::pair<int, QString>> linhas;
    // The lines are created in table order, so kit 901 is the one with the high-alert product
    // first and the allergenic one second.
    for (const auto& c : casos)
        linhas << std::pair{linha(c.produtos), QString::fromLatin1(c.estado)};
    TCad_CPSMed& m = mesaNasPrescricoes();
    ASSERT_TRUE(m.ListaPrescricao()->active());
    // A kit of two products still counts as one item in the list.
    ASSERT_EQ(m.ListaPrescricaoItem()->recordCount(), int(linhas.size()));
    for (const auto& [sequencia, estado] : linhas) {
        ASSERT_TRUE(m.ListaPrescricaoItem()->locate("INDICE", sequencia));
        EXPECT_EQ(m.ListaPrescricaoItem()->field("ESTADO").asString(), estado) << sequencia;
    }

    // The routine alone, as the other prescription lists use it.
    EXPECT_EQ(AlertaKit(*Dados, 901, AlergiasDoPaciente(*Dados, kPaciente)), "A");
    // With no allergies given, the same kit falls back to the high-alert flag.
    EXPECT_EQ(AlertaKit(*Dados, 901, {}), "V");
}

// The cell is computed from the current row, so an item is located before its cells are asked for.
// The last argument picks the background, the grid colour for 0 and white for 1, and a selected
// cell takes the selection colour instead.
TEST_F(MesaPrescricoes, cellsOfTheItemGrid)
{
    const int suspenso = linha({kComum}, {{"SUSPENSO", "S"}, {"SENECESSARIO", "S"}, {"OK1", "H"}, {"OK2", "C"}});
    const int ativo = linha({kAltaVigilancia}, {{"OK1", "S"}, {"OK3", "N"}, {"OK4", "X"}});
    TCad_CPSMed& m = mesaNasPrescricoes();

    ASSERT_TRUE(m.ListaPrescricaoItem()->locate("INDICE", suspenso));
    const CelulaPrescricao nome = m.celulaItemPrescricao("DESCRICAO", false, 0);
    // A suspended item is written in red, in its other columns too.
    EXPECT_EQ(nome.fonte, QColor(Qt::red));
    EXPECT_FALSE(nome.comIcone);
    EXPECT_EQ(nome.fundo, Dados->CorDBGrid);
    EXPECT_EQ(m.celulaItemPrescricao("SENECESSARIO", false, 0).icone, 6);
    EXPECT_EQ(m.celulaItemPrescricao("SENECESSARIO", false, 0).fonte, QColor(Qt::red));
    EXPECT_EQ(m.celulaItemPrescricao("OK1", false, 0).icone, 1);
    EXPECT_EQ(m.celulaItemPrescricao("OK2", false, 0).icone, 3);
    EXPECT_EQ(m.celulaItemPrescricao("OK5", false, 0).icone, -1);
    // The column still counts as an icon column when it has nothing to draw: comIcone is true and
    // the icon is -1.
    EXPECT_TRUE(m.celulaItemPrescricao("OK5", false, 0).comIcone);

    ASSERT_TRUE(m.ListaPrescricaoItem()->locate("INDICE", ativo));
    EXPECT_EQ(m.celulaItemPrescricao("DESCRICAO", false, 1).fonte, QColor(Qt::black));
    EXPECT_EQ(m.celulaItemPrescricao("DESCRICAO", false, 1).fundo, QColor(Qt::white));
    EXPECT_EQ(m.celulaItemPrescricao("DESCRICAO", true, 1).fundo, Dados->CorSelecao);
    EXPECT_EQ(m.celulaItemPrescricao("SENECESSARIO", false, 1).icone, -1);
    EXPECT_EQ(m.celulaItemPrescricao("ESTADO", false, 1).icone, 5);
    EXPECT_EQ(m.celulaItemPrescricao("OK1", false, 1).icone, 2);
    EXPECT_EQ(m.celulaItemPrescricao("OK3", false, 1).icone, 0);
    // A letter with no icon of its own, such as X, gives -1 just like an empty value.
    EXPECT_EQ(m.celulaItemPrescricao("OK4", false, 1).icone, -1);
}

TEST_F(MesaPrescricoes, prescriptionsNewestFirst)
{
    // Added after the prescription of the setup but dated a day earlier. It is expected first, so
    // the list goes by A_NOTAMED and not by DATAHORA.
    const int segunda = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico},
                                                              {"DATAHORA", QDateTime::currentDateTime().addDays(-1)}},
                                           "A_NOTAMED")
                            .toInt();
    TCad_CPSMed& m = mesaNasPrescricoes();
    ASSERT_EQ(m.ListaPrescricao()->recordCount(), 2);
    m.ListaPrescricao()->first();
    EXPECT_EQ(m.ListaPrescricao()->field("A_NOTAMED").asInteger(), segunda);
}

}  // namespace
