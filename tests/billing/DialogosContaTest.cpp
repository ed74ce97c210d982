// The small dialogs of the account pages: the cost sheet, the billing type of a period, the
// deleted rows of an inpatient account and the bar-code entry.
#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>

#include "InternacaoFixture.h"
#include "billing/pricing/xFDeletados_CPSINT.h"
#include "billing/pricing/xFichaGasto.h"
#include "billing/pricing/xFormBarraCodigoAmb.h"
#include "billing/pricing/xMudaTipodeConta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace contatest {
namespace {

// A dialog made once the module exists and gone before the module goes, as its caller keeps it.
template <class Dialogo>
class ComDialogo : public InternacaoTest {
protected:
    // The base runs first because the constructor below dereferences Dados. An override in a
    // derived fixture has to call this one before it touches dialogo.
    void SetUp() override
    {
        InternacaoTest::SetUp();
        dialogo = std::make_unique<Dialogo>(*Dados, &dono);
    }
    // Undoes SetUp in reverse. Left to the fixture's destructor, the dialog would go only after
    // the base teardown had run, while it was built on *Dados. dialogo is also declared after
    // dono, so in member destruction too it goes before the widget handed to it.
    void TearDown() override
    {
        dialogo.reset();
        InternacaoTest::TearDown();
    }

    ui::testing::ScriptedModal modal;
    QWidget dono;
    std::unique_ptr<Dialogo> dialogo;
};

constexpr int kPacote = 50;
constexpr int kLuva = 5001;    // in the kit twice, none used yet
constexpr int kGaze = 5002;    // in the kit once, three already in the account

class FichaGastoTest : public ComDialogo<TFichaGasto> {
protected:
    // Puts both products in the catalogue and ties them to kPacote with standard quantities 2 and
    // 1. LUVA has the lower code and is inserted first, so a list that starts with GAZE can only
    // be sorted by name.
    void preparaBanco() override
    {
        InternacaoTest::preparaBanco();
        // Both elements deduce to pair<int, const char*>. The loop's initializer list needs one
        // common type, so a product added here must keep that shape.
        for (const auto& [codigo, nome] : {std::pair{kLuva, "LUVA"}, std::pair{kGaze, "GAZE"}})
            support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kPacote}, {"CODIGO", kLuva}, {"QUANTIDADE", 2}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kPacote}, {"CODIGO", kGaze}, {"QUANTIDADE", 1}});
    }
    // Makes an account that already holds three kGaze and no kLuva, and returns its key. The tests
    // use this contrast between a filled and an empty quantity.
    int emergencia()
    {
        const int cps = atendimento();
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", kGaze}, {"QUANTIDADE", 3}});
        return cps;
    }
    // SUM over no rows is NULL, not 0, so the QVariant is returned as it is. A null result tells
    // that the product has no quantity stored in the account, which toInt() would turn into a
    // plain 0.
    QVariant naConta(int cps, int produto)
    {
        return db::scalar(db(), "SELECT SUM(QUANTIDADE) FROM CPS3 WHERE CODIGOCPS = :C AND CODIGOMM = :P",
                          {{"C", cps}, {"P", produto}});
    }
    // Shows the sheet and lets `acao` act on it.
    void naFicha(int cps, const std::function<void(TFichaGasto&)>& acao)
    {
        // The script is registered before Mostra opens the sheet. It has to close the dialog
        // itself, with BitBtn3 or reject(), since nothing is added after it here, unlike naTela.
        modal.answer<TFichaGasto>(acao);
        dialogo->Mostra(cps, 0, kPacote, Dados->UsuarioLogado());
    }
    // ASSERT_TRUE needs a void function and returns only from this helper. When the product isn't
    // found the failure is recorded, but the caller goes on with whatever row is current.
    static void vaiPara(TFichaGasto& f, int produto)
    {
        ASSERT_TRUE(f.FichaGasto->locate(QStringLiteral("CODIGOMM"), produto));
    }
};

