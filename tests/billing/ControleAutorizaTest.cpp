// The authorization control panel: the item list and its filter, look-ups, sorting and
// utilization figure; the follow-up of an item (status menu, typed values and their
// stamps, the XML batch, deactivation, the audit box); the page of the exams' flags.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xFiltroAtendimento.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/autorizacao/xGrupoOpcoes.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// Fixture for the panel's list and follow-up. A test builds requests with pedido() and their items
// with item(), opens a panel over them, and compares either the listed keys or the stored columns.
// The key counters are not reset within a test, so a loop that empties the tables still gets fresh
// keys.
class ControleAutoriza : public dadostest::ProgramaTest {
protected:
    ControleAutoriza() : ProgramaTest(1) {}

    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA LIMA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 2}, {"A_NOME", "BRUNO DIAS"}, {"CONVENIO", 1}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "OUTRO PLANO"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 81}, {"TABELA", 1}, {"A_CODAMB", "40808010"},
                                              {"A_NOME", "TOMOGRAFIA"}});
        // User 9 is the one pedido() stamps on requests, and the audit box must turn that code
        // into this name.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "JOSE AUTORIZADOR"}});
    }

    // A request of `paciente`, type and plan, dated `data`.
    int pedido(int paciente, int tipo, int convenio, const QDate& data)
    {
        const int n = ++numero_;
        // USER1 and DATA1 form the inclusion stamp shown by the audit box, and MEDRESP is the
        // council number by which the requesting doctor's name is found.
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", n}, {"CODIGOPAC", paciente}, {"TIPOGUIA", tipo},
                                                  {"CONVENIO", convenio}, {"A_DATA", dia(data)}, {"USER1", 9},
                                                  {"DATA1", QDateTime(data, QTime(8, 0))}, {"MEDRESP", "4455"}});
        return n;
    }
    // An item of request `n`; its columns laid over an active, requested item.
    int item(int n, const QVariantMap& colunas = {})
    {
        const int indice = ++indice_;
        // VALIDADE and DATA are left out on purpose. An item without a validity date does not
        // appear in the list a new panel opens with, so tests that need it there pass one.
        support::insertRow(db(), "SOLICITAGUIA2",
                           junta({{"INDICE", indice}, {"CODIGOCPS2", n}, {"CODIGOAMB", "40808010"}, {"CODIGOSERV", 81},
                                  {"PROCEDIMENTO", "TOMOGRAFIA"}, {"QUANTIDADE", 1}, {"STATUS", 0}, {"DESATIVAR", 0}},
                                 colunas));
        return indice;
    }
    // Commits the pending rows before building the panel. The new panel replaces the old one, so a
    // reference from an earlier call dies here.
    TControleAutoriza& painel()
    {
        db().defaultTransaction().commitRetaining();
        painel_ = std::make_unique<TControleAutoriza>(*Dados);
        return *painel_;
    }
    // Returns the listed keys in ascending order, so comparisons do not depend on the list's
    // sorting. A closed dataset gives an empty result. The walk leaves the cursor at the end, so a
    // test that acts on an item afterwards has to position it again.
    static QList<int> indices(TControleAutoriza& p)
    {
        QList<int> l;
        if (!p.Solicitacao->active())
            return l;
        for (p.Solicitacao->first(); !p.Solicitacao->eof(); p.Solicitacao->next())
            l << p.Solicitacao->field("INDICE").asInteger();
        std::sort(l.begin(), l.end());
        return l;
    }
    static QDateTime dias(int n) { return dia(QDate::currentDate().addDays(n)); }
    // Asks the table directly, so a value that was only typed into the dataset and not stored
    // would show up as a failure.
    QVariant coluna2(int indice, const char* c)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM SOLICITAGUIA2 WHERE INDICE = :I").arg(QLatin1String(c)),
                          {{"I", indice}});
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on with the
    // cursor wherever it was.
    void vaiPara(TControleAutoriza& p, int indice) { ASSERT_TRUE(p.Solicitacao->locate("INDICE", indice)); }

    std::unique_ptr<TControleAutoriza> painel_;
    int numero_ = 0, indice_ = 0;
};

TEST_F(ControleAutoriza, atOpeningTheListShowsTheItemsValidForTheNextFifteenDaysWithoutAuthorization)
{
    // The request is twenty days old, yet its items are expected, so the opening list goes by the
    // validity date and not by the request date.
    const int n = pedido(1, 3, 1, QDate::currentDate().addDays(-20));
    const int hoje = item(n, {{"VALIDADE", dias(0)}});
    // Valid until 23:00 on the fifteenth day and still listed: the upper bound covers that whole
    // day, not just its midnight. The next item, one day later, falls out.
    const int ultimo = item(n, {{"VALIDADE", QDateTime(QDate::currentDate().addDays(15), QTime(23, 0))}});
    item(n, {{"VALIDADE", dias(16)}});
    item(n, {{"VALIDADE", dias(-1)}});
    item(n, {{"VALIDADE", dias(3)}, {"DATA", dias(-2)}});   // authorized
    item(n, {{"VALIDADE", dias(3)}, {"DESATIVAR", 1}});     // deactivated
    TControleAutoriza& p = painel();
    EXPECT_EQ(indices(p), (QList<int>{hoje, ultimo}));
    EXPECT_EQ(p.w_totalRegistro->text(), "Total de Reg: 2");
    // The first column is a running row number, not a field of the item.
    EXPECT_EQ(p.DBGrid1->gridModel()->index(0, 0).data().toString(), "1");
}

