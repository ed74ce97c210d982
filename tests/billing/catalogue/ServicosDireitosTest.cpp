// Who may include, change and delete catalogue rows, and what the company kind shows.
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "CatalogoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"

namespace catalogotest {
namespace {

// Sets up the user's rights or the company kind, opens the form and checks its buttons, its
// visible pages and the changes its dataset refuses. The seeding comes before abre(), because the
// state checked right after opening already depends on it. Refusals are tested on the dataset
// itself, so they hold even where a button is bypassed.
class ServicosDireitos : public CatalogoTest {};

TEST_F(ServicosDireitos, masterUserHasEveryRightWhateverTheRowsSay)
{
    entraMestre();
    // The rights row denies everything, so the enabled buttons below can come only from the master
    // user.
    direitos("N", "N", "N");
    servico("10101012");
    TCad_Servicos& f = abre();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_TRUE(f.Excluir->isEnabled());
    EXPECT_TRUE(f.BotaoCopia->isEnabled());
    EXPECT_TRUE(f.BotaoAbrir->isEnabled());
}

TEST_F(ServicosDireitos, includeWithoutChangeDisablesCopyAndSelection)
{
    // The middle letter is the right to change. Copy and selection follow it, not the right to
    // include, which is granted here.
    direitos("S", "N", "S");
    servico("10101012");
    TCad_Servicos& f = abre();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_TRUE(f.Excluir->isEnabled());
    EXPECT_FALSE(f.BotaoCopia->isEnabled());
    EXPECT_FALSE(f.BotaoAbrir->isEnabled());
}

TEST_F(ServicosDireitos, noRightsRowDisablesCopyAndSelection)
{
    // No rights row is inserted, and its absence must count as a refusal, not as a permission.
    servico("10101012");
    TCad_Servicos& f = abre();
    EXPECT_FALSE(f.BotaoCopia->isEnabled());
    EXPECT_FALSE(f.BotaoAbrir->isEnabled());
    EXPECT_FALSE(f.Incluir->isEnabled());
}

TEST_F(ServicosDireitos, plainUserWithoutRightsIsRefusedEveryChange)
{
    direitos("N", "N", "N");
    servico("10101012");
    TCad_Servicos& f = abre();
    // The message is expected before the call because it appears during it. The exception then
    // stops the operation, which is why the dataset is still browsing and the row still there at
    // the end.
    dialogs.expect(ui::Error, "Você não tem permissão para Incluir!");
    EXPECT_THROW(f.Servicos->append(), db::Abort);
    dialogs.expect(ui::Error, "Você não tem permissão para Alterar!");
    EXPECT_THROW(f.Servicos->edit(), db::Abort);
    dialogs.expect(ui::Error, "Você não tem permissão para Excluir!");
    EXPECT_THROW(f.Servicos->remove(), db::Abort);
    EXPECT_EQ(f.Servicos->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "SERVICOS"), 1);
}

TEST_F(ServicosDireitos, susInstallationShowsAgreementsAndNoTussPages)
{
    empresa({{"TIPOEMPRESA", "3"}});
    TCad_Servicos& f = abre();
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TSPactuacao)));
    // A hidden tab keeps its index in a QTabWidget, so indexOf still finds the page.
    for (QWidget* p : {f.TabSheet8, f.TabSheet9, f.TabSheet10})
        EXPECT_FALSE(f.PageControl4->isTabVisible(f.PageControl4->indexOf(p)));
}

TEST_F(ServicosDireitos, otherInstallationsHaveTussAndNoAgreements)
{
    empresa({{"TIPOEMPRESA", "1"}});
    TCad_Servicos& f = abre();
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TSPactuacao)));
    EXPECT_TRUE(f.PageControl4->isTabVisible(f.PageControl4->indexOf(f.TabSheet8)));
}

TEST_F(ServicosDireitos, stateLabelAndButtonsFollowTheDataset)
{
    // The master user is needed here, since edit() and append() would otherwise be refused.
    entraMestre();
    servico("10101012");
    TCad_Servicos& f = abre();
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    f.Servicos->edit();
    EXPECT_EQ(f.Estado->text(), "Editando...");
    EXPECT_TRUE(f.Confirmar->isEnabled());
    EXPECT_FALSE(f.Incluir->isEnabled());
    // Back to browsing first, so that the insert label does not depend on the pending edit.
    f.Servicos->cancel();
    f.Servicos->append();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
}

TEST_F(ServicosDireitos, tableChoiceShowsItsCurrency)
{
    TCad_Servicos& f = abre();
    // No table is picked in the test; the label must already be filled for the one the form opens
    // with.
    EXPECT_EQ(f.w_Moeda->text(), "Moeda -> CH AMB");
}

}  // namespace
}  // namespace catalogotest

namespace catalogotest {
namespace {

TEST_F(ServicosDireitos, auditShowsWhoIncludedAndWhoChangedTheRow)
{
    entraMestre();
    // DATA1 is shown as the inclusion and DATA2 as the last change. The time 8:05 prints with
    // seconds, as 08:05:00, and the old value 4.0 without decimals, as 4.
    servico("10101012", {{"CODIGO", "1"}, {"A_CODIGO", kUsuario}, {"CH_ANTIGO", 4.0},
                         {"DATA1", QDateTime(QDate(2024, 5, 2), QTime(10, 30))},
                         {"DATA2", QDateTime(QDate(2024, 6, 3), QTime(8, 5))}});
    TCad_Servicos& f = abre();
    dialogs.expect(ui::Information,
                   "Responsável pela inclusão: ADMINISTRADOR\rData da Inclusão: 02/05/2024 10:30:00\r"
                   "Responsável pela Ult. Alteração: MARIA OPERADORA\rData da Alteração: 03/06/2024 08:05:00\r"
                   "Valor CH Antigo: 4");
    f.BotaoAuditoria->click();
}

}  // namespace
}  // namespace catalogotest
