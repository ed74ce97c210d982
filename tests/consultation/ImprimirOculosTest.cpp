// The glasses prescription window: a new CPSOFTALMO row of the attendance at every
// showing, its save and its print from the typed values.
#include <QPushButton>
#include <QTest>

#include "ReceitasFixture.h"
#include "consultation/xImprimirOculos.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"

namespace {

using receitastest::ReceitasTest;

// The tests drive the real window through the desk's glasses button and then read CPSOFTALMO back
// by the attendance number in `codigocps`, so a value has to survive control, dataset and table to
// pass.
class ImprimirOculos : public ReceitasTest {
protected:
    // The ophthalmology panel's "Imprimir" opens the glasses window for an ophthalmology user.
    void SetUp() override
    {
        ReceitasTest::SetUp();
        escreveUserIni(QStringLiteral("S"), QStringLiteral("oftalmoUsuario"), QStringLiteral("S"));
    }
    int linhas() { return db::scalar(db(), "SELECT COUNT(*) FROM CPSOFTALMO WHERE CODIGOCPS = :C", {{"C", codigocps}}).toInt(); }
    // Reads one column of the attendance's newest row, the one with the highest INDICE. The column
    // name is pasted into the SQL because a name cannot be a bound parameter, so pass only
    // literals here.
    QVariant coluna(const char* nome)
    {
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 %1 FROM CPSOFTALMO WHERE CODIGOCPS = :C ORDER BY INDICE DESC")
                                    .arg(QLatin1String(nome)),
                          {{"C", codigocps}});
    }
    // Sends one key event per character, so the text passes through the control's own key handling
    // instead of being assigned.
    static void digita(ui::DBEdit* e, const QString& texto) { QTest::keyClicks(e, texto); }
    // Right and left eye get different values in each pair, such as -1,50 against -1,25, so that a
    // swapped binding fails a test.
    static void receitaTipica(TImprimirOculos& d)
    {
        digita(d.w_EsfericoOD, "-1,50");
        digita(d.w_EsfericoOE, "-1,25");
        digita(d.w_CilindricoOD, "-0,50");
        digita(d.w_CilindricoOE, "-0,75");
        digita(d.w_EixoOD, "180");
        digita(d.w_EixoOE, "175");
        digita(d.w_DNPOD, "31");
        digita(d.w_DNPOE, "32");
        digita(d.w_Adicao, "2");
    }
};

TEST_F(ImprimirOculos, savingWithoutChoicesStoresTheTypedValuesAndExameLadoZero)
{
    TCad_CPSMed& m = mesaNasReceitas();
    // The answer is registered before the click because the lambda runs while the click still
    // holds the modal window open.
    modal.answer<TImprimirOculos>([](TImprimirOculos& d) {
        EXPECT_EQ(d.ReceitaOculos->state(), db::State::Insert);
        receitaTipica(d);
        d.GravarClick();
        // Saving posts the row but leaves the window open with its text, so the user can go on
        // from the saved values.
        EXPECT_EQ(d.ReceitaOculos->state(), db::State::Browse);
        EXPECT_EQ(d.w_EixoOD->text(), QStringLiteral("180"));
        d.accept();
    });
    m.BotaoReceitaOculos()->click();
    ASSERT_EQ(linhas(), 1);
    // Neither choice was touched, and both columns must hold the text 0. A null would read back as
    // an empty string and fail.
    EXPECT_EQ(coluna("EXAME").toString(), QStringLiteral("0"));
    EXPECT_EQ(coluna("LADO").toString(), QStringLiteral("0"));
    // The column names do not follow the fields: REFRACAO takes the sphere, ACUIDADE the cylinder
    // and BIOMETRIA the axis. DNP is the right eye and DNP1 the left.
    EXPECT_EQ(coluna("REFRACAOOD").toString(), QStringLiteral("-1,50"));
    EXPECT_EQ(coluna("REFRACAOOE").toString(), QStringLiteral("-1,25"));
    EXPECT_EQ(coluna("ACUIDADEOD").toString(), QStringLiteral("-0,50"));
    EXPECT_EQ(coluna("ACUIDADEOE").toString(), QStringLiteral("-0,75"));
    EXPECT_EQ(coluna("BIOMETRIAOD").toString(), QStringLiteral("180"));
    EXPECT_EQ(coluna("BIOMETRIAOE").toString(), QStringLiteral("175"));
    EXPECT_EQ(coluna("DNP").toString(), QStringLiteral("31"));
    EXPECT_EQ(coluna("DNP1").toString(), QStringLiteral("32"));
    // The addition is compared as a number, unlike the other columns, which are compared as the
    // text typed.
    EXPECT_DOUBLE_EQ(coluna("ADICAO").toDouble(), 2.0);
}