TEST_F(ControleAutoriza, theFilterCombinesDateKindOppositeStatusTypeAndPlan)
{
    const QDate hoje = QDate::currentDate();
    const int a = pedido(1, 1, 1, hoje);                // admission, plan 1, today
    const int b = pedido(2, 3, 2, hoje.addDays(-30));   // exam, plan 2, a month ago
    const int a1 = item(a, {{"DATAMARCACAO", dias(2)}, {"STATUS", 3}, {"VALIDADE", dias(5)}});
    const int a2 = item(a, {{"STATUS", 1}, {"DATAENVIO", dias(0)}});
    const int b1 = item(b, {{"DATAMARCACAO", dias(1)}, {"STATUS", 2}, {"DATA", dias(0)}});
    const int b2 = item(b, {{"STATUS", 5}, {"VALIDADE", dias(10)}});
    const int b3 = item(b, {{"STATUS", 6}, {"VALIDADE", dias(10)}});
    const int b4 = item(b, {{"STATUS", 7}, {"VALIDADE", dias(10)}});
    TControleAutoriza& p = painel();
    // b1 carries an authorization date and would be missing from every case while this box is
    // ticked.
    ui::testing::marcaCaixa(*p.cbNotAutorizado, false);
    struct Caso {
        const char* nome;
        int tipoData;   // Data, Marcação, Envio de email, Autorização, Validade
        bool oposto;
        int status;     // the status choice
        int tipo;       // the request type choice
        int plano;      // 0: no plan filter
        QList<int> itens;
    };
    // Opposite lists items whose chosen date is empty, but still limits them by the request date.
    // For the booked date, a2, b2, b3 and b4 have none; request b is a month old, so only a2
    // remains. The status choice is an index, not the STATUS value: choice 4 finds status 2,
    // choice 5 finds 3 and choice 6 finds 5.
    const Caso casos[] = {
        {"request date", 0, false, 0, 0, 0, {a1, a2}},
        {"booked date", 1, false, 0, 0, 0, {a1, b1}},
        {"booked date opposite", 1, true, 0, 0, 0, {a2}},
        {"send date", 2, false, 0, 0, 0, {a2}},
        {"authorization date", 3, false, 0, 0, 0, {b1}},
        {"validity", 4, false, 0, 0, 0, {a1, b2, b3, b4}},
        {"validity, booked", 4, false, 5, 0, 0, {a1}},
        {"validity, billed", 4, false, 6, 0, 0, {b2}},
        {"booked date, authorized", 1, false, 4, 0, 0, {b1}},
        {"booked date, admission", 1, false, 0, 1, 0, {a1}},
        {"booked date, exam", 1, false, 0, 3, 0, {b1}},
        {"validity, plan 2", 4, false, 0, 0, 2, {b2, b3, b4}},
        {"request date opposite of validity", 4, true, 0, 0, 0, {a2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window runs from today to fifteen days ahead, and from yesterday when the request
        // date is chosen. Request b, thirty days back, is outside it either way.
        p.data1->setDate(hoje.addDays(c.tipoData == 0 ? -1 : 0));
        p.data2->setDate(hoje.addDays(15));
        ui::testing::marcaCaixa(*p.cbOposto, c.oposto);
        ui::testing::escolheNaLista(*p.cbTipo, c.tipo);
        ui::testing::marcaCaixa(*p.cbConvenio, c.plano > 0);
        // The combo selects by row, so the plan's key has to be translated into its row first.
        if (c.plano > 0)
            ui::testing::escolheNaLista(*p.w_Convenio1, p.w_Convenio1->rowOfKey(c.plano));
        p.Filtro->setItemIndex(c.status);
        // Nothing here calls FiltroClick; changing the choices is enough to have the list read
        // again.
        p.RadioGroup1->setItemIndex(c.tipoData);
        EXPECT_EQ(indices(p), c.itens);
    }
    // Cancelled (6) and XML (7) items are listed only under "Todos".
    ui::testing::marcaCaixa(*p.cbOposto, false);
    ui::testing::escolheNaLista(*p.cbTipo, 0);
    ui::testing::marcaCaixa(*p.cbConvenio, false);
    // The last case left the validity date chosen with a window of fifteen days. b3 and b4 are
    // valid for ten, so only their status can keep them out of choices 1 to 6.
    for (int escolha = 1; escolha < 7; ++escolha) {
        p.Filtro->setItemIndex(escolha);
        EXPECT_FALSE(indices(p).contains(b3));
        EXPECT_FALSE(indices(p).contains(b4));
    }
}

TEST_F(ControleAutoriza, theRequestDateWithOppositeIsRefusedAndLeavesTheListClosed)
{
    item(pedido(1, 3, 1, QDate::currentDate()), {{"VALIDADE", dias(1)}});
    TControleAutoriza& p = painel();
    // Opposite is accepted with the validity date still chosen. The refusal comes with the next
    // choice, the request date, which the message calls mandatory and so cannot be searched for as
    // empty. The item would be listed at opening, so the closed dataset results from the refusal.
    ui::testing::marcaCaixa(*p.cbOposto, true);
    dialogs.expect(ui::Error, "Opção não válida pois campo é obrigatório prenchimento.");
    p.RadioGroup1->setItemIndex(0);
    EXPECT_FALSE(p.Solicitacao->active());
}

TEST_F(ControleAutoriza, theUtilizationFigureAndItsColour)
{
    struct Caso {
        int faturados, outros;
        const char* figura;
        QColor cor;
    };
    // The figure is the share of status 5 items: 51 of 100 gives 51.00% in green, 30 of 100 gives
    // 30.00% with no colour, and 299 of 1000 gives 29.90% in red. The last two pin the edge of
    // red: exactly 30 is not yet red.
    const Caso casos[] = {
        {51, 49, "51.00%", QColor(Qt::green)},
        {30, 70, "30.00%", QColor()},
        {299, 701, "29.90%", QColor(Qt::red)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.figura);
        // Removes the previous pass's request, so its items do not count towards the next figure.
        db::exec(db(), "DELETE FROM SOLICITAGUIA");
        const int n = pedido(1, 3, 1, QDate::currentDate());
        for (int i = 0; i < c.faturados + c.outros; ++i)
            item(n, {{"VALIDADE", dias(1)}, {"STATUS", i < c.faturados ? 5 : 1}});
        TControleAutoriza& p = painel();
        p.SB_PercentualClick();
        EXPECT_EQ(p.Label7->text(), c.figura);
        EXPECT_FALSE(p.Label7->isHidden());
        // An invalid QColor in the table means no colour of its own, and the label must then show
        // the panel's background.
        EXPECT_EQ(p.Label7->palette().color(QPalette::Window),
                  c.cor.isValid() ? c.cor : p.palette().color(QPalette::Window));
        EXPECT_EQ(p.Filtro->itemIndex(), 6);   // left on the billed items
    }
    db::exec(db(), "DELETE FROM SOLICITAGUIA");
    TControleAutoriza& vazio = painel();
    // With nothing to count there is no total to divide by, and the label stays hidden instead of
    // showing a percentage.
    vazio.SB_PercentualClick();
    EXPECT_TRUE(vazio.Label7->isHidden());
}

TEST_F(ControleAutoriza, aTitleClickSortsDescendingFirstThenAscendingAndLaterFiltersKeepIt)
{
    // The direction is shared by all panels and outlives them, so the test has to set its starting
    // point. From ASC, the first click turns it to DESC.
    TControleAutoriza::Ordem() = QStringLiteral("ASC");
    const int n = pedido(1, 3, 1, QDate::currentDate());
    item(n, {{"VALIDADE", dias(1)}, {"SENHA", "B"}});
    item(n, {{"VALIDADE", dias(1)}, {"SENHA", "C"}});
    item(n, {{"VALIDADE", dias(1)}, {"SENHA", "A"}});
    TControleAutoriza& p = painel();
    const auto senhas = [&p] {
        QString s;
        for (p.Solicitacao->first(); !p.Solicitacao->eof(); p.Solicitacao->next())
            s += p.Solicitacao->field("SENHA").asString();
        return s;
    };
    p.DBGrid1TitleClick(16);
    EXPECT_EQ(senhas(), "CBA");
    p.DBGrid1TitleClick(16);
    EXPECT_EQ(senhas(), "ABC");
    // The third click turns the direction back to DESC. The filter change then reads the list
    // again and must still give C, B, A, which shows that the order is kept apart from the
    // condition.
    p.DBGrid1TitleClick(16);
    p.Filtro->setItemIndex(1);
    EXPECT_EQ(senhas(), "CBA");
    p.DBGrid1TitleClick(0);   // the row number sorts nothing
    EXPECT_EQ(TControleAutoriza::Ordem(), "DESC");
}

TEST_F(ControleAutoriza, theLookUpsReplaceTheConditionAndAWordIsRefused)
{
    // Requests ninety days old, with items that have no validity date, are outside the opening
    // list. Finding them afterwards proves that a look-up replaces the filter's condition instead
    // of narrowing it.
    const int n = pedido(2, 3, 1, QDate::currentDate().addDays(-90));
    const int i1 = item(n);
    item(n, {{"DESATIVAR", 1}});
    const int m = pedido(1, 3, 1, QDate::currentDate().addDays(-90));
    const int i3 = item(m);
    TControleAutoriza& p = painel();
    EXPECT_TRUE(indices(p).isEmpty());
    dialogs.expectInput("Codigo Paciente...", QStringLiteral("2"));
    p.SBLCodigoPacClick();
    // The patient's second item is deactivated and stays hidden even from a look-up by code.
    EXPECT_EQ(indices(p), QList<int>{i1});
    dialogs.expectInput("Codigo Solicitação/Autorização...", QString::number(m));
    p.SBLCodigoClick();
    EXPECT_EQ(indices(p), QList<int>{i3});
    dialogs.expectInput("Codigo Paciente...", QStringLiteral("abc"));
    dialogs.expect(ui::Error, "'abc' não é um valor inteiro válido");
    // The word is refused with a message and then db::Abort, before the list is touched, so the
    // result of the previous look-up is still there.
    EXPECT_THROW(p.SBLCodigoPacClick(), db::Abort);
    EXPECT_EQ(indices(p), QList<int>{i3});
}

TEST_F(ControleAutoriza, typedValuesSetTheStatusAndLeaveTheirStamps)
{
    struct Caso {
        const char* campo;
        QVariant valor;
        int statusAntes, statusDepois;
        const char* usuario;   // the stamp written; null: none
        const char* aviso;     // the warning shown
    };
    // A typed password or authorization date lifts an item to status 2 from below, but one already
    // booked (3) keeps its status, and the date then leaves no stamp either. AVISOU is stamped for
    // S only: N is stored silently, and any other letter is stored after a warning.
    const Caso casos[] = {
        {"SENHA", QStringLiteral("X1"), 0, 2, nullptr, nullptr},
        {"SENHA", QStringLiteral("X1"), 1, 2, nullptr, nullptr},
        {"SENHA", QStringLiteral("X1"), 3, 3, nullptr, nullptr},
        {"DATA", dias(0), 1, 2, "USERAUTORIZACAO", nullptr},
        {"DATA", dias(0), 3, 3, nullptr, nullptr},
        {"AVISOU", QStringLiteral("x"), 0, 0, nullptr, "Valores Premitidos apenas \"S\" ou \"N\"!"},
        {"AVISOU", QStringLiteral("S"), 0, 0, "USERAVISADO", nullptr},
        {"AVISOU", QStringLiteral("N"), 0, 0, nullptr, nullptr},
        {"DATAENVIO", dias(0), 0, 0, "USERENVIADO", nullptr},
        {"MOTIVO", QStringLiteral("Falta laudo"), 0, 0, "USERMOTIVO", nullptr},
        {"DATAMARCACAO", dias(4), 2, 2, "USERMARCADO", nullptr},
    };
    const int n = pedido(1, 3, 1, QDate::currentDate());
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.campo)).arg(c.statusAntes).toStdString());
        // Only the items are removed; all cases hang on the one request made before the loop.
        db::exec(db(), "DELETE FROM SOLICITAGUIA2");
        const int i = item(n, {{"VALIDADE", dias(1)}, {"STATUS", c.statusAntes}});
        TControleAutoriza& p = painel();
        ui::testing::marcaCaixa(*p.cbNotAutorizado, false);   // the authorized item stays listed
        // Unticking the box alone is not relied on. The explicit filter reads the list again,
        // which moves the cursor, so the item is looked for only afterwards.
        p.FiltroClick();
        vaiPara(p, i);
        if (c.aviso)
            dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        p.Solicitacao->edit();
        p.Solicitacao->field(c.campo).setValue(c.valor);
        p.Solicitacao->post();
        EXPECT_EQ(coluna2(i, "STATUS").toInt(), c.statusDepois);
        EXPECT_EQ(coluna2(i, c.campo), c.valor);
        // All five user columns are checked in each case: the expected one holds the current user,
        // and the others must read 0, as a null does through toInt(). A stamp put in the wrong
        // column therefore fails too.
        for (const char* u : {"USERAUTORIZACAO", "USERAVISADO", "USERENVIADO", "USERMOTIVO", "USERMARCADO"})
            EXPECT_EQ(coluna2(i, u).toInt(), c.usuario && QLatin1String(u) == QLatin1String(c.usuario) ? kUsuario : 0)
                << u;
        // The typed value stays, even the refused patient notice.
        EXPECT_EQ(p.Solicitacao->field("INDICE").asInteger(), i);
    }
}

