// The lookup's price listing and the comparison of plans, read back from their PDFs.
#include <QComboBox>

#include "ConsultaPrecosFixture.h"
#include "TextoImpresso.h"
#include "billing/catalogue/prices/xDestinoTab2.h"
#include "billing/catalogue/prices/xFiltroComparaTab.h"
#include "billing/catalogue/lists/xListaTABAMBCompara.h"
#include "billing/catalogue/lists/xListaTAB_CONVENIO.h"
#include "fixtures/Rows.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace catalogotest {
namespace {

// Plan and fee table that Comparacao adds to the common data; the plan points to the table.
constexpr int kCbhpm = 60;
constexpr int kTabCbhpm = 23;

// Builds the two reports without their screens and checks the text taken from the printed output.
// Both helpers follow the same path: fill in the filter form, call Prepara for the report and let
// textoImpresso turn it into text. Base data comes from the fixture underneath, so a test adds
// only the procedures it is about.
class ListaPrecosConvenio : public ConsultaPrecosTest {
protected:
    void SetUp() override
    {
        ConsultaPrecosTest::SetUp();
        plano();
        // A table of another plan that sorts first by description: the listing must not use it.
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 29}, {"DESCRICAO", "AAA OUTRA"}, {"MOEDA", kMoeda},
                                               {"FILME", 99.0}, {"TIPO", "C"}});
        support::insertRow(db(), "MOEDAS", {{"A_CODMOE", kMoeda}, {"A_VALOR", 0.5}});
    }
    QString listagem(bool somenteAtivos)
    {
        TDestinoTab2 destino;
        destino.xConvenio = kPlanoLista;
        // The price of a consultation is given here, not taken from the fee table; it shows up as
        // 80,00 in the listing.
        destino.w_ValorConsulta = 80;
        destino.m_Filtro.tabHon = kHon;
        destino.m_Filtro.tabTaxa = kTaxa;
        ui::testing::marcaCaixa(*destino.CheckBox2, somenteAtivos);
        return textoImpresso(*destino.Prepara());
    }
    QString comparacao(const std::array<int, 5>& planos)
    {
        TFiltroComparaTab filtro;
        // FormActivate has to run first, since the plans are then looked up in the combo boxes by
        // their number. A 0 means an unused slot.
        filtro.FormActivate();
        for (std::size_t i = 0; i < 5; ++i)
            filtro.v_Convenio[i]->setCurrentIndex(filtro.v_Convenio[i]->findData(planos[i]));
        return textoImpresso(*filtro.Prepara());
    }
};

TEST_F(ListaPrecosConvenio, inactiveProceduresListedUnlessOnlyActiveAsked)
{
    procedimento("20101010", "ATIVO DA LISTA");
    procedimento("20101020", "DESLIGADO DA LISTA", kHon, {{"ATIVO", "N"}});
    const QString todos = listagem(false);
    EXPECT_TRUE(todos.contains("ATIVO DA LISTA")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("DESLIGADO DA LISTA"));
    EXPECT_FALSE(listagem(true).contains("DESLIGADO DA LISTA"));
}

// Two film prices are in play: the plan's 10,00 goes into the total, while the heading and the
// film column use the 12,00 of the plan's table. The decoy table with 99,00 must not appear in
// either.
TEST_F(ListaPrecosConvenio, titleAndFilmComeFromThePlansOwnTable)
{
    procedimento("20101010", "COM FILME", kHon, {{"CH", 10.0}, {"CO", 2.0}, {"A_FILME", 2.0}});
    procedimento("10101012", "CONSULTA");
    const QString texto = listagem(false);
    EXPECT_TRUE(texto.contains("Listagem da Tabela HONORARIOS DO PLANO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Vl. Filme (R$): 12,0000"));
    // (10 + 2) × 0,50 + 2 m² × 10,00 of the plan; HON 5,00; C.O. 1,00; film 2 × 12,00.
    const QString linha = texto.section("COM FILME", 1).section('\n', 0, 0).simplified();
    EXPECT_TRUE(linha.contains("26,00 5,00 1,00 24,00")) << linha.toStdString();
    const QString consulta = texto.section("CONSULTA", 1).section('\n', 0, 0).simplified();
    EXPECT_TRUE(consulta.contains("80,00")) << consulta.toStdString();
}

// Adds a plan priced by porte: 2A is worth 100,00 and each unit of CO 4,00.
class Comparacao : public ListaPrecosConvenio {
protected:
    void SetUp() override
    {
        ListaPrecosConvenio::SetUp();
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabCbhpm}, {"DESCRICAO", "CBHPM"}, {"MOEDA", kMoeda}, {"TIPO", "C"}});
        convenio({{"A_NOME", "PLANO CBHPM"}, {"TABHON", kTabCbhpm}, {"TABCBHPM", kTabCbhpm}, {"FILME", 10.0}}, kCbhpm);
        // The value is valid from yesterday to tomorrow, so today lies inside the period even if
        // the date changes during the run.
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoeda}, {"A_NOME", "CH"}, {"A_VALOR", 0.5},
                                               {"A_INICIO", dia(QDate::currentDate().addDays(-1))},
                                               {"A_FIM", dia(QDate::currentDate().addDays(1))}});
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kCbhpm}, {"PORTE", "2A"}, {"VALOR", 100.0}});
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kCbhpm}, {"PORTE", "UCO"}, {"VALOR", 4.0}});
    }
};

// CH 10 × 0,50 = 5,00 plus CO 2 × 0,50 = 1,00 gives 6,00. Both slots must print that same line;
// amounts added up from one slot to the next would break the second.
TEST_F(Comparacao, samePlanInTwoSlotsPrintsTwoEqualLines)
{
    procedimento("20101010", "AVALIACAO", kHon, {{"CH", 10.0}, {"CO", 2.0}});
    const QString texto = comparacao({kPlanoLista, kPlanoLista, 0, 0, 0});
    const QString linha = QString::number(kPlanoLista) + " PLANO DA LISTA 5,00 1,00 0,00 6,00";
    EXPECT_EQ(texto.simplified().count(linha), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Validado para tabelas tipo TUSS"));
}

// The first procedure costs 100,00 + 5 × 4,00 = 120,00. The second has CO 0 and must print 0,00
// and 100,00; a CO left over from the line before would show 20,00 again, so the order of the two
// codes matters.
TEST_F(Comparacao, cbhpmProcedureWithoutCOShowsZeroAfterOneWithIt)
{
    servico("30101010", {{"A_NOME", "COM CO"}, {"CH", 1.0}, {"CO", 5.0}, {"CHB", "2A"}}, kTabCbhpm);
    servico("30101020", {{"A_NOME", "SEM CO"}, {"CH", 1.0}, {"CO", 0.0}, {"CHB", "2A"}}, kTabCbhpm);
    const QString texto = comparacao({kCbhpm, 0, 0, 0, 0}).simplified();
    EXPECT_TRUE(texto.contains(QString::number(kCbhpm) + " PLANO CBHPM 100,00 20,00 0,00 120,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::number(kCbhpm) + " PLANO CBHPM 100,00 0,00 0,00 100,00")) << texto.toStdString();
}

}  // namespace
}  // namespace catalogotest
