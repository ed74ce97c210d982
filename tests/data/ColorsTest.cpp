// The grid and title colours of the company record, with their defaults.
#include "fixtures/dados/DadosFixture.h"
#include "data/xCores.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

class Colors : public DadosTest {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp runs, which would otherwise create the module before
        // the company row exists.
        criaNoSetUp = false;
        DadosTest::SetUp();
    }
    // Inserts the company row first and creates the module after it, so that the colours read at
    // creation are the ones of the test.
    void empresa(const QVariantMap& cores)
    {
        QVariantMap linha = cores;
        linha.insert("CODIGO", 1);
        linha.insert("RAZAOSOCIAL", "HOSPITAL TESTE");
        support::insertRow(db(), "EMPRESAS", linha);
        criaDados();
    }
    // Red is in the lowest byte: 0xF0CAA6 gives red 0xA6, green 0xCA and blue 0xF0.
    static QColor windows(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
    static QColor destaque() { return QApplication::palette().color(QPalette::Highlight); }
};

TEST_F(Colors, blankColumnsGiveTheFourDefaults)
{
    empresa({});
    EXPECT_EQ(Dados->CorDBGrid, windows(0xECECEC));
    EXPECT_EQ(Dados->CorDBGridTit, windows(0xF0CAA6));
    EXPECT_EQ(Dados->CorTitulo, windows(0x800000));
    EXPECT_EQ(Dados->CorSelecao, destaque());
}

TEST_F(Colors, namesAndNumbersAreRead)
{
    // Name, hexadecimal after "$" and plain decimal are all accepted. $0000FF and 255 both fill
    // only the lowest byte, hence pure red, and the blanks around clYellow are ignored.
    empresa({{"CORDBGRID", "clSilver"}, {"CORDBGRIDTIT", "$0000FF"}, {"CORTITULO", "255"}, {"CORSELECAO", " clYellow "}});
    EXPECT_EQ(Dados->CorDBGrid, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Dados->CorDBGridTit, QColor(255, 0, 0));
    EXPECT_EQ(Dados->CorTitulo, QColor(255, 0, 0));
    EXPECT_EQ(Dados->CorSelecao, QColor(255, 255, 0));
}

// CORDBGRID holds a good name here, yet its colour goes back to the default too: the four are
// taken together or not at all.
TEST_F(Colors, oneTextThatIsNoColourSendsAllFourToTheirDefaults)
{
    empresa({{"CORDBGRID", "clSilver"}, {"CORTITULO", "azulzinho"}});
    EXPECT_EQ(Dados->CorDBGrid, windows(0xECECEC));
    EXPECT_EQ(Dados->CorDBGridTit, windows(0xF0CAA6));
    EXPECT_EQ(Dados->CorTitulo, windows(0x800000));
    EXPECT_EQ(Dados->CorSelecao, destaque());
}

TEST(ColourTexts, systemColoursComeFromThePalette)
{
    EXPECT_EQ(TextoParaCor("clHighlight"), QApplication::palette().color(QPalette::Highlight));
    // The same 32 bits as $FF00000D on the next line: 4294967296 - 16777203 = 4278190093.
    EXPECT_EQ(TextoParaCor("-16777203"), QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(TextoParaCor("$FF00000D"), QApplication::palette().color(QPalette::Highlight));
    EXPECT_FALSE(TextoParaCor("$12000000"));
    EXPECT_FALSE(TextoParaCor("clAzul"));
    EXPECT_FALSE(TextoParaCor(""));
}

}  // namespace
}  // namespace dadostest
