// The list of the catalogue: its total column, the title sort shared by the form's grids,
// the code range and the detail lists of the current row.
#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "CatalogoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ValoresNaTela.h"

namespace catalogotest {
namespace {

// Seeds catalogue rows, opens the form and reads the outcome mostly from its datasets: totals,
// order after a title click, rows left by a code range, and detail lists. The helpers total and
// primeiroCodigo go through `form`, so abre() must come first, and both move the current row of
// the list. The sort column and direction are static members of TCad_Servicos, shared by its grids
// and not tied to one form object. The detail datasets follow the page shown, so a test selects
// the page before it uses the list.
class ServicosLista : public CatalogoTest {
protected:
    double total(const QString& codigo)
    {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(form->Servicos->locate("A_CODAMB", codigo));
        return form->Servicos->field("TotalGeral").asFloat();
    }
    QString primeiroCodigo()
    {
        form->Servicos->first();
        // Group and code together, as the range boxes take them: 00 and 10000001 give 0010000001.
        return form->Servicos->field("GRUPOSUS").asString() + form->Servicos->field("A_CODAMB").asString();
    }
    // Emits the header's own signal, which runs the sort as a click on the title would, without a
    // shown window.
    void clicaTitulo(TCad_Servicos& f, int coluna) { emit f.DBGrid1->horizontalHeader()->sectionClicked(coluna); }
};

TEST_F(ServicosLista, rowTotalByUnitsOrByPorte)
{
    support::insertRow(db(), "PORTE", {{"PORTE", "3A"}, {"VALOR", 100.0}});
    support::insertRow(db(), "PORTE", {{"PORTE", "UCO"}, {"VALOR", 20.0}});
    // With no GRUPO the amounts are simply added: 10 + 2 + 3 = 15.
    servico("10000001", {{"GRUPO", ""}, {"CH", 10.0}, {"CO", 2.0}, {"SP", 3.0}});
    // With a GRUPO, CH multiplies the value of the porte and CO that of the UCO: 2 x 100 + 1.5 x
    // 20 = 230.
    servico("10000002", {{"GRUPO", "1"}, {"CHB", "3A"}, {"CH", 2.0}, {"CO", 1.5}});
    // Porte 9Z has no row, so its part counts as zero and 2 x 20 = 40 remains.
    servico("10000003", {{"GRUPO", "1"}, {"CHB", "9Z"}, {"CH", 2.0}, {"CO", 2.0}});
    abre();
    EXPECT_DOUBLE_EQ(total("10000001"), 15.0);
    EXPECT_DOUBLE_EQ(total("10000002"), 230.0);
    EXPECT_DOUBLE_EQ(total("10000003"), 40.0);   // no row for the porte: only the UCO part
}

TEST_F(ServicosLista, firstClickOnTheFirstColumnSortsDescendingAndTheThirdAscending)
{
    // The groups are seeded as 00, 03, 01, so that neither sort order coincides with the order of
    // insertion.
    servico("10000001", {{"GRUPOSUS", "00"}});
    servico("10000002", {{"GRUPOSUS", "03"}});
    servico("10000003", {{"GRUPOSUS", "01"}});
    TCad_Servicos& f = abre();
    EXPECT_EQ(primeiroCodigo(), "0010000001");
    // The list opens sorted ascending by column 0, so the first click already repeats the current
    // column and reverses it; further clicks alternate.
    clicaTitulo(f, 0);
    EXPECT_EQ(TCad_Servicos::SentidoOrdem, "DESC");
    EXPECT_EQ(primeiroCodigo(), "0310000002");
    clicaTitulo(f, 0);
    EXPECT_EQ(primeiroCodigo(), "0010000001");
    clicaTitulo(f, 0);
    EXPECT_EQ(primeiroCodigo(), "0310000002");
    clicaTitulo(f, 3);   // another column starts ascending
    EXPECT_TRUE(TCad_Servicos::SentidoOrdem.isEmpty());
}

TEST_F(ServicosLista, anotherGridStartsFromTheSharedColumn)
{
    servico("10000001", {{"A_NOME", "ALFA"}});
    TCad_Servicos& f = abre();
    clicaTitulo(f, 3);
    EXPECT_TRUE(TCad_Servicos::SentidoOrdem.isEmpty());
    // MudaOrdem knows only the column number, not the grid: 3 again reverses the direction, while
    // 5 is new, so it is remembered and starts ascending.
    TCad_Servicos::MudaOrdem(3);   // the same column in a grid of the maintenance page
    EXPECT_EQ(TCad_Servicos::SentidoOrdem, "DESC");
    TCad_Servicos::MudaOrdem(5);
    EXPECT_TRUE(TCad_Servicos::SentidoOrdem.isEmpty());
    EXPECT_EQ(TCad_Servicos::ColunaOrdem, 5);
}

TEST_F(ServicosLista, codeRangeIsBoundAndInclusive)
{
    servico("10000001", {{"GRUPOSUS", "01"}});
    servico("10000002", {{"GRUPOSUS", "01"}});
    servico("10000003", {{"GRUPOSUS", "02"}});
    TCad_Servicos& f = abre();
    // Both ends are codes that exist, and both rows must be kept: 0110000002 and 0210000003.
    f.w_Busca1->setText("0110000002");
    f.w_Busca2->setText("0210000003");
    f.SpeedButton1Click();
    EXPECT_EQ(f.Servicos->recordCount(), 2);
    f.w_Busca1->clear();
    // An empty first box leaves the range open below. The quote and the words after the code must
    // have no effect as SQL: the count stays at the two rows up to 0110000002, not all three.
    f.w_Busca2->setText("0110000002' or ''='");
    f.SpeedButton1Click();
    EXPECT_EQ(f.Servicos->recordCount(), 2);
    f.SpeedButton4Click();
    EXPECT_EQ(f.Servicos->recordCount(), 3);
    // The dots and dashes of the box's mask may stay in its text, so they are removed before
    // checking that it is empty; text() returns a copy, and the box is not touched.
    EXPECT_TRUE(f.w_Busca2->text().remove('.').remove('-').trimmed().isEmpty());
}

TEST_F(ServicosLista, diagnosisMissingFromTheTableIsRefusedAndTheRowStaysInEdit)
{
    entraMestre();
    support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    servico("10000001");
    TCad_Servicos& f = abre();
    f.PageControl2->setCurrentWidget(f.TabSheet3);
    ASSERT_TRUE(f.CIDProc->active());
    f.CIDProc->append();
    dialogs.expect(ui::Error, "Cid-10 não cadastrado.");
    // The check runs as the field is set, not at the post, so the user can correct the code in the
    // same row, as the next lines do.
    EXPECT_THROW(f.CIDProc->field("CID10").setValue("Z999"), db::Abort);
    EXPECT_EQ(f.CIDProc->state(), db::State::Insert);
    f.CIDProc->field("CID10").setValue("J18");
    EXPECT_EQ(f.CIDProc->field("DESCR").asString(), "PNEUMONIA");
    f.CIDProc->post();
    EXPECT_EQ(support::countRows(db(), "CIDPROC", "CODIGOAMB = '10000001' AND TABELA = :T", {{"T", kTabela}}), 1);

    f.CIDProc->append();
    f.CIDProc->field("CID10").setValue("J18");
    // The repeated diagnosis passes the field check and is refused only by the database, hence
    // EngineError instead of Abort.
    EXPECT_THROW(f.CIDProc->post(), db::EngineError);   // once per procedure and table
}

TEST_F(ServicosLista, detailListsOpenOnlyWithTheirPage)
{
    servico("10000001");
    TCad_Servicos& f = abre();
    EXPECT_FALSE(f.CIDProc->active());
    f.PageControl2->setCurrentWidget(f.tsOutrasInf);
    EXPECT_TRUE(f.ServicosParte->active());
    EXPECT_TRUE(f.Procedimentos->active());
    // Leaving the page must close its lists again, not only leave them unseen.
    f.PageControl2->setCurrentWidget(f.tsGeral);
    EXPECT_FALSE(f.ServicosParte->active());
    EXPECT_FALSE(f.Procedimentos->active());
}

TEST_F(ServicosLista, packageTotalCountsEmptySharesAsZero)
{
    const int id = servico("10000001", {{"A_TIPO", "X"}});
    // Only two of the shares are filled; the total must still be 10 + 5.5 = 15.5.
    support::insertRow(db(), "SERVICOSPACOTE", {{"CODIGOSERV", id}, {"DIARIA", 10.0}, {"HONORARIO", 5.5}});
    TCad_Servicos& f = abre();
    // Shown by hand, so that the test does not depend on what the row's type does to the page.
    f.PageControl2->setTabVisible(f.PageControl2->indexOf(f.TabPacote), true);
    f.PageControl2->setCurrentWidget(f.TabPacote);
    ASSERT_TRUE(f.ServPacote->active());
    EXPECT_DOUBLE_EQ(f.ServPacote->field("TotalPacote").asFloat(), 15.5);
}

TEST_F(ServicosLista, partsReopenOnTheSameRow)
{
    entraMestre();
    const int id = servico("10000001");
    support::insertRow(db(), "SERVICOSPARTE", {{"CODIGOSERV", id}, {"NOME", "PRIMEIRA"}});
    TCad_Servicos& f = abre();
    f.PageControl2->setCurrentWidget(f.tsOutrasInf);
    f.ServicosParte->append();
    f.ServicosParte->field("NOME").setValue("SEGUNDA");
    f.ServicosParte->post();
    EXPECT_EQ(f.ServicosParte->recordCount(), 2);
    // After the post the list must stand on the new part, not fall back to the first. CODIGOSERV
    // was never set here: it comes from the current catalogue row.
    EXPECT_EQ(f.ServicosParte->field("NOME").asString(), "SEGUNDA");
    EXPECT_EQ(f.ServicosParte->field("CODIGOSERV").asInteger(), id);
}

}  // namespace
}  // namespace catalogotest

