// The copy of a fee table into another one (index, "Não Copia Valor.", the CBHPM
// conversion), the index adjustment of a selection, and their arithmetic.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "ManutencaoFixture.h"
#include "billing/catalogue/procedures/xValoresCopia.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace catalogotest {
namespace {

// Drives the maintenance form through a whole copy and reads the result back from the database. A
// test inserts origin rows with servico, opens the form on an origin and a destination table with
// manutencao, sets the index, options or selection, and clicks BotaoCopia. Different tables make
// the click copy rows; the same table on both sides makes it adjust prices in place. Expected
// dialogs have to be queued before the click, because they come up while it runs.
class CopiaTabela : public ManutencaoTest {
protected:
    // Runs a copy that should succeed. The final message counts updated rows as well as appended
    // ones, so quantos is the number of origin rows selected, not the growth of the destination.
    // The static flag outlives the form, so it has to be down again once the copy ends.
    void copia(TCad_Servicos& f, int quantos)
    {
        dialogs.expect(ui::Information,
                       QStringLiteral("Final de Processo!\rForam Adicionados: %1 códigos.").arg(quantos));
        f.BotaoCopia->click();
        dialogs.verify();
        EXPECT_FALSE(TCad_Servicos::CopiandoTabela);
    }
};

TEST(ValoresCopia, roundingAndTheCbhpmConversion)
{
    EXPECT_DOUBLE_EQ(servicos::Arredonda(12.3456L * 1.1L, 3), 13.580);
    EXPECT_DOUBLE_EQ(servicos::Arredonda(0.0125L, 3), 0.012);   // a tie goes to the even digit
    EXPECT_DOUBLE_EQ(servicos::Arredonda(0.0135L, 3), 0.014);
    EXPECT_DOUBLE_EQ(servicos::Arredonda(2.5L, 0), 2.0);
    // CH is multiplied by the value of the porte and CO adds 11.5 per unit: 3A with CH 1 gives 69
    // with no CO and 69 + 2 × 11.5 = 92 with CO 2. An unknown porte contributes nothing, which
    // leaves 23 for "99". Trailing blanks in the porte are ignored.
    const struct {
        const char* porte;
        double ch, co, valor;
    } casos[] = {
        {"3A", 1, 2, 92}, {"3A  ", 1, 0, 69}, {"14C", 0.5, 0, 1050}, {"99", 1, 2, 23}, {"", 3, 0, 0},
        {"1A", 1.333, 0, 10.66},   // 10.664 to 2 decimals
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(servicos::CalculaValorCBHPM(QString::fromLatin1(c.porte), c.ch, c.co), c.valor) << c.porte;
}

// Each case copies one origin row into an empty destination and lists just the columns it cares
// about. With index 10, 12.3456 × 1.1 = 13.58016 is stored as 13.58. The conversion cases put "x"
// in the index field, which shows that the index is not read when converting; in a plain copy such
// text stops the run.
TEST_F(CopiaTabela, optionsOfTheCopyAsATable)
{
    entraMestre();
    const struct {
        const char* caso;
        const char* indice;
        bool naoCopiaValor, converte;
        QVariantMap origem;
        QVariantMap esperado;
    } casos[] = {
        {"index 10", "10", false, false, {{"CH", 12.3456}, {"CO", 2.0}, {"A_MAXIMO", 50}},
         {{"CH", 13.58}, {"CO", 2.2}, {"A_MAXIMO", 50}}},
        {"index 2,5", "2,5", false, false, {{"CH", 100.0}, {"CO", 0.0}}, {{"CH", 102.5}, {"CO", 0.0}}},
        {"empty CO keeps the destination's", "10", false, false, {{"CH", 10.0}, {"CO", QVariant()}},
         {{"CH", 11.0}, {"CO", 0.0}}},
        {"maximum outside 0-124", "0", false, false, {{"A_MAXIMO", 200}}, {{"A_MAXIMO", 125}}},
        {"no values", "10", true, false,
         {{"CH", 50.0}, {"CO", 5.0}, {"A_NOME", "RX TORAX"}, {"A_MAXIMO", 60}, {"ATIVO", "N"}, {"DHE", "S"},
          {"A_PORTE", 3}, {"GRUPO", "7"}, {"A_FILME", 2.0}},
         {{"CH", 0.0}, {"CO", 0.0}, {"A_NOME", "RX TORAX"}, {"A_MAXIMO", 60}, {"ATIVO", "S"}, {"A_PORTE", 0},
          {"GRUPO", "0"}, {"A_FILME", 0.0}}},
        {"conversion 3A", "x", false, true, {{"CHB", "3A"}, {"CH", 1.0}, {"CO", 2.0}}, {{"CH", 92.0}, {"CO", 0.0}}},
        {"porte outside the table", "x", false, true, {{"CHB", "99"}, {"CH", 1.0}, {"CO", 2.0}},
         {{"CH", 23.0}, {"CO", 0.0}}},
        {"conversion with empty CO", "x", false, true, {{"CHB", "1A"}, {"CH", 2.0}, {"CO", QVariant()}},
         {{"CH", 16.0}}},
        {"empty flags keep the destination's", "0", false, false, {{"AUTORIZACAO", QVariant()}, {"ATIVO", QVariant()}},
         {{"ATIVO", "S"}, {"AUTORIZACAO", ""}}},
        {"values and flags", "0", false, false,
         {{"ATIVO", "N"}, {"DHE", "X"}, {"A_PORTE", 3}, {"GRUPO", "7"}, {"A_FILME", 2.0}, {"AUTORIZACAO", "S"}},
         {{"ATIVO", "N"}, {"DHE", "N"}, {"A_PORTE", 3}, {"GRUPO", "7"}, {"A_FILME", 2.0}, {"AUTORIZACAO", "S"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both tables are emptied for each case; a row left from the one before would turn the
        // append into an update and hide the values a new row starts with.
        executa("delete from SERVICOS");
        servico("10101012", c.origem);
        TCad_Servicos& f = manutencao(kTabela, kDestino);
        f.Spin1->setText(QString::fromLatin1(c.indice));
        f.CheckBox6->setChecked(c.naoCopiaValor);
        f.w_ConverteTabela->setChecked(c.converte);
        copia(f, 1);
        // Comparing as text lets numbers, strings and flags share one loop. A null column and an
        // empty string both read as "", so the AUTORIZACAO case accepts either.
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(colunaDe(kDestino, "10101012", it.key()).toString(), it.value().toString()) << it.key().toStdString();
        EXPECT_EQ(colunaDe(kDestino, "10101012", "TABELA").toInt(), kDestino);
    }
}

// Of three origin rows, the code range lets two through: 10101012 already exists in the
// destination and is updated, 10101020 is appended. The message therefore says 2, and the
// destination also ends with 2 rows.
TEST_F(CopiaTabela, existingCodesAreUpdatedAndTheRestAppendedWithinTheSelection)
{
    entraMestre();
    servico("10101012", {{"CH", 3.0}, {"A_NOME", "NOVO NOME"}});
    servico("10101020", {{"CH", 4.0}, {"A_TIPO", "H"}});
    servico("20101010", {{"CH", 5.0}});   // outside the range
    // The key is kept to prove that the update happens in place: a delete followed by an insert
    // would give the row another CODIGOSERV.
    const int existente = servico("10101012", {{"CH", 1.0}, {"A_NOME", "VELHO"}}, kDestino);
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    f.w_CodAmb1->setText("10000000");
    f.w_CodAmb2->setText("10999999");
    copia(f, 2);
    EXPECT_EQ(colunaDe(kDestino, "10101012", "CODIGOSERV").toInt(), existente);
    EXPECT_EQ(colunaDe(kDestino, "10101012", "A_NOME").toString(), "NOVO NOME");
    EXPECT_DOUBLE_EQ(colunaDe(kDestino, "10101020", "CH").toDouble(), 4.0);
    EXPECT_EQ(colunaDe(kDestino, "10101020", "ORDEM").toInt(), 5000);   // the print order of type H
    EXPECT_EQ(linhas(kDestino), 2);
    // The list stands on the destination table afterwards.
    EXPECT_EQ(f.Servicos->field("TABELA").asInteger(), kDestino);
}

// The group belongs to the origin row alone: 04 in the SUS table becomes 00 in the destination, so
// the lookup has to ask for group "00" to find the copy.
TEST_F(CopiaTabela, aSusOriginRowGivesANewRowOfGroup00)
{
    entraMestre();
    servico("03010012", {{"GRUPOSUS", "04"}, {"CH", 2.0}}, kSUS);
    TCad_Servicos& f = manutencao(kSUS, kDestino);
    copia(f, 1);
    EXPECT_DOUBLE_EQ(colunaDe(kDestino, "03010012", "CH", "00").toDouble(), 2.0);
}

// The second origin row has group 03 and so is taken as new, but it would be stored as group 00,
// where the same code already stands. The copy stops there: the row before it stays, the one after
// it is never reached. The copia helper doesn't fit, since it waits for the final message.
TEST_F(CopiaTabela, aNewRowMeetingTheDuplicateCheckStopsTheCopyAfterTheRowsBefore)
{
    direitos("S", "S", "S");
    servico("01010012", {{"GRUPOSUS", "02"}}, kSUS);
    servico("02020012", {{"GRUPOSUS", "03"}}, kSUS);
    servico("03030012", {{"GRUPOSUS", "04"}}, kSUS);
    servico("02020012", {{"A_NOME", "JA EXISTE"}}, kDestino);   // same code, group 00
    TCad_Servicos& f = manutencao(kSUS, kDestino);
    dialogs.expect(ui::Error, "Codigo já Cadastrado\rJA EXISTE");
    f.BotaoCopia->click();
    dialogs.verify();
    // The flag must be cleared on the failure path too, and the dataset must be back in Browse,
    // with no half-entered row pending.
    EXPECT_FALSE(TCad_Servicos::CopiandoTabela);
    EXPECT_EQ(colunas(kDestino, "01010012", "CODIGOSERV").size(), 1);
    EXPECT_EQ(colunas(kDestino, "02020012", "CODIGOSERV").size(), 1);
    EXPECT_TRUE(colunas(kDestino, "03030012", "CODIGOSERV").isEmpty());
    EXPECT_EQ(f.Servicos->state(), db::State::Browse);
}

// The index is converted before the first row is written, so bad text leaves the destination with
// no rows instead of a partial copy.
TEST_F(CopiaTabela, anIndexThatIsNoNumberStopsTheCopyBeforeAnyRow)
{
    entraMestre();
    servico("10101012");
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    f.Spin1->setText("dez");
    dialogs.expect(ui::Error, "'dez' não é um valor numérico válido");
    f.BotaoCopia->click();
    dialogs.verify();
    EXPECT_EQ(linhas(kDestino), 0);
}

// With one table on both sides, the button asks for confirmation and then multiplies CH and CO by
// 1 + index / 100. Rows c1 and c2 are in the selection; h falls out by its type and outra by its
// table, and both must keep their 100.
TEST_F(CopiaTabela, adjustmentMultipliesExactlyTheSelection)
{
    entraMestre();
    const int c1 = servico("10101012", {{"CH", 100.0}, {"CO", 10.0}});
    const int c2 = servico("99999999", {{"CH", 2.0}, {"CO", QVariant()}});
    const int h = servico("20101012", {{"CH", 100.0}, {"CO", 10.0}, {"A_TIPO", "H"}});
    const int outra = servico("10101012", {{"CH", 100.0}}, kDestino);
    TCad_Servicos& f = manutencao(kTabela, kTabela);
    ui::testing::escolheNaLista(*f.w_TipoProcedimento, "C- Procedimentos Especiais");
    f.Spin1->setText("5");
    dialogs.expect(ui::Warning, "Tem certeza que deseja reajustar a tabela AMB 92\rcom o índice de: 5%", ui::Button::Yes);
    f.BotaoCopia->click();
    EXPECT_DOUBLE_EQ(coluna(c1, "CH").toDouble(), 105.0);
    EXPECT_DOUBLE_EQ(coluna(c1, "CO").toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(coluna(c2, "CH").toDouble(), 2.1);
    // An empty CO stays null, as null times the factor is null; turning it into 0 would change
    // what the row says.
    EXPECT_TRUE(coluna(c2, "CO").isNull());
    // The adjustment also stamps the logged-in user on the rows it changes.
    EXPECT_EQ(coluna(c1, "A_CODIGO").toInt(), Dados->UsuarioLogado());
    EXPECT_DOUBLE_EQ(coluna(h, "CH").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(coluna(outra, "CH").toDouble(), 100.0);
    EXPECT_EQ(f.ServicoOrigem->recordCount(), 2);   // the selection is reopened

    // A second adjustment works on the stored result of the first: 100 × 1.05 = 105, then 105 ×
    // 1.025 = 107.625. Answering No afterwards must leave that value alone.
    f.Spin1->setText("2,5");
    dialogs.expect(ui::Warning, "Tem certeza que deseja reajustar a tabela AMB 92\rcom o índice de: 2,5%", ui::Button::Yes);
    f.BotaoCopia->click();
    EXPECT_DOUBLE_EQ(coluna(c1, "CH").toDouble(), 105.0 * 1.025);

    dialogs.expect(ui::Warning, "Tem certeza que deseja reajustar a tabela AMB 92\rcom o índice de: 2,5%", ui::Button::No);
    f.BotaoCopia->click();
    EXPECT_DOUBLE_EQ(coluna(c1, "CH").toDouble(), 105.0 * 1.025);
}

// SqlReajuste returns the statement and fills p with the values to bind. The absence of any digit
// in the text shows that factor and code limits travel as parameters; 7.25 becomes 1 + 7.25 / 100
// = 1.0725. Parameter names have to be free of digits as well.
TEST_F(CopiaTabela, adjustmentStatementCarriesNoNumberOfItsOwn)
{
    entraMestre();
    TCad_Servicos& f = manutencao(kTabela, kTabela);
    f.w_CodAmb1->setText("10000000");
    ui::testing::escolheNaLista(*f.w_TipoProcedimento, "H- Honorário Médico");
    QVariantMap p;
    const QString sql = f.SqlReajuste(7.25, p);
    EXPECT_FALSE(sql.contains(QRegularExpression("[0-9]"))) << sql.toStdString();
    EXPECT_DOUBLE_EQ(p.value("FATOR").toDouble(), 1.0725);
    EXPECT_EQ(p.value("CODAMBINICIO").toString(), "10000000");
    EXPECT_EQ(p.value("TIPO").toString(), "H");
}

TEST_F(CopiaTabela, tableListsOpenWithThePageAndSortByTheSharedColumnButNotByTheCount)
{
    entraMestre();
    servico("10101012");
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // Walks the whole dataset and leaves it at the end, so a caller has to go back to first()
    // before reading a field.
    auto ordem = [](db::DataSet* ds) {
        QStringList v;
        for (ds->first(); !ds->eof(); ds->next())
            v << ds->field("DESCRICAO").asString();
        return v;
    };
    const QStringList porNome = {"AMB 92", "CBHPM 5", "CBHPM PADRAO", "DESTINO", "SUS"};
    EXPECT_EQ(ordem(f.TabOrigem), porNome);
    f.TabOrigem->first();
    EXPECT_EQ(f.TabOrigem->field("QTDETOTAL").asInteger(), 1);
    emit f.DBGrid2->horizontalHeader()->sectionClicked(2);   // the count: no order
    EXPECT_EQ(ordem(f.TabOrigem), porNome);
    emit f.DBGrid2->horizontalHeader()->sectionClicked(0);   // "Codigo", first click on the shared column 0
    EXPECT_EQ(ordem(f.TabOrigem), QStringList({"CBHPM 5", "SUS", "DESTINO", "CBHPM PADRAO", "AMB 92"}));
    // Both grids share the sort state. A click on the other grid's column 0 counts as the second
    // click on that column, so TabDestino comes out in exactly the reverse of the order TabOrigem
    // has just shown.
    emit f.DBGrid3->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(ordem(f.TabDestino), QStringList({"AMB 92", "CBHPM PADRAO", "DESTINO", "SUS", "CBHPM 5"}));
    // Leaving the page closes both lists.
    f.PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(f.TabOrigem->active());
    EXPECT_FALSE(f.TabDestino->active());
}

// Item 1 of the list is a separator, not a type. Choosing it moves on to the following item, so
// the filter never rests on a line without meaning.
TEST_F(CopiaTabela, separatorOfTheTypeFilterSelectsTheNextItem)
{
    entraMestre();
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    ui::testing::escolheNaLista(*f.w_TipoProcedimento, 1);
    EXPECT_EQ(f.w_TipoProcedimento->currentText(), "A - Aparelhos Especiais");
}

}  // namespace
}  // namespace catalogotest
