// The material grids' item lookup (ellipsis, F1, a letter) and the differentiated
// charging's group filter and title order.
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>

#include "ConveniosFormFixture.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace conveniosformtest {
namespace {

class ConveniosBuscasMatMed : public ConveniosBuscasTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
    void item(int codigo, const char* nome, const char* grupo)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_CODAMB", grupo}, {"A_ATIVO", "S"}});
    }
    // The group goes into both A_CODAMB and CODIGOCONV. Every charge gets the TISS code "1", so a
    // test that searches by that code must first give its row another one.
    void cobranca(int codigomm, const char* grupo, double valor)
    {
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlano}, {"CODIGOMM", codigomm}, {"VALOR", valor},
                                                {"A_CODAMB", grupo}, {"CODIGOCONV", grupo}, {"CODTISS", "1"}});
    }
    // Reads the items in the list's present order and leaves the cursor at the end, so a test that
    // needs a certain row must move to it afterwards.
    static QList<int> itens(db::DataSet& l)
    {
        QList<int> r;
        for (l.first(); !l.eof(); l.next())
            r << l.field(QStringLiteral("CODIGOMM")).asInteger();
        return r;
    }
    // The next material lookup chooses `codigo`; its first key is kept in `tecla`.
    void escolhe(int codigo, QString* tecla = nullptr)
    {
        modal.answer<TConsulta>([codigo, tecla](TConsulta& c) {
            EXPECT_EQ(c.Label3->text(), "MatMed");
            // Null means the caller doesn't want the key. Otherwise the answer keeps the pointer,
            // so the string must live until the lookup has run.
            if (tecla)
                *tecla = c.TeclaInicial;
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("CODIGOMM"), codigo));
            return 1;
        });
    }
    // Items 1 and 3 share a group and item 2 is alone in its own. Names and codes run in the same
    // order: AGULHA, DIPIRONA, SERINGA.
    void preparaItens()
    {
        item(1, "AGULHA", "72140046");
        item(2, "DIPIRONA", "72140011");
        item(3, "SERINGA", "72140046");
    }
    // The form on the fixture's plan, showing its material charging grid.
    void abreCobrancaMatMed()
    {
        // The plan is opened first, because the pages set below belong to the form it makes.
        abre(kPlano);
        form->PageControl1->setCurrentWidget(form->TabCobrancas);
        form->PageControl3->setCurrentWidget(form->TabMatMed);
    }
    // The index of the grid's column on `campo`; -1 when it has none.
    static int coluna(const ui::DBGrid& grade, const char* campo)
    {
        for (int i = 0; i < int(grade.columns().size()); ++i)
            if (grade.columns()[size_t(i)]->fieldName == QLatin1String(campo))
                return i;
        return -1;
    }
    ui::testing::ScriptedModal modal;
};

TEST_F(ConveniosBuscasMatMed, theChargingListKeepsToTheChosenGroupAndTheClickedTitlesOrder)
{
    preparaItens();
    // The values 30, 10 and 20 run in another order than the names, so each order gives its own
    // list: 1, 2, 3 by name and 2, 3, 1 by value.
    cobranca(1, "72140046", 30.0);
    cobranca(2, "72140011", 10.0);
    cobranca(3, "72140046", 20.0);
    abreCobrancaMatMed();
    db::DataSet& lista = *DadosConvenios->PrecoM;
    ASSERT_TRUE(lista.active());
    EXPECT_EQ(itens(lista), QList<int>({1, 2, 3}));   // by name
    form->FiltroMatMed->setCurrentIndex(1);           // "72140046 Material"
    EXPECT_EQ(itens(lista), QList<int>({1, 3}));
    // The title is clicked by column index, which is looked up by field so that the test doesn't
    // depend on the grid's layout.
    const int valor = coluna(*form->GridMatMed, "VALOR");
    ASSERT_GE(valor, 0);
    form->MatMedTitleClick(valor);
    EXPECT_EQ(itens(lista), QList<int>({3, 1}));      // the group kept, by value
    form->FiltroMatMed->setCurrentIndex(0);           // "Tudo", the order kept
    EXPECT_EQ(itens(lista), QList<int>({2, 3, 1}));
}

