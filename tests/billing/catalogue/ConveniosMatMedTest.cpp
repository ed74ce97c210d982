// How a plan charges materials and drugs: the standard-product import, the TISS code
// alignment, the copy to another plan and the percentage ranges.
#include <QDate>
#include <stdexcept>

#include "ConveniosFormFixture.h"
#include "billing/convenios/xDadosConvenios.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// The tests fill MATMED and MATMEDCONV, open the plan in the form, run one of its actions with the
// dialogs scripted beforehand, and read the resulting rows straight from the database.
class ConveniosMatMed : public ConveniosMestreTest {
protected:
    // A plan in state "N" accepts changes. The actions tested here write to the plan, so they need
    // it.
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
    // Values in mais replace the defaults of the same name, which is how a test makes an inactive
    // item with A_ATIVO "N".
    void item(int codigo, const char* grupo, const QVariantMap& mais = {})
    {
        support::insertRow(db(), "MATMED",
                           junta({{"CODIGOMM", codigo}, {"A_NOME", "ITEM " + QString::number(codigo)}, {"A_CODAMB", grupo},
                                  {"A_ATIVO", "S"}},
                                 mais));
    }
    void cobranca(int convenio, int codigomm, double valor, const char* tiss = "12345678")
    {
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", convenio}, {"CODIGOMM", codigomm}, {"VALOR", valor},
                                                {"CODIGOCONV", "72140046"}, {"CODTISS", tiss}});
    }
    // The column name is put into the statement because a name cannot be a bound parameter. A
    // missing row and an empty column both come back null; since cobranca fills VALOR, a null
    // VALOR is read below as no row.
    QVariant coluna(int codigomm, const char* nome, int convenio = kPlano)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM MATMEDCONV WHERE CONVENIO = :C AND CODIGOMM = :M")
                                    .arg(QString::fromLatin1(nome)),
                          {{"C", convenio}, {"M", codigomm}});
    }
    // Queues the dialogs of an import without errors in the order they appear: confirmation,
    // reference date, closing message. A test with a failing item needs its own sequence.
    void importa()
    {
        dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos produtos padrão?", ui::Button::Yes);
        dialogs.expectInput("Data", QStringLiteral("15/03/2026"));
        dialogs.expect(ui::Information, "Final da Importação !!! Cobrança diferenciada nos Materiais e Medicamentos");
        form->ImportarCadastroMatMedClick();
    }
};

TEST_F(ConveniosMatMed, theStandardImportAddsTheMissingItemsWithTheirTissCodes)
{
    // The first four items each take their TISS code from a different source, and the last three
    // must be left alone for different reasons: group, inactive, already charged.
    item(1, "72140011", {{"TISSBRAS", "123"}});                 // a drug without TUSS
    item(2, "72140046");                                       // a material without codes
    item(3, "72140046", {{"SIMPRO", 456}, {"TABELA", "19"}});
    item(4, "72000002", {{"TUSS", "90000001"}, {"TISSBRAS", "777"}});
    item(5, "99999999");                                       // not charged
    item(6, "72140046", {{"A_ATIVO", "N"}});
    item(7, "72140046");                                       // already charged
    cobranca(kPlano, 7, 9.99, "00000007");
    abre(kPlano);
    QList<QDate> datas;
    // Replaces the price lookup and records the date of each call, so the test can tell both which
    // date was passed on and how many items were priced.
    form->PrecoDoItem = [&datas](int codigo, const QDate& data) {
        datas << data;
        // The price ends in exactly half a cent, 1,005 or 3,005, to bring out the rounding.
        return util::Currency::parse(QString::number(codigo) + QStringLiteral(",005"));
    };
    importa();
    // The code is taken from TUSS if there is one, as item 4 shows by ignoring its TISSBRAS 777.
    // Item 1 falls back to TISSBRAS, item 3 to SIMPRO, and an item with none of them gets "0".
    EXPECT_EQ(coluna(1, "CODTISS").toString(), "123");
    EXPECT_EQ(coluna(2, "CODTISS").toString(), "0");
    EXPECT_EQ(coluna(3, "CODTISS").toString(), "456");
    EXPECT_EQ(coluna(3, "TABELA").toString(), "19");
    EXPECT_EQ(coluna(4, "CODTISS").toString(), "90000001");
    EXPECT_DOUBLE_EQ(coluna(1, "VALOR").toDouble(), 1.0);   // 1,005 to the even cent
    // 3,005 lies halfway between 3,00 and 3,01 and goes to the even cent, 3,00.
    EXPECT_DOUBLE_EQ(coluna(3, "VALOR").toDouble(), 3.0);
    EXPECT_EQ(coluna(2, "BLOQUEADO").toString(), "C");
    EXPECT_EQ(coluna(2, "CODIGOCONV").toString(), "72140046");
    EXPECT_TRUE(coluna(5, "VALOR").isNull());
    EXPECT_TRUE(coluna(6, "VALOR").isNull());
    // The price agreed earlier survives the import; a lookup would have given 7,00.
    EXPECT_DOUBLE_EQ(coluna(7, "VALOR").toDouble(), 9.99);
    // Items 1 to 4 only: the skipped ones are not even priced.
    EXPECT_EQ(datas.size(), 4);
    EXPECT_EQ(datas.value(0), QDate(2026, 3, 15));
}

