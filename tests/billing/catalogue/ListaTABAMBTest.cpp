// The fee-table listing read back from its PDF: the range, the amounts valued at the
// currency in force, classes without a value and tables already in money.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

#include "CatalogoFixture.h"
#include "TextoImpresso.h"
#include "billing/catalogue/lists/xDestinoTab1.h"
#include "billing/catalogue/lists/xListaTABAMB.h"
#include "fixtures/Rows.h"

namespace catalogotest {
namespace {

// Ties the inserted rows to the listing: the table is created with this number, servico() files
// its rows under it and lista() chooses it.
constexpr int kListada = 5;
// Joins the table to its currency: tabela() writes it as MOEDA and moedaEmVigor() as the MOEDAS of
// the currency row.
constexpr int kMoedaListada = 8;

// Sets up one table and its currency, then reads the listing back as text. Both rows must be in
// the database before lista() runs, because Prepara() returns null when no currency is in force.
class ListaTABAMB : public CatalogoTest {
protected:
    void tabela(const QVariantMap& colunas = {})
    {
        // A test's own columns take the place of these defaults: moneyTableTotalsCHAndCO passes
        // TIPO "T" instead of "C".
        support::insertRow(db(), "TABELAHON",
                           junta({{"NUMERO", kListada}, {"DESCRICAO", "AMB LISTADA"}, {"MOEDA", kMoedaListada},
                                  {"FILME", 20.0}, {"TIPO", "C"}, {"PADRAO", "2"}},
                                 colunas));
    }
    void moedaEmVigor(double valor)
    {
        // The validity runs 30 days to either side of today, so the result does not depend on the
        // day the tests run.
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoedaListada}, {"A_NOME", "CH"}, {"A_VALOR", valor},
                                               {"A_INICIO", dia(QDate::currentDate().addDays(-30))},
                                               {"A_FIM", dia(QDate::currentDate().addDays(30))}});
    }
    QString lista(const QString& inicial = "0000000000", const QString& final = "9999999999")
    {
        TDestinoTab1 destino;
        destino.EscolheTabela(kListada);
        destino.w_Inicial->setText(inicial);
        destino.w_Final->setText(final);
        TListaTABAMB* l = destino.Prepara();
        // A refused listing comes back as empty text, which would satisfy an EXPECT_FALSE on
        // contains(); a test needs a positive check beside it.
        if (!l)
            return {};
        return textoImpresso(*l);
    }
};

TEST_F(ListaTABAMB, rangeOfOneGroupListsThatGroupOnly)
{
    tabela();
    moedaEmVigor(0.5);
    servico("01010012", {{"GRUPOSUS", "01"}, {"A_NOME", "PRIMEIRO DO GRUPO"}}, kListada);
    servico("99999990", {{"GRUPOSUS", "01"}, {"A_NOME", "ULTIMO DO GRUPO"}}, kListada);
    servico("01010012", {{"GRUPOSUS", "02"}, {"A_NOME", "OUTRO GRUPO"}}, kListada);
    // The bounds are the two-digit group followed by the eight-digit code: 0101010012 and
    // 0199999990 fall inside, while the same code in group 02 gives 0201010012, past the end.
    const QString texto = lista("0101000000", "0199999999");
    EXPECT_TRUE(texto.contains("Listagem da Tabela AMB LISTADA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PRIMEIRO DO GRUPO"));
    EXPECT_TRUE(texto.contains("ULTIMO DO GRUPO"));
    EXPECT_FALSE(texto.contains("OUTRO GRUPO"));
    EXPECT_TRUE(texto.contains("01.01.001-2"));   // the code without its group
}

TEST_F(ListaTABAMB, amountsAtTheCurrencyAndFilmValues)
{
    tabela();
    moedaEmVigor(0.5);
    servico("10101012", {{"CH", 10.0}, {"CO", 2.0}, {"A_FILME", 1.0}, {"A_NOME", "RX TORAX"}}, kListada);
    const QString texto = lista();
    EXPECT_TRUE(texto.contains("Vl. Padrão (R$): 0,5000")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Vl. Filme (R$): 20,0000"));
    // Takes what follows the name up to the line break; simplified() reduces the column spacing to
    // single spaces so the amounts can be compared as one string.
    const QString linha = texto.section("RX TORAX", 1).section('\n', 0, 0).simplified();
    // CO 2 x 0.5 = 1.00, CH 10 x 0.5 = 5.00, film 1 x 20 = 20.00, and the total 26.00.
    EXPECT_TRUE(linha.contains("1,00 5,00 20,00 26,00")) << texto.toStdString();
}

TEST_F(ListaTABAMB, classWithoutPorteRowPrintsNoAmounts)
{
    tabela();
    moedaEmVigor(0.5);
    support::insertRow(db(), "PORTE", {{"PORTE", "UCO"}, {"VALOR", 12.0}});
    servico("10101012", {{"CH", 1.0}, {"CO", 2.0}, {"CHB", "9Z"}, {"A_NOME", "SEM PORTE"}}, kListada);
    const QString texto = lista();
    const QString linha = texto.section("SEM PORTE", 1).section('\n', 0, 0);
    // A printed amount would bring its decimal comma, so a line without commas has no amounts.
    EXPECT_FALSE(linha.contains(',')) << linha.toStdString();
    EXPECT_TRUE(texto.contains("Vl. Padrão (R$): 12,0000"));   // the first row has a class: the UCO value
}

TEST_F(ListaTABAMB, moneyTableTotalsCHAndCO)
{
    tabela({{"TIPO", "T"}});
    // The rate of 3 makes a wrong conversion visible: CH 10 would print as 30,00 and not as the
    // 10,00 expected below.
    moedaEmVigor(3.0);
    servico("10101012", {{"CH", 10.0}, {"CO", 2.5}, {"A_NOME", "TAXA DE SALA"}}, kListada);
    const QString texto = lista();
    const QString linha = texto.section("TAXA DE SALA", 1).section('\n', 0, 0).simplified();
    EXPECT_TRUE(linha.contains("2,50 10,00 12,50")) << linha.toStdString();
}

TEST_F(ListaTABAMB, currencyOutOfForceStopsTheListing)
{
    tabela();
    dialogs.expect(ui::Warning, "Moeda fora da vigência!");
    // Calls Prepara() directly, since lista() would turn the null pointer into empty text.
    TDestinoTab1 destino;
    destino.EscolheTabela(kListada);
    EXPECT_EQ(destino.Prepara(), nullptr);
}

TEST_F(ListaTABAMB, susTablesShowTheGroupInTheCode)
{
    // With "8" the two group digits stay in front; with "2" they are dropped, so 0010101012 prints
    // as 10.10.101-2.
    EXPECT_EQ(TListaTABAMB::MascaraCodigo("0301010072", "8"), "03.01.01.007-2");
    EXPECT_EQ(TListaTABAMB::MascaraCodigo("0010101012", "2"), "10.10.101-2");
}

}  // namespace
}  // namespace catalogotest
