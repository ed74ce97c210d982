// The nursing history sheet: the yes/no answers and the crosses only for an exact "S",
// the text beside its option, and no sheet without a history row.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "fixtures/Rows.h"
#include "platform/report/Label.h"
#include "printing/sheets/xRelHistoriaEnfer.h"

namespace fichasatendimentotest {
namespace {

// Adds to the shared fixture a helper that stores one HIS_ENFERMAGEM row for the test patient and
// the current attendance and hands back its INDICE. A test gives that number to a sheet's indice
// and then calls Prepara(), after which campos holds the texts and cruzes the crosses; or it
// passes the number to ImprimeHistoriaEnfermagem() and reads saidas.
class HistoriaEnfermagemTest : public FichasAtendimentoTest {
protected:
    void TearDown() override
    {
        // Released first, while the base fixture's own state still stands.
        LiberaHistoriaEnfermagem();
        FichasAtendimentoTest::TearDown();
    }
    int historia(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "HIS_ENFERMAGEM", junta({{"CODPAC", kPaciente}, {"CODIGOCPS", codigocps}}, colunas),
                                  "INDICE")
            .toInt();
    }
};

TEST_F(HistoriaEnfermagemTest, AnEmptyHistoryAnswersNoFourTimesAndCrossesNothing)
{
    TRelHistoriaEnfer frente;
    TRelHistoriaEnferVerso verso;
    // Front and back read the same row, so both pages describe one history.
    frente.indice = verso.indice = historia();
    ASSERT_TRUE(frente.Prepara());
    ASSERT_TRUE(verso.Prepara());
    for (const char* c : {"CONHEPROCED", "DIFAPREND", "ACOPOSOPE", "DIFLOCOM"})
        EXPECT_EQ(frente.campos.valor(c), QString::fromUtf8("Não")) << c;
    for (const char* c : {"RESIDENCIA", "TRANSPORTE", "LOCOMOCAO"})
        EXPECT_EQ(frente.campos.valor(c), "") << c;
    EXPECT_EQ(frente.campos.valor("NOMEPAC"), "JOSE DA SILVA");
    // The cast gives both pointers one type, without which the braced list could not be deduced.
    for (auto* p : {&frente, static_cast<TRelHistoriaEnfer*>(&verso)})
        for (auto it = p->cruzes.cbegin(); it != p->cruzes.cend(); ++it)
            EXPECT_FALSE(it.value()->enabled) << it.key().toStdString();
    const QString texto = FichasAtendimentoTest::texto(frente);
    EXPECT_EQ(texto.count(QString::fromUtf8("Não")), 4);
}

TEST_F(HistoriaEnfermagemTest, OnlyAnExactSCrossesAndTheTextSitsBesideItsOption)
{
    TRelHistoriaEnfer frente;
    // Covers both sides of the rule: "S" crosses, while "s" and "N" do not. Transport goes by a
    // letter, "O" giving Ônibus.
    frente.indice = historia({{"SONREP", "S"}, {"SONREPDESC", "DORME 8 HORAS"}, {"EEMOCALMO", "s"}, {"ALERMED", "N"},
                              {"TIPORESIDAPTO", "S"}, {"TRANSPALTAHOSP", "O"}, {"DIFLOCOM", "S"}, {"DIFLOCOMTIPOM", "S"}});
    ASSERT_TRUE(frente.Prepara());
    EXPECT_TRUE(frente.cruzes.value("SONREP")->enabled);
    EXPECT_EQ(frente.campos.valor("SONREPDESC"), "DORME 8 HORAS");
    EXPECT_FALSE(frente.cruzes.value("EEMOCALMO")->enabled);
    EXPECT_FALSE(frente.cruzes.value("ALERMED")->enabled);
    EXPECT_EQ(frente.campos.valor("RESIDENCIA"), "Apartamento");
    EXPECT_EQ(frente.campos.valor("TRANSPORTE"), QString::fromUtf8("Ônibus"));
    EXPECT_EQ(frente.campos.valor("DIFLOCOM"), "Sim");
    EXPECT_EQ(frente.campos.valor("LOCOMOCAO"), "Muletas");
}

TEST_F(HistoriaEnfermagemTest, WithoutAHistoryRowNothingPrints)
{
    // The second call shows that the empty list came from the missing row and not from an output
    // nobody recorded.
    ImprimeHistoriaEnfermagem(999, false);
    EXPECT_TRUE(saidas.isEmpty());
    ImprimeHistoriaEnfermagem(historia(), false);
    EXPECT_EQ(saidas, QStringList{"TRelHistoriaEnfer+TRelHistoriaEnferVerso"});
}

}  // namespace
}  // namespace fichasatendimentotest
