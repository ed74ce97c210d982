// The dental chart: where a click falls, what it stores, and the chart drawn again for
// another patient.
#include "MesaFixture.h"
#include "consultation/xOdontograma.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Gives each test a chart loaded with kPaciente and two ways to look at a finding: cor() and
// linhas() read what DENTES holds, pixel() reads what the picture shows. Checking both sides tells
// a click that was stored but not drawn from one that was drawn but not stored.
class Odontograma : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        chart = std::make_unique<TOdontograma>(*Dados);
        chart->CarregaPaciente(kPaciente);
    }
    void TearDown() override
    {
        // The chart was built over *Dados, so it is destroyed before the base fixture takes its
        // own state down.
        chart.reset();
        MesaTest::TearDown();
    }
    QVariant cor(int paciente, int dente, const char* coluna)
    {
        // A bound parameter cannot stand for an identifier, so the column name is spliced into the
        // SQL text while patient and tooth stay bound.
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM DENTES WHERE CODIGOPAC = :P AND DENTE = :D")
                                    .arg(QLatin1String(coluna)),
                          {{"P", paciente}, {"D", dente}});
    }
    int linhas()
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM DENTES").toInt();
    }
    // Turns the pixel into the same BGR integer that the DENTES columns hold, so picture and table
    // can be compared with the same CoresOdonto constants.
    int pixel(int x, int y) { return NumeroBGR(chart->Image1.pixelColor(x, y)); }
    std::unique_ptr<TOdontograma> chart;
};

// Reading a finding colour back from a pixel proves something only if the blank picture holds none
// of those colours, so the whole bare image is searched first.
TEST(OdontogramaDesenho, theBarePictureHasNoFindingColourAndEveryRedrawPointIsWhite)
{
    const QImage img = DesenhaOdontograma();
    EXPECT_EQ(img.size(), QSize(562, 273));
    using namespace CoresOdonto;
    const QList<int> achados{Cinza, Amarelo, Fucsia, Verde, Azul, Lima, Agua, Marrom, Vermelho};
    // ASSERT stops at the first offending pixel; EXPECT could report thousands of them from an
    // image of 562 x 273.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_FALSE(achados.contains(NumeroBGR(img.pixelColor(x, y)))) << x << "," << y;
    // The 32 permanent teeth in two-digit notation: quadrant 1 to 4, then position 1 to 8. With
    // four columns per tooth, 128 redraw points are checked.
    for (int d : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 41,
                  42, 43, 44, 45, 46, 47, 48})
        for (const char* c : {"COR", "COR1", "COR3", "COR5"}) {
            // Round trip: the point chosen for redrawing a column must lead LocalizaPonto back to
            // the same tooth. The column it returns is left to the next test.
            const QPoint p = PontoRedesenho(d, QLatin1String(c));
            EXPECT_EQ(img.pixelColor(p), QColor(Qt::white)) << d << c;
            const PontoOdontograma onde = LocalizaPonto(p.x(), p.y());
            EXPECT_EQ(onde.dente, d) << c;
        }
}

TEST(OdontogramaDesenho, pointsFallOnTheirToothZoneAndColumn)
{
    struct Caso {
        int x, y, dente;
        const char* coluna;
    };
    // A tooth with an empty column is a point inside the tooth's area but in no zone; tooth 0 is a
    // point on no tooth. Neighbouring rows pin the edges: at y = 170 tooth 36 answers COR5 at x =
    // 470 and nothing at 468, and tooth 17 takes 50 and 58 but not 48.
    const Caso casos[] = {
        {266, 50, 11, "COR"},   {20, 10, 18, "COR"},    {470, 230, 36, "COR"},  {470, 170, 36, "COR5"},
        {468, 170, 36, ""},     {470, 161, 36, "COR1"}, {470, 175, 36, "COR3"}, {260, 99, 11, "COR1"},
        {260, 105, 11, "COR5"}, {260, 112, 11, "COR3"}, {266, 84, 11, ""},      {50, 105, 17, "COR5"},
        {58, 105, 17, "COR5"},  {48, 105, 17, ""},      {266, 145, 0, ""},      {560, 50, 0, ""},
    };
    for (const Caso& c : casos) {
        const PontoOdontograma p = LocalizaPonto(c.x, c.y);
        EXPECT_EQ(p.dente, c.dente) << c.x << "," << c.y;
        EXPECT_EQ(p.coluna, QLatin1String(c.coluna)) << c.x << "," << c.y;
    }
}