TEST_F(FichaGastoTest, listsTheKitWithItsStandardQuantityAndWhatTheAccountHolds)
{
    const int cps = emergencia();
    naFicha(cps, [](TFichaGasto& f) {
        ASSERT_EQ(f.FichaGasto->recordCount(), 2);
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("A_NOME")).asString(), "GAZE");   // by name
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDE")).asInteger(), 3);
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDEPADRAO")).asInteger(), 1);
        f.FichaGasto->next();
        // The second row is LUVA, which has no CPS3 row: the kit still lists it, and its quantity
        // reads as 0 beside the standard 2.
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDE")).asInteger(), 0);
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDEPADRAO")).asInteger(), 2);
        f.BitBtn3->click();
    });
}

// The two products take the two branches. The empty LUVA gets its standard 2, while GAZE keeps its
// 3, although its standard is 1 and an overwrite would show.
TEST_F(FichaGastoTest, doubleClickFillsOnlyAnEmptyQuantity)
{
    const int cps = emergencia();
    naFicha(cps, [](TFichaGasto& f) {
        vaiPara(f, kLuva);
        f.DBEdit1DblClick();
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDE")).asInteger(), 2);
        // Stores the filled quantity before the cursor moves to the other product.
        f.FichaGasto->post();
        vaiPara(f, kGaze);
        f.DBEdit1DblClick();
        // Browse shows that the double click didn't even open the row for editing, so there is
        // nothing to post on closing.
        EXPECT_EQ(f.FichaGasto->state(), db::State::Browse);
        EXPECT_EQ(f.FichaGasto->field(QStringLiteral("QTDE")).asInteger(), 3);
        f.BitBtn3->click();
    });
    EXPECT_EQ(naConta(cps, kLuva).toInt(), 2);
    EXPECT_EQ(naConta(cps, kGaze).toInt(), 3);
}

// Opens the same dialog object twice on one account, so the second Mostra has to load the sheet
// afresh. The first pass types 4 into LUVA and the second sets GAZE from 3 to 0.
TEST_F(FichaGastoTest, closingKeepsATypedQuantityAndZeroTakesTheProductOut)
{
    const int cps = emergencia();
    naFicha(cps, [](TFichaGasto& f) {
        vaiPara(f, kLuva);
        f.FichaGasto->edit();
        f.FichaGasto->field(QStringLiteral("QTDE")).setAsInteger(4);
        // The row is still in edit state here, with no post() before it. The 4 reaches CPS3 only
        // if closing the dialog posts the pending change.
        f.reject();   // closed by the window, not by "Concluído"
    });
    EXPECT_EQ(naConta(cps, kLuva).toInt(), 4);
    naFicha(cps, [](TFichaGasto& f) {
        vaiPara(f, kGaze);
        f.FichaGasto->edit();
        f.FichaGasto->field(QStringLiteral("QTDE")).setAsInteger(0);
        f.BitBtn3->click();
    });
    // Null, not 0: the row itself is gone from CPS3. A row kept with quantity 0 would give a sum
    // of 0 and fail here.
    EXPECT_TRUE(naConta(cps, kGaze).isNull());
    EXPECT_EQ(naConta(cps, kLuva).toInt(), 4);
}

using MudaTipodeContaTest = ComDialogo<TMudaTipodeConta>;

// The dialog edits the period through its own Inter2, while inter2() is the list of the open
// account. Both the stored row and that list are checked, the latter without the test reloading
// it.
TEST_F(MudaTipodeContaTest, storesTheTypeAndThePeriodListStaysOnThePeriod)
{
    const int cps = internacao();
    periodo(cps, 2);
    abreInternacao(cps);
    ASSERT_EQ(inter2().recordCount(), 2);
    // The account has two periods, so a list that lost its place after the change could show the
    // other one. The key is kept to compare afterwards.
    inter2().first();
    const int primeiro = periodoCampo("INTER2NO").asInteger();
    modal.answer<TMudaTipodeConta>([](TMudaTipodeConta& d) {
        EXPECT_EQ(d.Inter2->state(), db::State::Edit);
        EXPECT_EQ(d.RadioGroup1->itemIndex(), 0);
        d.RadioGroup1->button(1)->click();
        EXPECT_EQ(d.RadioGroup1->button(1)->text(), "U.T.I.");
        d.BitBtn1->click();
    });
    EXPECT_EQ(dialogo->Mostra(primeiro), QDialog::Accepted);
    // The stored value is not the button's index: button 1 writes "2".
    EXPECT_EQ(coluna("INTER2", "FATURA", "INTER2NO", primeiro).toString(), "2");
    EXPECT_EQ(periodoCampo("INTER2NO").asInteger(), primeiro);
    EXPECT_EQ(periodoCampo("FATURA").asString(), "2");
}