TEST_F(ConveniosBuscasMatMed, theItemColumnsLookupStoresTheChosenItemByEllipsisF1OrALetter)
{
    preparaItens();
    // One stored restriction gives the cancelled lookup a row that must stay in Browse.
    support::insertRow(db(), "MATMEDCONVREST", {{"CONVENIO", kPlano}, {"CODIGOMM", 1}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    form->PageControl3->setCurrentWidget(form->TabRestricaoMM);
    db::DataSet& lista = *form->MatMedConvRest;
    ASSERT_TRUE(lista.active());
    ui::DBGrid& grade = *form->GridRestricaoMM;
    // A cancelled lookup leaves the row as it was.
    modal.answer<TConsulta>([](TConsulta&) { return 2; });
    grade.onEllipsis(grade, QStringLiteral("CODIGOMM"));
    EXPECT_EQ(lista.state(), db::State::Browse);
    // The ellipsis on a new row.
    lista.append();
    escolhe(3);
    grade.onEllipsis(grade, QStringLiteral("CODIGOMM"));
    EXPECT_EQ(lista.field(QStringLiteral("CODIGOMM")).asInteger(), 3);
    EXPECT_EQ(lista.field(QStringLiteral("A_NOME")).asString(), "SERINGA");
    // The new row is posted so that the next part starts from a stored, browsing row on item 3.
    lista.post();
    // F1 and a letter in the item column; a browsing row goes into edit.
    grade.setFocus();
    ASSERT_TRUE(lista.locate(QStringLiteral("CODIGOMM"), 3));
    grade.setSelectedIndex(0);
    QString tecla = QStringLiteral("?");
    escolhe(2, &tecla);
    // The key goes through the grid as a real event, so this also covers the link between the grid
    // and the form's key handler.
    QTest::keyClick(&grade, Qt::Key_F1);
    EXPECT_TRUE(tecla.isEmpty());
    EXPECT_EQ(lista.state(), db::State::Edit);
    EXPECT_EQ(lista.field(QStringLiteral("CODIGOMM")).asInteger(), 2);
    // Dropping the edit puts item 3 back, so the letter starts from a browsing row just as F1 did.
    lista.cancel();
    escolhe(2, &tecla);
    QTest::keyClick(&grade, Qt::Key_D, Qt::NoModifier);
    EXPECT_EQ(tecla, "D");
    // The four are the cancelled one, the ellipsis, F1 and the letter.
    EXPECT_EQ(modal.count<TConsulta>(), 4);
    lista.cancel();
}

TEST_F(ConveniosBuscasMatMed, aLetterInTheChargingGridOpensNoLookupWhileItsTissColumnShows)
{
    preparaItens();
    cobranca(1, "72140046", 30.0);
    abreCobrancaMatMed();
    ui::DBGrid& grade = *form->GridMatMed;
    grade.setSelectedIndex(0);
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    // The same letter opens the lookup in the restriction grid; here it must be left to the grid,
    // even in its first column.
    EXPECT_FALSE(form->TeclaGradeMatMed(&grade, &letra));
    EXPECT_EQ(modal.count<TConsulta>(), 0);
}

TEST_F(ConveniosBuscasMatMed, theSearchMenuGoesToTheItemByCodeTissCodeOrLookupAndReadsThePlanservFile)
{
    preparaItens();
    cobranca(1, "72140046", 30.0);
    cobranca(2, "72140011", 10.0);
    cobranca(3, "72140046", 20.0);
    // All three charges have the TISS code "1" until now, so only item 3 can answer to the new
    // code.
    db::exec(db(), "UPDATE MATMEDCONV SET CODTISS = '0000000777' WHERE CODIGOMM = 3");
    // The change is committed before the form opens and reads the list; the retaining commit keeps
    // the transaction in use.
    db().defaultTransaction().commitRetaining();
    abreCobrancaMatMed();
    db::DataSet& lista = *DadosConvenios->PrecoM;
    // Reads the item under the cursor at the moment of each call, so it follows every search.
    const auto atual = [&lista] { return lista.field(QStringLiteral("CODIGOMM")).asInteger(); };
    // From item 1 the searches go to 2, then 3, then back to 1, so each one has to move the cursor
    // to pass.
    lista.first();
    dialogs.expectInput(QStringLiteral("Código MatMed"), QStringLiteral("2"));
    form->BuscaMatMedPor(TCad_Convenios::BuscaMatMed::Codigo);
    EXPECT_EQ(atual(), 2);
    dialogs.expectInput(QStringLiteral("Código TISS/TUSS"), QStringLiteral("0000000777"));
    form->BuscaMatMedPor(TCad_Convenios::BuscaMatMed::Tiss);
    EXPECT_EQ(atual(), 3);
    escolhe(1);
    form->BuscaMatMedPor(TCad_Convenios::BuscaMatMed::Descricao);
    EXPECT_EQ(atual(), 1);
    dialogs.verify();
    // One entry for each kind of search used in this test: code, TISS code, description and the
    // Planserv file.
    EXPECT_EQ(form->MenuBuscaMatMed->actions().size(), 4);
    // The Planserv file is read and changes nothing.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("planserv.mmd"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0001;AGULHA\n");
    // Closing writes the buffered bytes to disk, which must happen before the form reads the file.
    f.close();
    // The form gets the path from this function, so the test hands it the temporary file without a
    // dialog.
    form->ArquivoPlanserv = [arquivo] { return arquivo; };
    form->BuscaMatMedPor(TCad_Convenios::BuscaMatMed::Planserv);
    EXPECT_EQ(form->PlanservLido, QByteArray("0001;AGULHA\n"));
    EXPECT_EQ(support::countRows(db(), "MATMEDCONV", "CONVENIO = :C", {{"C", kPlano}}), 3);
}

TEST_F(ConveniosBuscasMatMed, F1InTheTissColumnStoresThePlansCodeInTenDigits)
{
    preparaItens();
    cobranca(1, "72140046", 30.0);
    support::insertRow(db(), "MATMEDPLANSERV", {{"ID", 1}, {"NOME", "AGULHA 25X7"}, {"CODTISS", "4567"}});
    abreCobrancaMatMed();
    db::DataSet& lista = *DadosConvenios->PrecoM;
    ASSERT_TRUE(lista.locate(QStringLiteral("CODIGOMM"), 1));
    ui::DBGrid& grade = *form->GridMatMed;
    ASSERT_GE(coluna(grade, "CODTISS"), 0);
    // The column decides which lookup F1 opens: "MatMedConvenio" here, while the item column opens
    // "MatMed".
    grade.setSelectedIndex(coluna(grade, "CODTISS"));
    QString tipo;
    modal.answer<TConsulta>([&tipo](TConsulta& c) {
        tipo = c.Label3->text();
        // The plan's catalogue holds the code without padding; the zeros are added only when it is
        // stored in the charge.
        EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("CODTISS"), QStringLiteral("4567")));
        return 1;
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(form->TeclaGradeMatMed(&grade, &f1));
    EXPECT_EQ(tipo, "MatMedConvenio");
    EXPECT_EQ(lista.state(), db::State::Edit);
    // "4567" has four digits, so six zeros go in front to make ten.
    EXPECT_EQ(lista.field(QStringLiteral("CODTISS")).asString(), "0000004567");
    lista.cancel();
}

TEST_F(ConveniosBuscasMatMed, theUnitColumnsLookupByEllipsisOrF1StoresTheChosenUnit)
{
    preparaItens();
    cobranca(1, "72140046", 30.0);
    support::insertRow(db(), "TISS60", {{"ID_TISS60", 7}, {"CODIGO", "036"}, {"DESC_MEDIDA", "FRASCO"}});
    support::insertRow(db(), "TISS60", {{"ID_TISS60", 8}, {"CODIGO", "001"}, {"DESC_MEDIDA", "AMPOLA"}});
    abreCobrancaMatMed();
    db::DataSet& lista = *DadosConvenios->PrecoM;
    ASSERT_TRUE(lista.locate(QStringLiteral("CODIGOMM"), 1));
    ui::DBGrid& grade = *form->GridMatMed;
    const int unidade = coluna(grade, "UNIDADE_MEDIDA");
    ASSERT_GE(unidade, 0);
    // The handler is called directly below and would run without the button, so the button is
    // checked on its own.
    ASSERT_TRUE(grade.columns()[size_t(unidade)]->ellipsis);
    grade.setSelectedIndex(unidade);
    const struct {
        bool porF1;
        int unidade;
        const char* descricao;
    } casos[] = {{false, 7, "FRASCO"}, {true, 8, "AMPOLA"}};
    // The second case runs on the row the first left in edit: unit 7 must give way to 8, and
    // FRASCO to AMPOLA. Checking number and description together shows that the name follows the
    // key.
    for (const auto& caso : casos) {
        QString tipo;
        modal.answer<TConsulta>([&tipo, &caso](TConsulta& c) {
            tipo = c.Label3->text();
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("ID_TISS60"), caso.unidade));
            return 1;
        });
        if (caso.porF1) {
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            // F1 goes through the form's key handler and the other case through the grid's
            // ellipsis; both must end in the same lookup and the same stored fields.
            EXPECT_TRUE(form->TeclaGradeMatMed(&grade, &f1));
        } else {
            grade.onEllipsis(grade, QStringLiteral("UNIDADE_MEDIDA"));
        }
        EXPECT_EQ(tipo, "UnidadeMedida");
        EXPECT_EQ(lista.state(), db::State::Edit);
        EXPECT_EQ(lista.field(QStringLiteral("UNIDADE_MEDIDA")).asInteger(), caso.unidade);
        EXPECT_EQ(lista.field(QStringLiteral("DESC_MEDIDA")).asString(), caso.descricao);
    }
    lista.cancel();
}