TEST_F(Odontograma, extractionOnToothElevensCrownStoresMaroonCreatingTheRow)
{
    chart->PanelClick(chart->Panel15);
    EXPECT_EQ(chart->CorAtual, CoresOdonto::Marrom);
    chart->Image1MouseDown(266, 50);
    // In BGR order red sits in the low byte, so maroon, with red 128 and no green or blue, is the
    // plain number 128.
    EXPECT_EQ(cor(kPaciente, 11, "COR").toInt(), 128);
    // COR1 was not clicked, yet it holds white: creating the row fills it as well.
    EXPECT_EQ(cor(kPaciente, 11, "COR1").toInt(), CoresOdonto::Branco);
    EXPECT_EQ(cor(kPaciente, 11, "USER1").toInt(), kUsuario);
    EXPECT_EQ(pixel(266, 50), 128);
    EXPECT_EQ(chart->EditDenteClickado->text(), QStringLiteral("11"));
    // A second finding on the tooth edits the same row.
    chart->PanelClick(chart->Panel2);
    chart->Image1MouseDown(260, 99);
    // The second finding, on another zone of tooth 11, must reuse the row. The creating click
    // stamped USER1; this one stamps USER2.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(cor(kPaciente, 11, "COR1").toInt(), CoresOdonto::Cinza);
    EXPECT_EQ(cor(kPaciente, 11, "USER2").toInt(), kUsuario);
}

TEST_F(Odontograma, aColouredSurfaceIsClearedWhateverToolIsCurrent)
{
    chart->PanelClick(chart->Panel2);
    chart->Image1MouseDown(470, 170);
    EXPECT_EQ(cor(kPaciente, 36, "COR5").toInt(), CoresOdonto::Cinza);
    // Maroon is now the tool, but the second click on the grey surface must store white, not
    // maroon: clearing wins over painting.
    chart->PanelClick(chart->Panel15);
    chart->Image1MouseDown(470, 170);
    EXPECT_EQ(cor(kPaciente, 36, "COR5").toInt(), CoresOdonto::Branco);
    EXPECT_EQ(pixel(470, 170), CoresOdonto::Branco);
}

// Each case paints a crown with one of the three locking colours, then clicks it again with
// maroon. Unlike the grey surface of the previous test, the crown must be neither cleared nor
// repainted.
TEST_F(Odontograma, aLimeAquaOrBlueCrownIgnoresTheClick)
{
    struct Caso {
        // A pointer to member lets the table name a panel without a chart. It is applied through
        // chart.get() because unique_ptr has no ->* operator.
        PainelOdonto* TOdontograma::*painel;
        int cor;
    };
    const Caso casos[] = {{&TOdontograma::Panel13, CoresOdonto::Lima},
                          {&TOdontograma::Panel14, CoresOdonto::Agua},
                          {&TOdontograma::Panel9, CoresOdonto::Azul}};
    // The crown painted in one pass stays locked, so each pass moves 35 pixels on to a fresh one:
    // x = 297, 332 and 367.
    int x = 297;
    for (const Caso& c : casos) {
        // What was selected before can change what a panel click gives: Panel14 straight after
        // Panel13 leaves white current. FrameEnter therefore precedes the choice, and the ASSERT
        // below confirms the tool before it is used.
        chart->FrameEnter();
        chart->PanelClick(chart.get()->*c.painel);
        ASSERT_EQ(chart->CorAtual, c.cor);
        chart->Image1MouseDown(x, 50);
        ASSERT_EQ(pixel(x, 50), c.cor);
        const int dente = LocalizaPonto(x, 50).dente;
        // Emptied after the painting click, so that a stamp found at the end could only come from
        // the second click, even if that click wrote the same colour back.
        db::exec(db(), "UPDATE DENTES SET USER2 = NULL");
        chart->PanelClick(chart->Panel15);
        chart->Image1MouseDown(x, 50);
        EXPECT_EQ(pixel(x, 50), c.cor);
        EXPECT_EQ(cor(kPaciente, dente, "COR").toInt(), c.cor);
        EXPECT_TRUE(cor(kPaciente, dente, "USER2").isNull());
        x += 35;
    }
}