class DeletadosTest : public ComDialogo<TFDeletados_CPSINT> {
protected:
    void SetUp() override
    {
        ComDialogo::SetUp();
        // Sets a Firebird context variable that lives as long as the connection. The DELETE
        // statements in these tests name no user, so the USER2 they check has to come from the
        // session. RDB$DATABASE has a single row, which makes the function run once.
        db::scalar(db(), "SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', :U) FROM RDB$DATABASE",
                   {{"U", QString::number(Dados->UsuarioLogado())}});
    }
    // Adds an item to treatment 1 and returns the INTER3NO the insert gave it, the key by which
    // the tests follow it into X_INTER3 and back.
    int item(int cps, const QString& codigo)
    {
        return support::insertRow(db(), "INTER3", {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOAMB", codigo},
                                                   {"QUANTIDADE", 1}, {"VALOR", 10.0}},
                                  "INTER3NO")
            .toInt();
    }
    // Table and column names can't be bound as parameters, so they are put into the text and only
    // the key value is bound. Callers pass literals.
    void exclui(const char* tabela, const char* chave, int valor)
    {
        db::exec(db(), QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(QLatin1String(tabela), QLatin1String(chave)),
                 {{"K", valor}});
        // Makes the deletion visible to other transactions while this one stays usable for the
        // checks that follow.
        db().defaultTransaction().commitRetaining();
    }
    int conta(const char* tabela, const char* chave, int valor)
    {
        return support::countRows(db(), QString::fromLatin1(tabela), QStringLiteral("%1 = :K").arg(QLatin1String(chave)),
                                  {{"K", valor}});
    }
    // The reject() stands outside acao on purpose. A failed ASSERT in acao returns from acao
    // alone, so the dialog still closes and the test can't hang in the modal loop.
    void naTela(const std::function<void(TFDeletados_CPSINT&)>& acao)
    {
        modal.answer<TFDeletados_CPSINT>([acao](TFDeletados_CPSINT& t) {
            acao(t);
            t.reject();
        });
        ui::Modal::exec(*dialogo);
    }
};

TEST_F(DeletadosTest, deletedItemKeepsWhoDeletedItAndWhen)
{
    const int cps = internacao();
    const int i = item(cps, "10101012");
    exclui("INTER3", "INTER3NO", i);
    EXPECT_EQ(conta("INTER3", "INTER3NO", i), 0);
    EXPECT_EQ(coluna("X_INTER3", "USER2", "INTER3NO", i).toInt(), Dados->UsuarioLogado());
    EXPECT_FALSE(coluna("X_INTER3", "DATASINC", "INTER3NO", i).isNull());
    EXPECT_EQ(coluna("X_INTER3", "CODIGOAMB", "INTER3NO", i).toString(), "10101012");
}

TEST_F(DeletadosTest, aKeyDeletedTwiceKeepsItsLatestDeletion)
{
    const int cps = internacao();
    const int i = item(cps, "10101012");
    exclui("INTER3", "INTER3NO", i);
    // Reuses the key of the deleted row but with another code, 10101020. The code in X_INTER3 then
    // tells which of the two deletions was kept, and the count of 1 that the older one was
    // replaced.
    support::insertRow(db(), "INTER3", {{"INTER3NO", i}, {"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOAMB", "10101020"}});
    exclui("INTER3", "INTER3NO", i);
    EXPECT_EQ(conta("X_INTER3", "INTER3NO", i), 1);
    EXPECT_EQ(coluna("X_INTER3", "CODIGOAMB", "INTER3NO", i).toString(), "10101020");
}