TEST_F(ConveniosMatMed, aFailingItemIsReportedAndTheImportGoesOn)
{
    item(1, "72140046");
    item(2, "72140046");
    abre(kPlano);
    // Item 1 fails inside the price lookup, which puts the error in the middle of the run, with
    // item 2 still to come.
    form->PrecoDoItem = [](int codigo, const QDate&) {
        if (codigo == 1)
            throw db::DataError(QStringLiteral("sem preço"));
        return util::Currency::fromInteger(5);
    };
    // Written out instead of calling importa, because the error for item 1 has to come between the
    // date and the closing message.
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos produtos padrão?", ui::Button::Yes);
    dialogs.expectInput("Data", QStringLiteral("15/03/2026"));
    dialogs.expect(ui::Error, "Erro ao importar produto ->ITEM 1");
    dialogs.expect(ui::Information, "Final da Importação !!! Cobrança diferenciada nos Materiais e Medicamentos");
    form->ImportarCadastroMatMedClick();
    // The failed item leaves no row behind, while the next one is stored with its price.
    EXPECT_TRUE(coluna(1, "VALOR").isNull());
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR").toDouble(), 5.0);
}

TEST_F(ConveniosMatMed, aligningPadsTheCodesToTheirWidth)
{
    item(1, "72140046");
    item(2, "72140046");
    item(3, "72140011");
    // One code shorter than the width, one that fills it exactly and one that is empty.
    cobranca(kPlano, 1, 1, "12345");
    cobranca(kPlano, 2, 1, "1234567890");
    cobranca(kPlano, 3, 1, "");
    abre(kPlano);
    form->AlinhaCodigosTiss(10);
    EXPECT_EQ(coluna(1, "CODTISS").toString(), "0000012345");
    EXPECT_EQ(coluna(2, "CODTISS").toString(), "1234567890");
    // An empty code stays empty. Padding it would turn a missing code into a row of zeros.
    EXPECT_TRUE(coluna(3, "CODTISS").toString().isEmpty());
    // Going to a narrower width drops surplus leading zeros: 0000012345 becomes 00012345, with the
    // significant digits kept.
    form->AlinhaCodigosTiss(8);
    EXPECT_EQ(coluna(1, "CODTISS").toString(), "00012345");
}

TEST_F(ConveniosMatMed, theCopyToAnotherPlanTakesTheRowsFromTheCurrentOneAndSkipsItemsItHas)
{
    convenio({{"A_NOME", "DESTINO"}, {"LIBERADO", "N"}}, 20);
    for (int m : {1, 2, 3})
        item(m, "72140046");
    // Prices with three decimals, 1.111, 2.222 and 3.333, so that the copy shows its rounding to
    // cents.
    for (int m : {1, 2, 3})
        cobranca(kPlano, m, m * 1.111);
    cobranca(20, 3, 50);
    abre(kPlano);
    // Showing the tab is what opens the price list that the copy reads from.
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    db::DataSet& lista = *DadosConvenios->PrecoM;
    ASSERT_TRUE(lista.active());
    // The copy runs from the current row to the end of the list, so the cursor is part of the
    // input: starting at item 2 leaves item 1 out.
    ASSERT_TRUE(lista.locate(QStringLiteral("CODIGOMM"), 2));
    // Plan 10 is the one on screen. The refusal must leave the cursor where it is, because the
    // second attempt starts from the same row.
    dialogs.expectInput("Cód. Convênio", QStringLiteral("10"));
    dialogs.expect(ui::Warning, "Atenção! Não é possivel realizar copia para o mesmo Convênio");
    EXPECT_THROW(form->CopiarMatMedClick(), db::Abort);
    dialogs.expectInput("Cód. Convênio", QStringLiteral("20"));
    dialogs.expect(ui::Information, "Termino da Cópia");
    form->CopiarMatMedClick();
    EXPECT_TRUE(coluna(1, "VALOR", 20).isNull());
    // 2.222 arrives as 2.22.
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR", 20).toDouble(), 2.22);
    EXPECT_DOUBLE_EQ(coluna(3, "VALOR", 20).toDouble(), 50.0);
    // The destination ends with item 2 copied and its own item 3, still at 50.
    EXPECT_EQ(support::countRows(db(), "MATMEDCONV", "CONVENIO = 20"), 2);
}