TEST_F(ControleAutoriza, theStatusMenuCommitsAtOnceAndAuthorizedNeedsADate)
{
    const int n = pedido(1, 3, 1, QDate::currentDate());
    // A second item in the list gives the later check on the first row something to tell apart.
    item(n, {{"VALIDADE", dias(1)}});
    const int i = item(n, {{"VALIDADE", dias(2)}});
    TControleAutoriza& p = painel();
    vaiPara(p, i);
    dialogs.expect(ui::Error, "É necessário colocar a data de autorização antes de colocar como autorizado");
    // Status 2 is refused because the item has no DATA, and the stored status stays 0. Status 4,
    // set below, has no such condition.
    p.ColocarComo(2);
    EXPECT_EQ(coluna2(i, "STATUS").toInt(), 0);
    vaiPara(p, i);
    p.ColocarComo(4);
    // A separate connection sees only committed data, so reading 4 here proves that the menu
    // committed by itself and did not leave the change pending in the panel's transaction.
    std::unique_ptr<db::Database> estacao = secondConnection();
    db::Transaction tr(*estacao);
    EXPECT_EQ(db::scalar(*estacao, "SELECT STATUS FROM SOLICITAGUIA2 WHERE INDICE = :I", {{"I", i}}, &tr).toInt(), 4);
    tr.commit();
    EXPECT_EQ(p.Solicitacao->recNo(), 1);   // back on the first row
    // Clearing the authorization date keeps the status.
    vaiPara(p, i);
    p.Solicitacao->edit();
    p.Solicitacao->field("DATA").setValue(dias(0));
    p.Solicitacao->post();
    // The item now has an authorization date and would drop out of the list at the next reading,
    // leaving nothing for the clearing step to act on.
    ui::testing::marcaCaixa(*p.cbNotAutorizado, false);
    p.FiltroClick();
    vaiPara(p, i);
    p.LimparDataAutorizacaoClick();
    EXPECT_TRUE(coluna2(i, "DATA").isNull());
    EXPECT_EQ(coluna2(i, "STATUS").toInt(), 4);
}

