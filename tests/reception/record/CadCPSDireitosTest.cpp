// The rights the attendance record applies when shown, its function keys and the record
// actions "Alterar" and "Cancelar" with the navigation actions.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace cadcpsdireitostest {
namespace {

using registrocpstest::CadCPSRegistro;

// The program name under which the tests store INCLUIR, ALTERAR and EXCLUIR for the record's
// buttons.
const char* const kAlterar = "Atendimentos Convênios";

// Tests grant rights or restrictions before opening the record, then drive it by clicks, keys and
// actions and read the result from the state of the data sets. mostra() is needed only where the
// outcome depends on which control has the focus.
class CadCPSDireitos : public CadCPSRegistro {
protected:
    // The record's window shown and active, so that its controls take the focus.
    void mostra()
    {
        area->show();
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    }
};

TEST_F(CadCPSDireitos, bloqueiosNuncaParaOMestre)
{
    for (const char* d : {"Bloquear Desconto na conta AMB/EMG", "Bloquear MatMed na conta AMB/EMG",
                          "Bloquear MatMed na conta INT"})
        direito(d);
    TCad_CPS& f = abreEm(atendimento());
    // FormShow() applies the user's rights to the form and to the flags in Dados. Calling it again
    // on the same form after entraMestre() must undo every block, not merely refrain from setting
    // it.
    f.FormShow();
    EXPECT_TRUE(f.DBEdit3()->dataReadOnly());
    EXPECT_TRUE(Dados->BloqueaMatMedAMBEMG);
    EXPECT_TRUE(Dados->BloqueaMatMedINT);

    entraMestre();
    f.FormShow();
    EXPECT_FALSE(f.DBEdit3()->dataReadOnly());
    EXPECT_FALSE(Dados->BloqueaMatMedAMBEMG);
    EXPECT_FALSE(Dados->BloqueaMatMedINT);
    // The master gets all four buttons although no right to the program was stored.
    for (QPushButton* b : {f.Incluir(), f.Alterar, f.Excluir(), f.webserviceCancela()})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(CadCPSDireitos, botoesPelosDireitosDoPrograma)
{
    // Mixed values show that each button follows its own right: only "Alterar" stays enabled of
    // the four.
    direito(kAlterar, {{"INCLUIR", "N"}, {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    TCad_CPS& f = abreEm(atendimento());
    f.FormShow();
    EXPECT_FALSE(f.Incluir()->isEnabled());
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir()->isEnabled());
    EXPECT_FALSE(f.webserviceCancela()->isEnabled());
    EXPECT_FALSE(f.DBEdit3()->dataReadOnly());
}

TEST_F(CadCPSDireitos, teclasDasPaginasSoNavegando)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    // Plan type 1 hides the inpatient pages. F9 and F10 therefore have no page to open in the
    // cases below.
    ASSERT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TelaInternamento)));
    ASSERT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela3)));
    const struct {
        int tecla;
        // The order counts: F11 moves to Imagens, and F9 and F10 must then leave it there. The key
        // goes to a header field, so the form has to catch it from there.
        QWidget* pagina;
    } casos[] = {{Qt::Key_F8, f.Tela2()}, {Qt::Key_F7, f.Tela1()}, {Qt::Key_F11, f.Imagens()}, {Qt::Key_F9, f.Imagens()},
                 {Qt::Key_F10, f.Imagens()}};
    for (const auto& c : casos) {
        QTest::keyClick(f.w_Hora(), Qt::Key(c.tecla));
        EXPECT_EQ(f.PageControl1->currentWidget(), c.pagina) << c.tecla - Qt::Key_F1 + 1;
    }
    f.PageControl1->setCurrentWidget(f.Tela2());
    cps.edit();
    // The same key opened Tela1 while browsing, so staying on Tela2 is due to the edit.
    QTest::keyClick(f.w_Hora(), Qt::Key_F7);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2()) << "editing";
    cps.cancel();
}

