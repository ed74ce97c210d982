// The substance, germ and therapeutic-item pickers on a few rows each.
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

#include "PickersFixture.h"
#include "data/consulta/pickers/xConsultaVorstal.h"
#include "data/consulta/pickers/xConsulta_Germes.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "platform/db/Database.h"

namespace pickerstest {
namespace {

// Runs three pickers, each with a fixture that seeds a few rows, creates the global picker and
// destroys it before the base teardown. Substances go into the stock database, while germs and
// therapeutic items go into the main one. A test queues what the user does, calls one of the show
// methods, and then reads the chosen row through the picker's accessors. The show methods return 1
// after the confirm button and 2 after Esc or the cancel button. The picker outlives each showing,
// so its search can carry over to the next.
class ConsultaSubstanciaTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        // Twenty-five rows are more than the picker lists. The padded number keeps name order
        // equal to number order, and each code is 100 plus that number.
        for (int i = 0; i < 25; ++i)
            support::insertRow(stockDb(), "SUBSTANCIAS",
                               {{"SUB_CODIX", 100 + i}, {"SUB_DESC", QStringLiteral("DIPIRONA %1").arg(i, 2, 10, QLatin1Char('0'))}});
        // This name sorts before the others, so seeing it first shows that no search has run yet.
        support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", 7}, {"SUB_DESC", "AMOXICILINA"}});
        CriaConsulta_Substancia();
    }
    void TearDown() override
    {
        DestroiConsulta_Substancia();
        PickersTest::TearDown();
    }
};

TEST_F(ConsultaSubstanciaTest, textoDoChamadorEBuscadoDepoisDaPausaE18NoMaximo)
{
    Consulta_Substancia->Texto = "dipi";
    modal.answer<TConsulta_Substancia>([](TConsulta_Substancia& f) {
        // The form takes the caller's text over on opening and clears the field, so it cannot leak
        // into a later showing.
        EXPECT_EQ(f.Texto, QString());
        // The text is not searched at once: until the timer has ticked through the pause, the list
        // still begins at its first name.
        EXPECT_EQ(coluna(*f.Query1, "SUB_DESC").value(0), QStringLiteral("AMOXICILINA"));
        // Eleven ticks are enough to get past the pause and run the search.
        for (int i = 0; i < 11; ++i)
            f.Timer1Timer();
        EXPECT_EQ(f.Query1->recordCount(), 18);
        EXPECT_EQ(coluna(*f.Query1, "SUB_DESC").value(0), QStringLiteral("DIPIRONA 00"));
        // Down moves to the next row and also copies its name into the search box, so the
        // selection goes from DIPIRONA 00 to DIPIRONA 01.
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("DIPIRONA 01"));
        f.BitBtn1->click();
    });
    ASSERT_EQ(Consulta_Substancia->ShowModalParts(), 1);
    // Code 101 is 100 + 1, the row reached with the arrow key and not the first match.
    EXPECT_EQ(Consulta_Substancia->SUB_CODIX(), 101);
}

TEST_F(ConsultaSubstanciaTest, escFechaComDois)
{
    modal.answer<TConsulta_Substancia>([](TConsulta_Substancia& f) { QTest::keyClick(f.w_Busca, Qt::Key_Escape); });
    EXPECT_EQ(Consulta_Substancia->ShowSUBSTANCIAS(), 2);
}

class ConsultaGermesTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        linha("LAUDOBACTERIA", {{"INDICE", 1}, {"BACTERIA", "ESCHERICHIA COLI"}});
        linha("LAUDOBACTERIA", {{"INDICE", 2}, {"BACTERIA", "KLEBSIELLA PNEUMONIAE"}});
        linha("LAUDOBACTERIA", {{"INDICE", 3}, {"BACTERIA", "STAPHYLOCOCCUS AUREUS"}});
        CriaConsulta_Germes();
    }
    void TearDown() override
    {
        DestroiConsulta_Germes();
        PickersTest::TearDown();
    }
};

TEST_F(ConsultaGermesTest, reabreOndeAUltimaBuscaParou)
{
    modal.answer<TConsulta_Germes>([](TConsulta_Germes& f) {
        EXPECT_EQ(f.Query1->recordCount(), 3);
        // The search moves the start of the list to KLEBSIELLA, which becomes the row confirmed
        // below.
        digita(f, "kleb");
        f.BitBtn1->click();
    });
    ASSERT_EQ(Consulta_Germes->ShowBACTERIA(), 1);
    EXPECT_EQ(Consulta_Germes->INDICE(), 2);

    modal.answer<TConsulta_Germes>([](TConsulta_Germes& f) {
        // Nothing is typed in this second showing, so ESCHERICHIA COLI is missing only because the
        // earlier search was kept. It holds even though the two showings use different methods.
        EXPECT_EQ(coluna(*f.Query1, "BACTERIA"), (QStringList{"KLEBSIELLA PNEUMONIAE", "STAPHYLOCOCCUS AUREUS"}));
        f.BitBtn2->click();
    });
    EXPECT_EQ(Consulta_Germes->ShowModalParts(), 2);
}

class ConsultaVorstalTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        // The blanks at both ends and the # are deliberate: one accessor must remove them and the
        // other must keep them.
        item("1", "  DIPIRONA 500MG # GOTAS ", "ORAL", "FRASCO", 1);
        item("2", "AMOXICILINA 500MG", "ORAL", "CAPSULA", 21);
        item("3", "SORO FISIOLOGICO 0,9%", "ENDOVENOSA", "BOLSA", 2);
        item("4", "CEFALEXINA 500MG", "ORAL", "CAPSULA", 28);
        CriaConsultaVorstal();
    }
    void TearDown() override
    {
        DestroiConsultaVorstal();
        PickersTest::TearDown();
    }
    void item(const char* codigo, const char* desc, const char* via, const char* apresentacao, int qtde)
    {
        linha("BRASINDICE1", {{"MED_CODI", codigo}, {"MED_DESC", desc}, {"VIA_ADMINISTRACAO", via},
                              {"APRESENTACAO", apresentacao}, {"QTDE", qtde}, {"MODELO", "Tomar conforme prescrito"}});
    }
};

TEST_F(ConsultaVorstalTest, medicamentoCortaNaCerquilhaEBrasIndiceGuardaOTexto)
{
    struct Caso {
        const char* busca;
        const char* medicamento;
        const char* brasindice;
    };
    // The first search word stands after the #, so the search sees the whole stored text even
    // though Medicamento cuts it. "  DIPIRONA 500MG # GOTAS " loses everything from the # on, then
    // its outer blanks. The second row has no # and reads the same both ways.
    const Caso casos[] = {
        {"%GOTAS", "DIPIRONA 500MG", "  DIPIRONA 500MG # GOTAS "},
        {"AMOX", "AMOXICILINA 500MG", "AMOXICILINA 500MG"},
    };
    for (const Caso& c : casos) {
        // Capturing the case by reference works because the answer runs inside ShowBras, within
        // the same turn of the loop.
        modal.answer<TConsultaVorstal>([&](TConsultaVorstal& f) {
            digita(f, c.busca);
            f.BitBtn1->click();
        });
        ASSERT_EQ(ConsultaVorstal->ShowBras(), 1) << c.busca;
        EXPECT_EQ(ConsultaVorstal->Medicamento(), QString::fromLatin1(c.medicamento)) << c.busca;
        EXPECT_EQ(ConsultaVorstal->BrasIndice(), QString::fromLatin1(c.brasindice)) << c.busca;
    }
    // These values belong to the last case, AMOX: a capsule with quantity 21, where the first case
    // had a bottle with quantity 1.
    EXPECT_EQ(ConsultaVorstal->Administracao(), QStringLiteral("ORAL"));
    EXPECT_EQ(ConsultaVorstal->Apresentacao(), QStringLiteral("CAPSULA"));
    EXPECT_EQ(ConsultaVorstal->Quantidade(), 21);
    EXPECT_EQ(ConsultaVorstal->Modelo().toString(), QStringLiteral("Tomar conforme prescrito"));
}

TEST_F(ConsultaVorstalTest, porcentoBuscaContendoESetasSoMovem)
{
    modal.answer<TConsultaVorstal>([](TConsultaVorstal& f) {
        digita(f, "%500");
        // The rows come ordered by stored description, and the leading blanks put DIPIRONA ahead
        // of AMOXICILINA.
        EXPECT_EQ(coluna(*f.Query1, "MED_DESC"), (QStringList{"  DIPIRONA 500MG # GOTAS ", "AMOXICILINA 500MG", "CEFALEXINA 500MG"}));
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        // Unlike in the substance picker, the arrow moves the row and leaves the typed text alone.
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("%500"));
        EXPECT_EQ(f.Query1->recNo(), 2);
        f.w_BuscaParcial->setChecked(true);
        // Partial search matches in the middle of the description without a percent sign.
        digita(f, "FISIO");
        EXPECT_EQ(coluna(*f.Query1, "MED_DESC"), (QStringList{"SORO FISIOLOGICO 0,9%"}));
        QTest::keyClick(f.w_Busca, Qt::Key_Escape);
    });
    EXPECT_EQ(ConsultaVorstal->ShowBras(), 2);
    EXPECT_EQ(ConsultaVorstal->TeclaInicial, QString());
}

}  // namespace
}  // namespace pickerstest