TEST_F(ControleAutoriza, theXmlBatchMarksExactlyTheListedItemsAfterTheQuestion)
{
    const int n = pedido(1, 3, 1, QDate::currentDate());
    // Belongs to another patient and plan, and its item starts at status 2. Neither matters to the
    // batch, which goes by what is listed.
    const int outroPlano = pedido(2, 3, 2, QDate::currentDate());
    const int i1 = item(n, {{"VALIDADE", dias(1)}});
    const int i2 = item(outroPlano, {{"VALIDADE", dias(1)}, {"STATUS", 2}});
    // Valid for thirty days and so beyond the fifteen-day window; an item that is not on the list
    // must keep its status.
    const int fora = item(n, {{"VALIDADE", dias(30)}});
    TControleAutoriza& p = painel();
    dialogs.expect(ui::Confirmation, "Você tem certeza?", ui::Button::No);
    p.MarcarTodosXMLClick();
    EXPECT_EQ(coluna2(i1, "STATUS").toInt(), 0);
    dialogs.expect(ui::Confirmation, "Você tem certeza?", ui::Button::Yes);
    p.MarcarTodosXMLClick();
    EXPECT_EQ(coluna2(i1, "STATUS").toInt(), 7);
    EXPECT_EQ(coluna2(i2, "STATUS").toInt(), 7);
    EXPECT_EQ(coluna2(fora, "STATUS").toInt(), 0);
}