// On a stay the page keys open the pages their captions name, "Internamento - F9" among them.
TEST_F(CadCPSDireitos, teclasDasPaginasNumaInternacao)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    const struct {
        // F9 comes twice, the second time from Tela1, so that the last step is a real change of
        // page.
        int tecla;
        QWidget* pagina;
    } casos[] = {{Qt::Key_F9, f.TelaInternamento}, {Qt::Key_F8, f.Tela2()}, {Qt::Key_F7, f.Tela1()},
                 {Qt::Key_F9, f.TelaInternamento}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla - Qt::Key_F1 + 1);
        const int i = f.PageControl1->indexOf(c.pagina);
        ASSERT_TRUE(f.PageControl1->isTabVisible(i));
        // The key number is worked out from the key code, Key_F9 - Key_F1 + 1 being 9, and the
        // page's caption must name that same key.
        EXPECT_TRUE(f.PageControl1->tabText(i).contains(QStringLiteral("F%1").arg(c.tecla - Qt::Key_F1 + 1)));
        QTest::keyClick(f.w_Hora(), Qt::Key(c.tecla));
        EXPECT_EQ(f.PageControl1->currentWidget(), c.pagina) << c.tecla - Qt::Key_F1 + 1;
    }
}

// While a stay is written F9 opens "Internamento - F9", where its bed is chosen, from the
// header and from the bed's own list; the other page keys wait for the row to be stored.
TEST_F(CadCPSDireitos, f9AbreOInternamentoDuranteAEdicao)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    mostra();
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    f.PageControl1->setCurrentWidget(f.Tela1());
    const struct {
        int tecla;
        // Starting from Tela1, only F9 moves. The other three keys must leave the inpatient page
        // where it is.
        QWidget* pagina;
    } casos[] = {{Qt::Key_F9, f.TelaInternamento}, {Qt::Key_F8, f.TelaInternamento}, {Qt::Key_F7, f.TelaInternamento},
                 {Qt::Key_F11, f.TelaInternamento}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla - Qt::Key_F1 + 1);
        QTest::keyClick(f.w_Hora(), Qt::Key(c.tecla));
        EXPECT_EQ(f.PageControl1->currentWidget(), c.pagina);
        // Changing page neither stores nor cancels the row being written.
        EXPECT_EQ(cps.state(), db::State::Edit);
    }
    cps.cancel();
}

TEST_F(CadCPSDireitos, contaFaturadaSoComClassificacaoDeFaturas)
{
    // The right to alter is given so that the billing block is the only thing left that can stop
    // the click.
    direito(kAlterar, {{"ALTERAR", "S"}});
    const int faturada = atendimento({{"A_SITUACAO", "3"}});
    TCad_CPS& f = abreEm(faturada);
    db::DataSet& cps = *Dados->CPS1;
    ASSERT_TRUE(BloqueiaClassificacaoFatura);
    dialogs.expect(ui::Information, QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento"));
    f.Alterar->click();
    EXPECT_EQ(cps.state(), db::State::Browse);

    BloqueiaClassificacaoFatura = false;   // what "Classificação de Faturas" gives at creation
    f.Alterar->click();
    EXPECT_EQ(cps.state(), db::State::Edit);
    // The situation found when the edit began is kept in this global.
    EXPECT_EQ(SituacaoAoEditar, "3");
    cps.cancel();
}

TEST_F(CadCPSDireitos, periodoFaturadoComARestricaoRecusado)
{
    direito(kAlterar, {{"ALTERAR", "S"}});
    restricao("Não Mudar data \"Faturado em\" de um tratamento");
    const int internacao = atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}});
    // A_DATADIA is filled in, which together with the restriction above makes the period refuse
    // changes.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", internacao}, {"CONVENIO", kConvenio}, {"TRATAMENTO", 1},
                                        {"A_DATADIA", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    db().defaultTransaction().commitRetaining();
    int mostrados = 0;
    // Counts how often the period's editor is asked for; a refusal must leave it at zero.
    Ganchos_CadCPS().MostraInsInter2 = [&](RegistroAtendimento&, bool) { ++mostrados; };
    TCad_CPS& f = abreEm(internacao);
    // An internment whose inpatient account this user may charge: "Conta-F10" stays.
    PodeLancarContaInternamento = true;
    // The period grid is the account side's; a grid of that name stands for it.
    auto* periodos = new ui::DBGrid(f.xInter2, f.Tela3);
    periodos->setObjectName("DBGridInter2");
    f.Tela3->layout()->addWidget(periodos);
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.Tela3), true);
    f.PageControl1->setCurrentWidget(f.Tela3);
    ASSERT_EQ(f.PageControl1->currentWidget(), f.Tela3);
    ASSERT_TRUE(Dados->Inter2->active());
    ASSERT_FALSE(Dados->Inter2->isEmpty());
    mostra();
    // With the focus on this grid "Alterar" acts on the period instead of the header. The ASSERTs
    // before and after make sure that the refusal comes from that path.
    periodos->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), periodos);

    dialogs.expect(ui::Error, QStringLiteral("Atenção. Existe negação de acesso ao item do Tratamento\r"
                                             "pois a data \"Faturado em\" esta preenchida"));
    f.Alterar->click();
    EXPECT_EQ(Dados->Inter2->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(mostrados, 0);
}

