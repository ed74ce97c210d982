// The medication models and the prescription frame built from them, and its print
// grouped by route.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xImpressoReceita.h"
#include "printing/documents/xSaidaImpresso.h"
#include "consultation/documents/xfrImpressoV2.h"
#include "consultation/documents/xfrMedicacaoModelo.h"
#include "data/consulta/pickers/xConsultaVorstal.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/db/Transaction.h"
#include "platform/richtext/PlainText.h"

namespace impressostest {
namespace {

// Two stages are covered: TfrMedicacaoModelo writes models to BRASINDICE1, and TfrImpressoV2 turns
// models into CPS7 items and prints them. While a test runs, the shared print output is replaced
// by one that only reads the report's text into ultimoTexto.
class FramesReceita : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        // SaidaImpresso() hands out a reference to a function shared by the whole program, so the
        // previous one is kept for TearDown to put back.
        saidaAntes_ = SaidaImpresso();
        SaidaImpresso() = [this](report::Report& r, bool) { ultimoTexto = textoDoPdf(r); };
    }
    void TearDown() override
    {
        // The replacement captures this. Leaving it installed would let a later print call into a
        // destroyed fixture.
        SaidaImpresso() = saidaAntes_;
        ImpressosTest::TearDown();
    }
    // click() is used instead of setChecked() so that the clicked signal fires, as it does for a
    // user. The index is the button's id in the group; an id the group lacks would give a null
    // pointer.
    static void escolhe(QButtonGroup* g, int indice) { g->button(indice)->click(); }
    QVariant doModelo(const char* coluna)
    {
        // The highest CODIGO is taken as the model just stored. A column name cannot be bound as a
        // parameter, so it is pasted into the SQL; callers pass only literals.
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 %1 FROM BRASINDICE1 ORDER BY CODIGO DESC").arg(QLatin1String(coluna)));
    }
    int modelos() { return db::scalar(db(), "SELECT COUNT(*) FROM BRASINDICE1").toInt(); }
    std::function<void(report::Report&, bool)> saidaAntes_;
};