TEST_F(ControleAutoriza, deactivationNeedsAReasonKeepsTheRowAndHidesItForGood)
{
    const int n = pedido(1, 3, 1, QDate::currentDate());
    const int i = item(n, {{"VALIDADE", dias(1)}});
    TControleAutoriza& p = painel();
    vaiPara(p, i);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    // A reason made only of blanks counts as none. The refusal comes after the confirmation and
    // the input, and the row is left active.
    dialogs.expectInput("Motivo", QStringLiteral("   "));
    dialogs.expect(ui::Error, "Não é possível excluir a 'Autorização/Solicitação' sem um motivo");
    p.ExcluirClick();
    EXPECT_EQ(coluna2(i, "DESATIVAR").toInt(), 0);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expectInput("Motivo", QStringLiteral("Paciente desistiu"));
    p.ExcluirClick();
    // The row is not deleted: it stays with the flag, the reason, the user and the time of
    // deactivation.
    EXPECT_EQ(coluna2(i, "DESATIVAR").toInt(), 1);
    EXPECT_EQ(coluna2(i, "DESATIVARMOTIVO").toString(), "Paciente desistiu");
    EXPECT_EQ(coluna2(i, "USERDESATIVAR").toInt(), kUsuario);
    EXPECT_FALSE(coluna2(i, "DATADESATIVAR").isNull());
    EXPECT_TRUE(indices(p).isEmpty());
    // Neither a look-up by request number nor the choice that lists every status brings the item
    // back.
    dialogs.expectInput("Codigo Solicitação/Autorização...", QString::number(n));
    p.SBLCodigoClick();
    EXPECT_TRUE(indices(p).isEmpty());
    p.Filtro->setItemIndex(0);
    EXPECT_TRUE(indices(p).isEmpty());
}