TEST_F(Odontograma, theCentreStripOfToothThirtySixStoresTheSurfaceAndTwoPixelsLeftNothing)
{
    chart->PanelClick(chart->Panel3);
    chart->Image1MouseDown(467, 170);
    // A click beside the strip must not leave even an empty row for the tooth, which the unchanged
    // pixel alone would not show.
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(pixel(467, 170), CoresOdonto::Branco);
    chart->Image1MouseDown(469, 170);
    EXPECT_EQ(cor(kPaciente, 36, "COR5").toInt(), CoresOdonto::Amarelo);
}

// Goes from one patient to another and back, so the picture has to lose the first patient's
// findings while the table keeps them.
TEST_F(Odontograma, loadingAnotherPatientRemovesEveryEarlierFinding)
{
    chart->PanelClick(chart->Panel15);
    chart->Image1MouseDown(266, 50);
    chart->PanelClick(chart->Panel2);
    chart->Image1MouseDown(470, 170);
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA"}});
    // The second patient's findings are on tooth 18, which the first patient left untouched, so no
    // new colour can cover up an old one that was not erased.
    support::insertRow(db(), "DENTES", {{"CODIGOPAC", 101}, {"DENTE", 18}, {"COR", CoresOdonto::Vermelho},
                                        {"COR1", CoresOdonto::Branco}, {"COR5", CoresOdonto::Azul}});
    chart->CarregaPaciente(101);
    EXPECT_EQ(pixel(266, 50), CoresOdonto::Branco);
    EXPECT_EQ(pixel(470, 170), CoresOdonto::Branco);
    EXPECT_EQ(pixel(20, 50), CoresOdonto::Vermelho);
    EXPECT_EQ(pixel(20, 105), CoresOdonto::Azul);
    // Going back proves that the earlier findings were removed from the picture and not from
    // DENTES.
    chart->CarregaPaciente(kPaciente);
    EXPECT_EQ(pixel(20, 50), CoresOdonto::Branco);
    EXPECT_EQ(pixel(266, 50), CoresOdonto::Marrom);
    EXPECT_EQ(pixel(470, 170), CoresOdonto::Cinza);
}

// The clicks run on one chart without a reset, so each expectation depends on the selection left
// by the clicks before it; keep their order when adding a case.
TEST_F(Odontograma, theToolPanelsFollowTheirRules)
{
    using namespace CoresOdonto;
    chart->PanelClick(chart->Panel2);
    EXPECT_EQ(chart->Panel2->cor(), Cinza);
    // A second click on the selected panel switches it off and leaves white as the current colour.
    chart->PanelClick(chart->Panel2);
    EXPECT_EQ(chart->Panel2->cor(), Branco);
    EXPECT_EQ(chart->CorAtual, Branco);
    chart->PanelClick(chart->Panel3);
    // Panel13 does not show its own choice: lime appears on Panel4, and the earlier selection on
    // Panel3 goes white.
    chart->PanelClick(chart->Panel13);
    EXPECT_EQ(chart->Panel4->cor(), Lima);
    EXPECT_EQ(chart->Panel3->cor(), Branco);
    EXPECT_EQ(chart->CorAtual, Lima);
    // With lime showing on Panel4, Panel14 clears the selection instead of changing it to aqua.
    chart->PanelClick(chart->Panel14);
    EXPECT_EQ(chart->Panel4->cor(), Branco);
    EXPECT_EQ(chart->CorAtual, Branco);
    chart->PanelClick(chart->Panel17);
    EXPECT_EQ(chart->CorAtual, Amarelo);
    chart->PanelClick(chart->Panel16);
    EXPECT_EQ(chart->CorAtual, Vermelho);
    chart->PanelClick(chart->Panel9);
    // Panel4 clicked while Panel9 is selected drops that selection and picks no colour of its own.
    chart->PanelClick(chart->Panel4);
    EXPECT_EQ(chart->Panel9->cor(), Branco);
    EXPECT_EQ(chart->CorAtual, Branco);
}

}  // namespace WS_UNIDADE
}  // namespace