TEST_F(ConveniosMatMed, theIncreasesAreListedByDateAndFilteredByOne)
{
    item(1, "72140046");
    item(2, "72140046");
    const auto aumento = [this](int codigo, const QDate& data, double antes, double depois) {
        support::insertRow(db(), "PRECOPLANSERV", {{"CONVENIO", kPlano}, {"CODIGO", codigo}, {"DATA", dia(data)},
                                                   {"VALORANT", antes}, {"VALORNOVO", depois}});
    };
    // The differences are 5, 1 and 5, with two rows on the same date, so the order within a date
    // can be checked.
    aumento(1, QDate(2026, 2, 1), 10, 15);
    aumento(2, QDate(2026, 2, 1), 10, 11);
    aumento(1, QDate(2026, 3, 1), 15, 20);
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    // The increases are on an inner tab of the charges tab, so both have to be selected, the outer
    // one first, before the dataset is read.
    form->PageControl3->setCurrentWidget(form->TabAumentos);
    db::DataSet& a = *form->Aumentos;
    ASSERT_TRUE(a.active());
    EXPECT_EQ(a.recordCount(), 3);
    a.first();
    EXPECT_EQ(a.field("CODIGO").asInteger(), 2);   // the smaller difference first within a date
    EXPECT_DOUBLE_EQ(a.field("DIFERENCA").asFloat(), 1.0);
    EXPECT_EQ(a.field("A_NOME").asString(), "ITEM 2");
    // Only the increase of 1 March has this date. The empty answer further down lifts the filter
    // and brings the three rows back.
    dialogs.expectInput("Data", QStringLiteral("01/03/2026"));
    form->FiltroAumentosClick();
    EXPECT_EQ(a.recordCount(), 1);
    dialogs.expectInput("Data", QString());
    form->FiltroAumentosClick();
    EXPECT_EQ(a.recordCount(), 3);
}

// One attempt to save a range: the values typed and the message that must refuse it. A case
// without a message is one that must be saved.
struct CasoFaixa {
    QVariant inicio, fim, percentual;
    const char* recusa;
};

TEST_F(ConveniosMatMed, aRangeNeedsItsValidityAndAPercentage)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    form->PageControl3->setCurrentWidget(form->TabFaixa);
    ASSERT_TRUE(form->ConvMatMedFaixa->active());
    const QDate d(2026, 1, 1);
    // Either end of the validity may be missing, and a zero percentage is refused just like an
    // empty one.
    const CasoFaixa casos[] = {
        {QVariant(), d, 10.0, "Favor informar a validade."},
        {d, QVariant(), 10.0, "Favor informar a validade."},
        {d, d.addYears(1), 0.0, "Favor o percentual."},
        {d, d.addYears(1), QVariant(), "Favor o percentual."},
        {d, d.addYears(1), 12.5, ""},
    };
    for (const CasoFaixa& c : casos) {
        db::DataSet& f = *form->ConvMatMedFaixa;
        f.append();
        // A new row starts at zero, a value that post refuses, so the user has to type a
        // percentage.
        EXPECT_DOUBLE_EQ(f.field("PERCENTUAL").asFloat(), 0.0);
        f.field("TIPOMATMED").setValue(QStringLiteral("72140046"));
        f.field("INICIO").setValue(c.inicio);
        f.field("FIM").setValue(c.fim);
        f.field("PERCENTUAL").setValue(c.percentual);
        if (*c.recusa) {
            dialogs.expect(ui::Error, QString::fromUtf8(c.recusa));
            EXPECT_THROW(f.post(), db::Abort);
            // The refused row stays in insertion with its values, so it has to be cancelled before
            // the next case can append.
            EXPECT_EQ(f.state(), db::State::Insert);
            f.cancel();
        } else {
            f.post();
        }
    }
    // Only the valid case reached the table, with the plan and the user filled in without the test
    // setting them.
    EXPECT_EQ(support::countRows(db(), "CONVMATMEDFAIXA", "CONVENIO = 10 AND PERCENTUAL = 12.5 AND USER1 = 1"), 1);
}

}  // namespace
}  // namespace conveniosformtest