TEST_F(ImprimirOculos, printingBeforeSavingPrintsTheTypedValues)
{
    ligaImpressoes();
    TCad_CPSMed& m = mesaNasReceitas();
    modal.answer<TImprimirOculos>([](TImprimirOculos& d) {
        receitaTipica(d);
        d.w_Retorno->setEditText(QStringLiteral("6 meses"));
        QTest::keyClicks(d.w_Observacoes, "Lentes antirreflexo");
        d.Imprimir->click();
        // Cancelling after the print leaves no row, so the printed values can only have come from
        // the controls.
        d.Cancelar->click();
    });
    m.BotaoReceitaOculos()->click();
    ASSERT_EQ(oculos.size(), 1u);
    const ValoresReceitaOculos& v = oculos[0];
    // In the printed values the plain name is the right eye and the name ending in 1 is the left.
    EXPECT_EQ(v.w_Esferico, QStringLiteral("-1,50"));
    EXPECT_EQ(v.w_Esferico1, QStringLiteral("-1,25"));
    EXPECT_EQ(v.w_Cilindrico, QStringLiteral("-0,50"));
    EXPECT_EQ(v.w_Cilindrico1, QStringLiteral("-0,75"));
    EXPECT_EQ(v.w_Eixo, QStringLiteral("180"));
    EXPECT_EQ(v.w_Eixo1, QStringLiteral("175"));
    EXPECT_EQ(v.w_DNP, QStringLiteral("31"));
    EXPECT_EQ(v.w_DNP1, QStringLiteral("32"));
    EXPECT_EQ(v.w_AdicaoPerto, QStringLiteral("2"));
    // The return period is wrapped in a sentence and put before the notes, with a single carriage
    // return between them.
    EXPECT_EQ(v.W_obS, QStringLiteral("Retornar em 6 meses\rLentes antirreflexo"));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ImprimirOculos, aNewShowingStartsEmptyAndKeepsTheStoredRows)
{
    TCad_CPSMed& m = mesaNasReceitas();
    modal.answer<TImprimirOculos>([](TImprimirOculos& d) {
        digita(d.w_EixoOD, "90");
        d.Gravar->click();
        d.accept();
    });
    m.BotaoReceitaOculos()->click();
    modal.answer<TImprimirOculos>([](TImprimirOculos& d) {
        EXPECT_EQ(d.ReceitaOculos->state(), db::State::Insert);
        EXPECT_TRUE(d.w_EixoOD->text().isEmpty());
        digita(d.w_EixoOD, "45");
        d.Gravar->click();
        d.accept();
    });
    m.BotaoReceitaOculos()->click();
    EXPECT_EQ(linhas(), 2);
    // Two rows exist by now; the highest INDICE is the second showing's, hence 45 and not 90.
    EXPECT_EQ(coluna("BIOMETRIAOD").toString(), QStringLiteral("45"));
}

TEST_F(ImprimirOculos, cancelarDropsTheRowAndWithoutThePrintFormImprimirIsDisabled)
{
    TCad_CPSMed& m = mesaNasReceitas();
    modal.answer<TImprimirOculos>([](TImprimirOculos& d) {
        // This test does not call `ligaImpressoes`, which is what separates it from the printing
        // test.
        EXPECT_FALSE(d.Imprimir->isEnabled());
        digita(d.w_EixoOD, "90");
        d.Cancelar->click();
    });
    m.BotaoReceitaOculos()->click();
    EXPECT_EQ(linhas(), 0);
}

}  // namespace