TEST_F(ControleAutoriza, theAuditBoxNamesEachStep)
{
    const int n = pedido(1, 3, 1, QDate::currentDate());
    // Only the reason and the authorization carry a user and a date, so the expected text has
    // those two sections after the inclusion and none for the other steps.
    const int i = item(n, {{"VALIDADE", dias(1)}, {"USERMOTIVO", 9}, {"DATAMOTIVO", QDateTime(QDate(2026, 3, 4), QTime(10, 5))},
                           {"USERAUTORIZACAO", 9}, {"DATAAUTORIZADO", QDateTime(QDate(2026, 3, 5), QTime(11, 0))}});
    TControleAutoriza& p = painel();
    vaiPara(p, i);
    // The dates are read as the dataset formats them, so the expected text follows the display
    // format instead of fixing one.
    const QString dataMotivo = p.Solicitacao->field("DATAMOTIVO").asString();
    const QString dataAutorizado = p.Solicitacao->field("DATAAUTORIZADO").asString();
    const QString dataInclusao = p.Solicitacao->field("DATA1").asString();
    dialogs.expect(ui::Information, "Responsável pela inclusão:JOSE AUTORIZADOR\rData da Inclusão:" + dataInclusao +
                                        "\r\rResponsável pelo Motivo  :JOSE AUTORIZADOR\rNo dia   : " + dataMotivo +
                                        "\r\rResponsável pela Autorização  :JOSE AUTORIZADOR\rNo dia   : " +
                                        dataAutorizado);
    p.BotaoAuditoriaClick();
}

TEST_F(ControleAutoriza, theExamPageListsByFlagAndStoresATickAtOnce)
{
    const int cps = insereAtendimento(1, 5, QDate::currentDate());
    support::insertRow(db(), "EXAMES1", {{"A_NOTAMED", 70}, {"CODIGOCPS", cps}, {"A_MEDICOS", 5}});
    const QDateTime hoje = dias(0);
    support::insertRow(db(), "EXAMES2", {{"SEQUENCIA", 1}, {"A_NOTAMED", 70}, {"A_DATA1", hoje}, {"CODIGOAMB", "40808010"},
                                         {"CODIGOSERV", 81}, {"AUTORIZADO", "N"}});
    support::insertRow(db(), "EXAMES2", {{"SEQUENCIA", 2}, {"A_NOTAMED", 70}, {"A_DATA1", hoje}, {"CODIGOAMB", "40808010"},
                                         {"CODIGOSERV", 81}, {"AUTORIZADO", "S"}});
    support::insertRow(db(), "EXAMES2", {{"SEQUENCIA", 3}, {"A_NOTAMED", 70}, {"A_DATA1", hoje}, {"CODIGOAMB", "40808010"},
                                         {"CODIGOSERV", 81}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 8}, {"CODIGOCPS6", cps}, {"CODIGOAMB", "40808010"},
                                      {"PROCEDIMENTO", "TOMOGRAFIA"}, {"QTDE", 1}, {"DATAUSER1", hoje}, {"AUTORIZADO", "N"}});
    TControleAutoriza& p = painel();
    const auto sequencias = [](db::DataSet& ds) {
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field("SEQUENCIA").asInteger();
        std::sort(l.begin(), l.end());
        return l;
    };
    // Choice 0 lists all three exams, choice 1 only those marked N and choice 2 only those marked
    // S. Exam 3 has no flag at all and so appears under choice 0 alone.
    const QList<int> esperados[] = {{1, 2, 3}, {1}, {2}};
    for (int escolha = 0; escolha < 3; ++escolha) {
        SCOPED_TRACE(escolha);
        p.w_TipoExame->setItemIndex(escolha);
        p.BitBtn5Click();
        EXPECT_EQ(sequencias(*p.Exames2), esperados[escolha]);
    }
    EXPECT_EQ(p.Exames2->field("PACIENTE").asString(), "ANA LIMA");

    // The loop ended on the choice for S, under which exam 1, still marked N, is not listed and
    // could not be located.
    p.w_TipoExame->setItemIndex(0);
    p.BitBtn5Click();
    ASSERT_TRUE(p.Exames2->locate("SEQUENCIA", 1));
    p.Exames2->edit();
    p.Exames2->field("AUTORIZADO").setValue("S");
    p.Exames2->post();
    // The procedures in CPS6 are a second dataset on the same page, with its own post to check.
    p.CPS6->first();
    p.CPS6->edit();
    p.CPS6->field("AUTORIZADO").setValue("S");
    p.CPS6->post();
    // Both ticks are read over another connection, which would not see them if either post had
    // left its change uncommitted.
    std::unique_ptr<db::Database> estacao = secondConnection();
    db::Transaction tr(*estacao);
    EXPECT_EQ(db::scalar(*estacao, "SELECT AUTORIZADO FROM EXAMES2 WHERE SEQUENCIA = 1", {}, &tr).toString(), "S");
    EXPECT_EQ(db::scalar(*estacao, "SELECT AUTORIZADO FROM CPS6 WHERE SEQUENCIA = 8", {}, &tr).toString(), "S");
    tr.commit();
    // The cursor is expected on the exam just ticked, so the user does not lose the place in the
    // list.
    EXPECT_EQ(p.Exames2->field("SEQUENCIA").asInteger(), 1);   // back on the same row
}

}  // namespace

