// The NEWS form: the prefill from the latest vital signs, the range of each parameter,
// the seven required items and the stored total.
#include <QDateTime>
#include <QTest>

#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/xNews.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace newstest {
namespace {

// Exercises the NEWS form from prefill to stored row. SetUp inserts one patient with one
// attendance; a test may add vital signs, then opens the form, starts a record and fills the seven
// parameters either through the dataset fields or by typing into the boxes. The two radio groups
// complete the set, and the total is then read back from the dataset, the screen label or the
// table.
constexpr int kAtendimento = 700;

class News : public escalatest::EscalaTest {
protected:
    void SetUp() override
    {
        escalatest::EscalaTest::SetUp();
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 5}, {"A_NOME", "JOSE"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", 5}});
    }
    // Heart rate, saturation and pressure are the same in each row, so only the temperature and
    // the respiratory rate tell which day the prefill came from.
    void sinais(int dia, const QVariant& temperatura, int fr)
    {
        support::insertRow(db(), "EVOLUCAOENF",
                           {{"CODIGOCPS", kAtendimento}, {"TIPO", "7"},
                            {"DATAHORA", QDateTime(QDate(2026, 12, dia), QTime(8, 0))}, {"TEMPERATURA", temperatura},
                            {"FR", fr}, {"FC", 88}, {"SO2", 95}, {"PAS", 132}});
    }
    void preenche(TNews& f, const QStringList& valores, int oxigenio, int consciencia)
    {
        // The order fixes how callers list their values: respiratory rate, saturation,
        // temperature, systolic pressure, heart rate. The dataset must already be in insert or
        // edit when these are written.
        const char* colunas[] = {"OPCAO01", "OPCAO02", "XOPCAO01", "OPCAO05", "OPCAO06"};
        for (int i = 0; i < 5; ++i)
            f.ProtocolosMedicos->field(colunas[i]).setAsString(valores.at(i));
        f.Oxigenio->setItemIndex(oxigenio);
        f.Consciencia->setItemIndex(consciencia);
    }
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(News, comecaDosUltimosSinaisComTemperatura)
{
    sinais(1, 36.5, 14);
    sinais(3, 38.2, 22);
    sinais(4, QVariant(), 30);   // no temperature: not a source
    TNews f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    // 22 is the rate of day 3: 14 would mean the oldest row was taken, 30 that the newer row
    // without a temperature was.
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO01").asInteger(), 22);
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO06").asInteger(), 88);
    EXPECT_DOUBLE_EQ(f.ProtocolosMedicos->field("XOPCAO01").asFloat(), 38.2);
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO02").asInteger(), 95);
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO05").asInteger(), 132);
    EXPECT_TRUE(f.ProtocolosMedicos->field("OPCAO03").isNull());
}

TEST_F(News, semSinaisAnterioresComecaVazio)
{
    TNews f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    // Null matters here, because 0 lies inside the accepted range of several parameters and would
    // pass for a real answer.
    for (const char* c : {"OPCAO01", "OPCAO02", "XOPCAO01", "OPCAO05", "OPCAO06"})
        EXPECT_TRUE(f.ProtocolosMedicos->field(c).isNull()) << c;
}

TEST_F(News, faixasDosParametros)
{
    // An empty message means the text is accepted. Temperatures of 9.9 and 43.1 fall just outside
    // while 10 itself passes, and blank text is not a range error. OPCAO06 takes 300 without
    // complaint.
    const struct {
        const char* coluna;
        const char* texto;
        const char* erro;
    } casos[] = {
        {"XOPCAO01", "9.9", "Valores possiveis de 10 a 43"}, {"XOPCAO01", "43.1", "Valores possiveis de 10 a 43"},
        {"XOPCAO01", "10", ""},                              {"XOPCAO01", "  ", ""},
        {"OPCAO01", "181", "Valores possiveis de 0 a 180"},  {"OPCAO02", "101", "Valores possiveis de 0 a 100"},
        {"OPCAO05", "301", "Valores possiveis de 0 a 300"},  {"OPCAO06", "300", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TNews::ForaDaFaixa(c.coluna, c.texto), c.erro) << c.coluna << " " << c.texto;

    TNews f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    // The record is included and confirmed through Protocolo rather than the buttons, so an
    // exception reaches the test directly instead of crossing a Qt signal.
    f.Protocolo->include();
    EXPECT_THROW(f.ProtocolosMedicos->field("XOPCAO01").setAsString("9.9"), std::exception);
    // An empty temperature passes the field but not the store.
    preenche(f, {"16", "97", "", "120", "70"}, 1, 0);
    try {
        f.Protocolo->confirm();
        ADD_FAILURE() << "gravou sem temperatura";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Campo ' Temperatura ' deve possuir um valor");
    }
}

TEST_F(News, guardaOTotalEACor)
{
    // The first row sits in the worst band throughout: five measurements at 3 points make 15,
    // oxygen in use adds 2 and consciousness 3, giving 20. Oxygen index 0 is therefore the scoring
    // answer and index 1 the one worth nothing, as the second row's total of 0 shows.
    const struct {
        QStringList valores;
        int oxigenio, consciencia, total;
        const char* cor;
    } casos[] = {
        {{"8", "91", "35.0", "90", "40"}, 0, 3, 20, "Vermelho"},
        {{"16", "97", "37.0", "120", "70"}, 1, 0, 0, "Azul"},
    };
    TNews f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    for (const auto& c : casos) {
        f.Incluir->click();
        preenche(f, c.valores, c.oxigenio, c.consciencia);
        f.Confirmar->click();
        ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
        EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), c.total);
        EXPECT_EQ(f.ProtocolosMedicos->field("TOTAL").asInteger(), c.total);
        EXPECT_EQ(f.ProtocolosMedicos->field("COR").asString(), c.cor);
    }
}

// The score on screen is the one stored: none until all seven parameters are answered (an
// empty one would count as its worst band), then the total of the values as they are typed
// into the boxes.
TEST_F(News, resultadoNaTelaEOGuardado)
{
    TNews f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    EXPECT_EQ(f.Total->text(), "");
    // The temperature is typed with a decimal comma, as a user would enter it, whereas the values
    // set through the fields use a point.
    const char* valores[] = {"16", "97", "36,8", "130", "80"};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClicks(f.Numeros.at(i), QString::fromLatin1(valores[i]));
        // Simulated keys do not move the focus, so the typed value has to be pushed to the dataset
        // by hand.
        f.Numeros.at(i)->updateRecord();   // leaving the box
        EXPECT_EQ(f.Total->text(), "") << "com " << i + 1 << " de 7 respondidos";
    }
    f.Oxigenio->setItemIndex(1);
    EXPECT_EQ(f.Total->text(), "") << "com 6 de 7 respondidos";
    f.Consciencia->setItemIndex(0);
    // Here 0 is a real score, so the label must tell it apart from the empty text of an unfinished
    // form.
    EXPECT_EQ(f.Total->text(), "0");
    f.Confirmar->click();
    ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 0);
    EXPECT_EQ(f.Total->text(), "0");
    EXPECT_EQ(support::countRows(db(), "PROTOCOLOSMEDICOS", "TIPO = 12 AND RESULTADO = 0"), 1);
}

}  // namespace
}  // namespace newstest