TEST_F(ConveniosBuscasMatMed, theMaterialLookupOpensOnTheRowsCurrentItem)
{
    preparaItens();
    cobranca(3, "72140046", 20.0);
    support::insertRow(db(), "MATMEDCONVREST", {{"CONVENIO", kPlano}, {"CODIGOMM", 2}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    // Each list holds a single row, on item 3 or item 2. Neither is item 1, which comes first by
    // code and by name, so a lookup left on its first row would fail.
    const std::pair<QWidget*, int> casos[] = {{form->TabMatMed, 3}, {form->TabRestricaoMM, 2}};
    for (const auto& [pagina, atual] : casos) {
        form->PageControl3->setCurrentWidget(pagina);
        ui::DBGrid& grade = pagina == form->TabMatMed ? *form->GridMatMed : *form->GridRestricaoMM;
        ASSERT_TRUE(grade.dataSource()->dataSet()->active());
        // No item has code 0, so the check also fails when the lookup never opens.
        int aberto = 0;
        modal.answer<TConsulta>([&aberto](TConsulta& c) {
            aberto = c.DataSource->dataSet()->field(QStringLiteral("CODIGOMM")).asInteger();
            return 2;
        });
        grade.onEllipsis(grade, QStringLiteral("CODIGOMM"));
        EXPECT_EQ(aberto, atual);
    }
}

TEST_F(ConveniosBuscasMatMed, leavingTheChargingItemColumnPositionsTheCatalogueOrRefusesAMissingItem)
{
    preparaItens();
    abreCobrancaMatMed();
    db::DataSet& lista = *DadosConvenios->PrecoM;
    ASSERT_TRUE(lista.active());
    ui::DBGrid& grade = *form->GridMatMed;
    const int colunaItem = coluna(grade, "CODIGOMM");
    ASSERT_GE(colunaItem, 0);
    // Browsing: nothing is looked at.
    EXPECT_TRUE(form->SaiItemMatMed());
    lista.append();
    lista.field(QStringLiteral("CODIGOMM")).setValue(3);
    // The check runs on leaving the item column, so the test first enters it and then moves on.
    // Item 3 exists, so the move is allowed and Dados->MatMed ends on it.
    grade.setSelectedIndex(colunaItem);
    grade.setSelectedIndex(colunaItem + 1);
    EXPECT_EQ(Dados->MatMed->field(QStringLiteral("CODIGOMM")).asInteger(), 3);
    EXPECT_EQ(grade.selectedIndex(), colunaItem + 1);
    // The item went from the catalogue after it was typed: refused, the column kept.
    db::exec(db(), "DELETE FROM MATMED WHERE CODIGOMM = 3");
    // The unsaved row still holds item 3; only the catalogue has changed since the first check.
    // Leaving the column must therefore look the item up again.
    grade.setSelectedIndex(colunaItem);
    // The message comes up inside the move below, so it has to be expected before that call.
    dialogs.expect(ui::Error, "Item de Mat/Med. não Cadastrado!");
    grade.setSelectedIndex(colunaItem + 1);
    dialogs.verify();
    EXPECT_EQ(grade.selectedIndex(), colunaItem);
    // The refused row is dropped without being posted, so no charge is stored for the deleted
    // item.
    lista.cancel();
}

}  // namespace
}  // namespace conveniosformtest