namespace {

TEST_F(ControleAutoriza, aTypedQuantityIsStoredWithTheFollowUp)
{
    const int i = item(pedido(1, 3, 1, QDate::currentDate()), {{"VALIDADE", dias(1)}});
    TControleAutoriza& p = painel();
    vaiPara(p, i);
    p.Solicitacao->edit();
    p.Solicitacao->field("QUANTIDADE").setValue(3);
    p.Solicitacao->post();
    EXPECT_EQ(coluna2(i, "QUANTIDADE").toInt(), 3);
    // The header's columns are never written here.
    EXPECT_EQ(coluna2(i, "USER1").toInt(), 0);
}

TEST_F(ControleAutoriza, withoutTheChangeRightTheListIsNotTyped)
{
    item(pedido(1, 3, 1, QDate::currentDate()), {{"VALIDADE", dias(1)}});
    TControleAutoriza& p = painel();
    // Rights are applied on activation, not by the constructor, so the handler is called by hand
    // before the grid and the button are checked.
    p.FormActivate();   // the fixture's user has no rights on the panel
    EXPECT_FALSE(p.DBGrid1->editingEnabled());
    EXPECT_FALSE(p.Excluir->isEnabled());
}

TEST_F(ControleAutoriza, thePatientSummaryGoesToItsDialogsStandIn)
{
    // The street is stored with a trailing blank, and the expected address shows it trimmed: "RUA
    // A, 10,CENTRO".
    db::exec(db(), "UPDATE PACIENTE SET SEGURADO = 'TITULAR', ENDERECO = 'RUA A ', NUMERO = '10', COMPLEMENTO = '', "
                   "BAIRRO = 'CENTRO', CIDADE = 'SALVADOR', UF = 'BA', MATRICULA = '998' WHERE CODIGOPAC = 1");
    item(pedido(1, 3, 1, QDate::currentDate()), {{"VALIDADE", dias(1)}});
    QList<ResumoPaciente> mostrados;
    GanchosControleAutoriza().PacDados = [&](const ResumoPaciente& r) { mostrados << r; };
    TControleAutoriza& p = painel();
    p.SB6Click();
    // The hook holds a reference to the local list, and this fixture has no TearDown of its own to
    // clear it, so it is removed as soon as the click is done.
    GanchosControleAutoriza() = {};
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_EQ(mostrados[0].w_CodigoPacVV, 1);
    EXPECT_EQ(mostrados[0].nome, "ANA LIMA");
    EXPECT_EQ(mostrados[0].Titular, "TITULAR");
    EXPECT_EQ(mostrados[0].Endereco, "RUA A, 10,CENTRO");
    EXPECT_EQ(mostrados[0].CidadeUF, "SALVADOR/BA");
}

}  // namespace