TEST_F(FramesReceita, aModelStoresTheUpperCaseNameThePhrasesAndTheQuantity)
{
    TfrMedicacaoModelo f(*Dados);
    // The surrounding spaces and the lower case are deliberate: the stored name is expected
    // trimmed and in capitals.
    f.w_Medicamento->setText(QStringLiteral(" dipirona "));
    escolhe(f.x_Apres, 4);
    escolhe(f.x_Via, 3);
    f.Edit7->setText(QStringLiteral("10"));
    f.RichEdit1->setPlainText(QStringLiteral("1 comprimido de 8/8 horas"));
    f.Button1->click();
    ASSERT_EQ(modelos(), 1);
    EXPECT_EQ(doModelo("MED_DESC").toString(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(doModelo("MED_CODI").toString(), QStringLiteral("00000"));
    // The stored phrases carry their own leading comma and space, ready to be joined to other
    // text. Here choice 4 gives ", Comprimido" and choice 3 gives ", uso oral".
    EXPECT_EQ(doModelo("APRESENTACAO").toString(), QStringLiteral(", Comprimido"));
    EXPECT_EQ(doModelo("VIA_ADMINISTRACAO").toString(), QStringLiteral(", uso oral"));
    EXPECT_EQ(doModelo("QTDE").toInt(), 10);
    // MODELO holds RTF, so it is reduced to plain text and trimmed before the comparison.
    EXPECT_EQ(richtext::plainTextOfRtf(doModelo("MODELO").toByteArray()).trimmed(), QStringLiteral("1 comprimido de 8/8 horas"));
    // A successful save clears the form for the next model: no name, quantity back to 1, and no
    // presentation chosen, which QButtonGroup reports as -1.
    EXPECT_TRUE(f.w_Medicamento->text().isEmpty());
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("1"));
    EXPECT_EQ(f.x_Apres->checkedId(), -1);
}

TEST_F(FramesReceita, aQuantityInWordsWarnsAndStoresNothingAndABlankOneStoresNone)
{
    TfrMedicacaoModelo f(*Dados);
    f.w_Medicamento->setText(QStringLiteral("dipirona"));
    escolhe(f.x_Apres, 4);
    escolhe(f.x_Via, 3);
    f.Edit7->setText(QStringLiteral("dez"));
    dialogs.expect(ui::Warning, QStringLiteral("'dez' não é um valor inteiro válido"));
    f.Button1->click();
    EXPECT_EQ(modelos(), 0);
    // The form is cleared even though nothing was stored, so the second half of the test has to
    // fill in every field again.
    EXPECT_TRUE(f.w_Medicamento->text().isEmpty());

    f.w_Medicamento->setText(QStringLiteral("dipirona"));
    escolhe(f.x_Apres, 4);
    escolhe(f.x_Via, 3);
    f.Edit7->setText(QStringLiteral("  "));
    f.Button1->click();
    ASSERT_EQ(modelos(), 1);
    // A quantity of spaces is not an error and is not turned into zero: the model is stored with
    // QTDE null.
    EXPECT_TRUE(doModelo("QTDE").isNull());
}

TEST_F(FramesReceita, theMissingChoicesAreRefusedInOrder)
{
    TfrMedicacaoModelo f(*Dados);
    // Each click gets one step further than the last: first the name is missing, then the
    // presentation, then the route. Each refusal must leave what was already entered, since the
    // test never fills a field twice.
    dialogs.expect(ui::Error, QStringLiteral("Favor Selecionar uma medicação"));
    f.Button1->click();
    f.w_Medicamento->setText(QStringLiteral("dipirona"));
    dialogs.expect(ui::Error, QStringLiteral("Favor Selecionar uma Apresentação"));
    f.Button1->click();
    escolhe(f.x_Apres, 12);
    // Choice 12 takes its text from this box, and the text is stored as typed, without the comma
    // that the fixed choices bring.
    f.ApresOutros->setText(QStringLiteral("Gotas"));
    dialogs.expect(ui::Error, QStringLiteral("Favor Selecionar uma Via de Administração"));
    f.Button1->click();
    EXPECT_EQ(modelos(), 0);
    escolhe(f.x_Via, 10);
    f.Button1->click();
    EXPECT_EQ(doModelo("APRESENTACAO").toString(), QStringLiteral("Gotas"));
    EXPECT_EQ(doModelo("VIA_ADMINISTRACAO").toString(), QStringLiteral(", uso vulvar"));
}

TEST_F(FramesReceita, anItemAddedFromAModelIsSeenAtOnceFromASecondConnection)
{
    support::insertRow(db(), "BRASINDICE1", {{"MED_CODI", "00000"}, {"MED_DESC", "AMOXICILINA"}, {"QTDE", 21},
                                             {"APRESENTACAO", ", Capsula"}, {"VIA_ADMINISTRACAO", ", uso oral"},
                                             {"MODELO", "1 capsula de 8/8 horas"}});
    db().defaultTransaction().commitRetaining();
    TfrImpressoV2 f(*Dados);
    f.Load(codigocps);
    // The picker is answered by moving its query to the wanted model and returning 1 to accept.
    // The new item takes its name and quantity from that row.
    modal.answer<TConsultaVorstal>([](TConsultaVorstal& c) {
        EXPECT_TRUE(c.Query1->locate("MED_DESC", "AMOXICILINA"));
        return 1;
    });
    f.BitBtn3->click();
    ASSERT_EQ(f.Itens->recordCount(), 1);
    EXPECT_EQ(f.Itens->field("MEDICAMENTO").asString(), QStringLiteral("AMOXICILINA"));
    EXPECT_EQ(f.Itens->field("QUANTIDADE").asInteger(), 21);
    // Another connection sees only committed rows, so a count of 1 proves that adding the item
    // committed it without any further step from the user.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = :C", {{"C", codigocps}}).toInt(), 1);

    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    f.BitBtn4->click();
    EXPECT_EQ(f.Itens->recordCount(), 0);
}

TEST_F(FramesReceita, itemsOfTwoRoutesPrintUnderTwoHeadersEachByName)
{
    auto item = [this](const char* via, const char* nome, const QVariant& posologia) {
        support::insertRow(db(), "CPS7", {{"CODIGOCPS7", codigocps}, {"TIPO_ADM", via}, {"MEDICAMENTO", nome},
                                          {"QUANTIDADE", 1}, {"TIPO_APRES", ", Caixa"}, {"TIPO_POSOLOGIA", posologia}},
                           "SEQUENCIA");
    };
    // The items are inserted out of order on purpose. Oral, topical, oral would give three groups
    // if the print followed the insertion order, and ZINCO would come before AMOXICILINA.
    item(", uso oral", "ZINCO", QStringLiteral("tomar a noite"));
    item(", uso topico", "CREME", QVariant());
    item(", uso oral", "AMOXICILINA", QStringLiteral("8/8 horas"));
    TfrImpressoV2 f(*Dados);
    f.Load(codigocps);
    f.BitBtn12->click();
    const QString& t = ultimoTexto;
    // indexOf finds the first occurrence and gives -1 when there is none, hence the two assertions
    // before the comparisons. Together they fix the order: oral header, AMOXICILINA, ZINCO,
    // topical header, CREME.
    const qsizetype oral = t.indexOf(QStringLiteral(", uso oral"));
    const qsizetype topico = t.indexOf(QStringLiteral(", uso topico"));
    ASSERT_GE(oral, 0) << t.toStdString();
    ASSERT_GE(topico, 0);
    EXPECT_LT(oral, t.indexOf(QStringLiteral("AMOXICILINA")));
    EXPECT_LT(t.indexOf(QStringLiteral("AMOXICILINA")), t.indexOf(QStringLiteral("ZINCO")));
    EXPECT_LT(t.indexOf(QStringLiteral("ZINCO")), topico);
    EXPECT_LT(topico, t.indexOf(QStringLiteral("CREME")));
    EXPECT_TRUE(t.contains(QStringLiteral("Para Sr(a).: JOSE DA SILVA")));
    // The last item printed had no posology: its band is the short one.
    EXPECT_NEAR(f.ImpressoReceita->QRBandDetalhe->height, report::px(20), 0.01);
}

}  // namespace
}  // namespace impressostest