TEST_F(DeletadosTest, recoveringBringsBackOnlyTheSelectedItem)
{
    // The right is granted before the dialog is shown; without it BitBtn4 is disabled, as the last
    // test of this fixture shows.
    concede(QStringLiteral("Recuperar Tratamento "));
    const int cps = internacao();
    const int a = item(cps, "10101012");
    const int b = item(cps, "10101020");
    exclui("INTER3", "INTER3NO", a);
    exclui("INTER3", "INTER3NO", b);
    naTela([b](TFDeletados_CPSINT& t) {
        ASSERT_EQ(t.HonSemTratamento->recordCount(), 2);
        ASSERT_TRUE(t.BitBtn4->isEnabled());
        ASSERT_TRUE(t.HonSemTratamento->locate(QStringLiteral("INTER3NO"), b));
        // recNo() counts from 1 and model rows from 0, so record 2 is row 1. The dataset cursor
        // and the grid selection are both put on b before the click.
        const int linha = t.HonSemTratamento->recNo() - 1;
        t.DBGrid4->selectionModel()->select(t.DBGrid4->model()->index(linha, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        t.BitBtn4->click();
        EXPECT_EQ(t.HonSemTratamento->recordCount(), 1);
    });
    // Each item is looked up in both tables: b must have moved back and left X_INTER3, and a must
    // not have moved at all.
    EXPECT_EQ(conta("INTER3", "INTER3NO", b), 1);
    EXPECT_EQ(conta("X_INTER3", "INTER3NO", b), 0);
    EXPECT_EQ(conta("INTER3", "INTER3NO", a), 0);
    EXPECT_EQ(conta("X_INTER3", "INTER3NO", a), 1);
    EXPECT_EQ(coluna("INTER3", "CODIGOAMB", "INTER3NO", b).toString(), "10101020");
}

// Periods are kept in XXX_INTER2, not in a table named like that of the items. With a single
// deleted period the button needs no selection first.
TEST_F(DeletadosTest, recoveringAPeriodPutsItBackWithItsKey)
{
    concede(QStringLiteral("Recuperar Tratamento "));
    const int cps = internacao();
    const int p = periodo(cps, 2);
    exclui("INTER2", "INTER2NO", p);
    EXPECT_EQ(coluna("XXX_INTER2", "USER2", "INTER2NO", p).toInt(), Dados->UsuarioLogado());
    naTela([](TFDeletados_CPSINT& t) {
        ASSERT_EQ(t.delTratamento->recordCount(), 1);
        t.BitBtn1->click();
        EXPECT_EQ(t.delTratamento->recordCount(), 0);
    });
    EXPECT_EQ(conta("INTER2", "INTER2NO", p), 1);
    EXPECT_EQ(coluna("INTER2", "TRATAMENTO", "INTER2NO", p).toInt(), 2);
}

// No right is granted here, so the list must still load its row while the three buttons stay
// disabled.
TEST_F(DeletadosTest, withoutTheRightTheListsShowAndTheButtonsAreDisabled)
{
    const int cps = internacao();
    exclui("INTER3", "INTER3NO", item(cps, "10101012"));
    naTela([](TFDeletados_CPSINT& t) {
        EXPECT_EQ(t.HonSemTratamento->recordCount(), 1);
        for (QPushButton* b : {t.BitBtn1, t.BitBtn4, t.BitBtn5})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    });
}

class BarraCodigoTest : public ComDialogo<TFormBarraCodigoAmb> {
protected:
    void SetUp() override
    {
        ComDialogo::SetUp();
        // With TABCBHPM null the search falls to kTabelaHon. The service name below is longer than
        // 40 characters so that the cut in the line can be seen.
        convenio({{"TABCBHPM", QVariant()}});
        servico("01010010", {{"GRUPOSUS", "03"}, {"A_NOME", "CONSULTA MEDICA EM ATENCAO ESPECIALIZADA DE URGENCIA"}});
        codigoServ = db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '01010010'").toInt();
        dialogo->show();
    }
    TFormBarraCodigoAmb& tela() { return *dialogo; }
    // Delivers the focus loss directly, so it works even when the window never had the focus.
    // sendEvent is synchronous and doesn't take ownership, which is why the event may live on the
    // stack.
    void sai()
    {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(tela().EditCodBarra, &saida);
    }

    int codigoServ = 0;
};

TEST_F(BarraCodigoTest, nineCharactersAndLeavingDoNothing)
{
    tela().EditCodBarra->setText("030101001");
    sai();
    EXPECT_TRUE(tela().Linhas().isEmpty());
    EXPECT_EQ(tela().EditCodBarra->text(), "030101001");
    EXPECT_TRUE(tela().CodigoServ().isNull());
}

TEST_F(BarraCodigoTest, theTenthCharacterFindsTheProcedureInFixedColumns)
{
    tela().EditCodBarra->setText("030101001");
    // Nine characters are not enough, so it is this one insertion that starts the search, with no
    // Enter and no focus change.
    tela().EditCodBarra->insert("0");
    ASSERT_EQ(tela().Linhas().size(), 1);
    const QString linha = tela().Linhas().first();
    // The line is the service key padded with zeros to 10, " - ", the 10 characters of group and
    // code, " - " and 40 of name: 10 + 3 + 10 + 3 + 40 = 66. The group therefore starts at column
    // 13 and the code at 15, and " DE URGENCIA" falls off.
    EXPECT_EQ(linha, QStringLiteral("%1").arg(codigoServ, 10, 10, QLatin1Char('0'))
                         + " - 0301010010 - CONSULTA MEDICA EM ATENCAO ESPECIALIZADA");
    EXPECT_EQ(linha.size(), 66);
    EXPECT_EQ(linha.mid(13, 2), "03");
    EXPECT_EQ(linha.mid(15, 8), "01010010");
    EXPECT_TRUE(tela().EditCodBarra->text().isEmpty());
    EXPECT_EQ(tela().CodigoServ().toInt(), codigoServ);
    EXPECT_EQ(tela().TabelaProc, kTabelaHon);
}

// A found code empties the field, so the same text can be entered again and counts as a second
// line. The unknown code stays in the field, and leaving it adds nothing.
TEST_F(BarraCodigoTest, aCodeFoundTwiceGivesTwoLinesAndAnUnknownOneStays)
{
    tela().EditCodBarra->setText("0301010010");
    tela().EditCodBarra->setText("0301010010");
    tela().EditCodBarra->setText("0399999999");
    const QStringList linhas = tela().Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], linhas[1]);
    EXPECT_EQ(tela().EditCodBarra->text(), "0399999999");
    sai();
    EXPECT_EQ(tela().Linhas().size(), 2);
}