namespace {

TEST_F(ControleAutoriza, theStatusCellShowsThePictureOfItsIndex)
{
    const int n = pedido(1, 3, 1, QDate::currentDate());
    const int tres = item(n, {{"VALIDADE", dias(1)}, {"STATUS", 3}});
    // Status 9 has no picture among the eight, whose indexes run from 0 to 7, so its cell must
    // stay empty instead of reading past the list.
    const int fora = item(n, {{"VALIDADE", dias(2)}, {"STATUS", 9}});
    TControleAutoriza& p = painel();
    ASSERT_EQ(p.DBGrid1->Imagens.size(), 8);
    const int coluna = 2;
    ASSERT_EQ(p.DBGrid1->columns().at(coluna)->fieldName, "STATUS");
    QMap<int, QPixmap> figuras;
    for (int linha = 0; linha < p.DBGrid1->gridModel()->rowCount(); ++linha) {
        // Record numbers start at 1 and grid rows at 0. Moving the dataset along pairs each
        // picture with the key of its own item, whatever the sorting.
        p.Solicitacao->setRecNo(linha + 1);
        figuras.insert(p.Solicitacao->field("INDICE").asInteger(),
                       p.DBGrid1->imagemDaCelula(p.DBGrid1->gridModel()->index(linha, coluna)));
    }
    EXPECT_EQ(figuras.value(tres).toImage(), p.DBGrid1->Imagens.at(3).toImage());
    EXPECT_TRUE(figuras.value(fora).isNull());
    EXPECT_TRUE(p.DBGrid1->imagemDaCelula(p.DBGrid1->gridModel()->index(0, coluna + 1)).isNull());
    // If the pictures were all alike, the comparison for status 3 would prove nothing.
    EXPECT_NE(p.DBGrid1->Imagens.at(0).toImage(), p.DBGrid1->Imagens.at(1).toImage());
}

TEST_F(ControleAutoriza, theInstallationsStatusPicturesReplaceTheListOnlyWhenAllEightExist)
{
    QTemporaryDir pasta;
    for (int i = 0; i < 7; ++i) {
        QPixmap f(10, 10);
        // Steps of 40 degrees of hue, from 0 to 240, give each of the seven files a colour of its
        // own.
        f.fill(QColor::fromHsv(i * 40, 200, 200));
        ASSERT_TRUE(f.save(pasta.filePath(QStringLiteral("%1.bmp").arg(i))));
    }
    // Files 0 to 6 exist and 7 is missing, so the result is empty: a partial set is turned down as
    // a whole.
    EXPECT_TRUE(TGradeStatusAutorizacao::ImagensDaPasta(QDir(pasta.path())).isEmpty());
    QPixmap ultima(10, 10);
    ultima.fill(Qt::black);
    ASSERT_TRUE(ultima.save(pasta.filePath("7.bmp")));
    const QList<QPixmap> figuras = TGradeStatusAutorizacao::ImagensDaPasta(QDir(pasta.path()));
    ASSERT_EQ(figuras.size(), 8);
    // The black file is 7.bmp, so finding it at index 7 shows that the number in the file name
    // decides the position in the list.
    EXPECT_EQ(figuras.at(7).toImage().pixelColor(5, 5), QColor(Qt::black));
}

TEST_F(ControleAutoriza, theListPrintBringsTheCentralPanelBackWithTheBillingTitle)
{
    empresa({{"APELIDO", "HOSP MODELO "}});
    TControleAutoriza& p = painel();
    QStringList passos;
    // The main window's hooks are shared, and the replacements below capture locals of this test.
    // The saved copy is put back before those locals go out of scope.
    GanchosJanelaPrincipal antes = JanelaPrincipal();
    JanelaPrincipal().MostraPainelPrincipal = [&passos] { passos << "painel"; };
    JanelaPrincipal().PoeTituloTopo = [&passos](const QString& t) { passos << t; };
    ui::testing::ScriptedModal modal;
    QString titulo;
    // The filter dialog is answered with a refusal. The central panel and the title are still
    // expected, the panel first, so they do not depend on the dialog being accepted.
    modal.answer<TFiltroAtendimento>([&titulo](TFiltroAtendimento& f) {
        titulo = f.windowTitle();
        return int(QDialog::Rejected);
    });
    p.FiltroImprimirClick();
    JanelaPrincipal() = antes;
    EXPECT_EQ(passos, (QStringList{"painel", "Sistema de Faturamento HOSP MODELO"}));
    EXPECT_EQ(titulo, "Controle de Autorizações");
}

}  // namespace

namespace {

TEST_F(ControleAutoriza, eachItemListsOnceWithTheFirstActiveRequesterOfItsCouncilNumber)
{
    // Three doctors share number 4455. The inactive one comes first and must be skipped, and of
    // the two active ones the lower INDICE wins. A plain join on the number would list each item
    // once per matching doctor.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"CREMEB", 4455}, {"NOME", "DR INATIVO"}, {"TIPO", "Inativo"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 2}, {"CREMEB", 4455}, {"NOME", "DR PRIMEIRO"}, {"TIPO", "Ativo"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 3}, {"CREMEB", 4455}, {"NOME", "DR SEGUNDO"}, {"TIPO", "Ativo"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 4}, {"CREMEB", 7788}, {"NOME", "DR OUTRO"}, {"TIPO", "Ativo"}});
    const int n = pedido(1, 3, 1, QDate::currentDate());
    const int a = item(n, {{"VALIDADE", dias(1)}});
    const int b = item(n, {{"VALIDADE", dias(2)}});
    const int semNumero = pedido(2, 3, 1, QDate::currentDate());
    // MEDRESP is text and may hold something that is not a number. Such an item must still be
    // listed, with an empty doctor's name, and must not make the query fail.
    db::exec(db(), "UPDATE SOLICITAGUIA SET MEDRESP = 'ABC' WHERE NUMERO = :N", {{"N", semNumero}});
    const int c = item(semNumero, {{"VALIDADE", dias(1)}});
    TControleAutoriza& p = painel();
    EXPECT_EQ(indices(p), (QList<int>{a, b, c}));
    for (const auto& [indice, nome] : {std::pair{a, "DR PRIMEIRO"}, std::pair{b, "DR PRIMEIRO"}, std::pair{c, ""}}) {
        vaiPara(p, indice);
        EXPECT_EQ(p.Solicitacao->field("NOMEMEDICO").asString(), QString::fromLatin1(nome)) << indice;
    }
}

}  // namespace