TEST_F(CadCPSDireitos, escNumaGradeSoCancelaSuaLinha)
{
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    // The grid's page and inner tab are brought to the front first, because a hidden control can't
    // take the focus.
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.PageControl3()->setCurrentWidget(f.TabSheet6());
    mostra();
    cps.edit();
    // Two rows are now open at once, the header in edit and a new CPS5 line. Cancelling with the
    // focus in the grid may drop only the line.
    Dados->CPS5->append();
    f.XEDBGrid1()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.XEDBGrid1());
    f.ActCancelar()->trigger();
    EXPECT_EQ(Dados->CPS5->state(), db::State::Browse);
    EXPECT_EQ(cps.state(), db::State::Edit) << "no question, the header stays";
    cps.cancel();
}

TEST_F(CadCPSDireitos, cancelarInclusaoMostraOUltimoEAlteracaoORelido)
{
    const int primeiro = atendimento({{"MATRICULA", "111"}});
    const int ultimo = atendimento();
    TCad_CPS& f = abreEm(primeiro);
    db::DataSet& cps = *Dados->CPS1;

    cps.edit();
    dialogs.expect(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"), ui::Button::No);
    f.ActCancelarExecute();
    EXPECT_EQ(cps.state(), db::State::Edit) << "No keeps the change";

    // Changed behind the open data set, so 222 can only appear if cancelling reads the row again.
    // The old value 111 would mean that just the edit was dropped.
    db::exec(db(), "UPDATE CPS1 SET MATRICULA = '222' WHERE CODIGOCPS = :C", {{"C", primeiro}});
    db().defaultTransaction().commitRetaining();
    // Set to another origin so that the return to "CPS" after the cancel can be seen.
    OrigemAtendimento = QStringLiteral("AGENDA");
    dialogs.expect(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"), ui::Button::Yes);
    f.ActCancelarExecute();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), primeiro);
    EXPECT_EQ(cps.field("MATRICULA").asString(), "222") << "refreshed";
    EXPECT_EQ(OrigemAtendimento, "CPS");

    // The first attendance is current when the insertion starts, yet cancelling it must land on
    // the last one.
    cps.append();
    dialogs.expect(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"), ui::Button::Yes);
    f.ActCancelarExecute();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), ultimo);
}

TEST_F(CadCPSDireitos, navegacaoPorTeclasSoNavegando)
{
    const int primeiro = atendimento();
    const int ultimo = atendimento();
    TCad_CPS& f = abreEm(primeiro);
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    // During the edit the action must neither move nor store the row. The same action after the
    // cancel goes from the first record to the second, which shows that it was the edit that held
    // it back.
    f.Action4()->trigger();
    EXPECT_EQ(cps.state(), db::State::Edit);
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), primeiro);
    cps.cancel();
    f.Action4()->trigger();
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), ultimo);
}

}  // namespace
}  // namespace cadcpsdireitostest