TEST_F(BarraCodigoTest, thePlansCbhpmTableComesFirst)
{
    convenio({{"TABCBHPM", 3}});
    // The same code now exists in kTabelaHon, from SetUp, and in table 3. Only the plan's table
    // may answer, with one line. Its 8-character name is filled with 32 spaces to keep the fixed
    // width.
    servico("01010010", {{"GRUPOSUS", "03"}, {"TABELA", 3}, {"A_NOME", "NA CBHPM"}});
    tela().EditCodBarra->setText("0301010010");
    ASSERT_EQ(tela().Linhas().size(), 1);
    EXPECT_TRUE(tela().Linhas().first().endsWith(QStringLiteral("NA CBHPM").leftJustified(40)));
    EXPECT_EQ(tela().TabelaProc, 3);
}

// An empty group leaves the code alone, but an empty code gives an empty result, never the bare
// group.
TEST(CodigoProcedimento, groupAndCode)
{
    EXPECT_EQ(TFormBarraCodigoAmb::CodigoProcedimento("03", "01010010"), "0301010010");
    EXPECT_EQ(TFormBarraCodigoAmb::CodigoProcedimento("", "01010010"), "01010010");
    EXPECT_EQ(TFormBarraCodigoAmb::CodigoProcedimento("03", ""), "");
}

}  // namespace
}  // namespace contatest