namespace catalogotest {
namespace {

TEST_F(ServicosLista, reactivationDropsTheFilterAndKeepsTheTable)
{
    servico("10000001", {}, kPadrao);
    servico("10000002", {}, kPadrao);
    TCad_Servicos& f = abre(kPadrao);
    f.w_Busca1->setText("0010000002");
    f.SpeedButton1Click();
    // Makes sure that the filter is really on; otherwise the two rows at the end would prove
    // nothing.
    ASSERT_EQ(f.Servicos->recordCount(), 1);
    f.FormActivate();
    // Reactivating must not fall back to another table while it drops the range.
    EXPECT_EQ(f.Servicos->param("TABELA").value().toInt(), kPadrao);
    EXPECT_EQ(f.Servicos->recordCount(), 2);
}

}  // namespace
// The table list and the code search are known by their captions beside them.
TEST_F(ServicosLista, theTableAndSearchBoxesAreNamedByTheirCaptions)
{
    abre();
    const std::pair<QWidget*, QString> casos[] = {{form->w_Tabela, "Tabela"},
                                                  {form->w_Busca1, "Buscar por Cod. AMB..."},
                                                  {form->w_Busca2, "até"}};
    for (const auto& [caixa, legenda] : casos) {
        const QList<QLabel*> legendas = form->findChildren<QLabel*>();
        // The link runs from the label to its box only, so the labels are searched for the one
        // whose buddy is this box.
        const auto l = std::find_if(legendas.begin(), legendas.end(), [caixa](QLabel* x) { return x->buddy() == caixa; });
        ASSERT_NE(l, legendas.end()) << legenda.toStdString();
        EXPECT_EQ((*l)->text(), legenda);
    }
}

}  // namespace catalogotest

namespace catalogotest {
namespace {

// The list reads as the detail page: titled by captions, amounts with their cents.
TEST_F(ServicosLista, theListShowsCaptionsAndAmountsInReais)
{
    servico("10000001", {{"CH", 150.0}, {"CO", 0.0}, {"SP", 12.5}, {"CUSTOEMBALAGEM", 2500.0}});
    TCad_Servicos& f = abre();
    ASSERT_TRUE(f.Servicos->locate("A_CODAMB", "10000001"));
    // The helper returns the columns still shown as raw numbers; an empty list means there are
    // none among these.
    EXPECT_EQ(uitest::valoresCrus(f, {"CH", "SP", "SADT", "TOTAL", "CUSTOEMBALAGEM"}), QStringList());
    EXPECT_EQ(f.Servicos->field("CH").displayText(), "150,00");
    EXPECT_EQ(f.Servicos->field("CUSTOEMBALAGEM").displayText(), "2.500,00");
}

}  // namespace
}  // namespace catalogotest
