// The "Escalas" tab: a chart per scale shown only when the scale has results, and the
// thromboembolism histories scored with the patient's age at each row.
#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/SeriesChart.h"

namespace {

using cartatest::CartaTest;

// Checks the scales tab against rows stored in the database. A test inserts its rows first, then
// creates the chart, then selects the tab and looks up a scale's chart by the object name of its
// query. One test covers which panels show and what they plot, the other how age enters the
// thromboembolism score.
class CartaGraficos : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    void escala(int tipo, const QDateTime& data, int resultado)
    {
        support::insertRow(db(), "PROTOCOLOSMEDICOS",
                           {{"TIPO", tipo}, {"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente}, {"DATA", data},
                            {"DATA1", data}, {"USER1", kUsuario}, {"RESULTADO", resultado}});
    }
    void mostraEscalas()
    {
        carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
        carta->TabEnfermagem2()->setCurrentWidget(carta->Escalas());
        // Called by hand once both the outer and the inner page are current, so it runs for the
        // scales tab.
        carta->PageControl1Change();
    }
    const GraficoEscala& grafico(const char* nome)
    {
        for (const GraficoEscala& g : carta->Graficos())
            if (g.consulta->objectName() == QLatin1String(nome))
                return g;
        // A wrong name only records a failure and the test goes on, so a reference must still come
        // back. The first entry serves, which needs a list that is not empty.
        ADD_FAILURE() << nome;
        return carta->Graficos().first();
    }
};

TEST_F(CartaGraficos, graficoSoDaEscalaComResultados)
{
    escala(10, QDateTime(admissao(), QTime(10, 0)), 12);
    escala(10, QDateTime(admissao().addDays(1), QTime(10, 0)), 18);
    criaCarta();
    mostraEscalas();
    ASSERT_EQ(carta->Graficos().size(), 15);
    EXPECT_FALSE(grafico("ffugolin").painel->isHidden());
    EXPECT_EQ(grafico("ffugolin").grafico->points(0).size(), 2);
    EXPECT_EQ(grafico("ffugolin").grafico->points(0).last().y(), 18.0);
    EXPECT_TRUE(grafico("fFlebite").painel->isHidden());
    carta->CheckBox20()->setChecked(false);
    EXPECT_TRUE(grafico("ffugolin").legenda->isHidden());
}

TEST_F(CartaGraficos, tevPelaIdadeDeCadaLinha)
{
    // Seventy years old yesterday.
    const QDate nascimento = QDate::currentDate().addDays(-1).addYears(-70);
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET NASC = :N WHERE CODIGOPAC = :P"),
             {{"N", QDateTime(nascimento, QTime(0, 0))}, {"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    for (const QDateTime& quando : {QDateTime(admissao(), QTime(9, 0)), QDateTime::currentDateTime().addSecs(-60)})
        support::insertRow(db(), "TEV_CLINICO", {{"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente},
                                                 {"DATAHORA", quando}, {"CANCER", "S"}, {"USER1", kUsuario},
                                                 {"DATA1", quando}, {"AVALIACAOENF_ID", 0}});
    criaCarta();
    mostraEscalas();
    db::DataSet& tev = *grafico("ftevclinico").consulta;
    ASSERT_EQ(tev.recordCount(), 2);
    tev.first();
    // The admission lies two days before the seventieth birthday and the second row on or after
    // it. With today 10/03/2026 the birth date is 09/03/1956: 07/03 gives 69 years, now gives 70.
    // Both rows carry only CANCER, so the extra point, 4 against 3, comes from the age.
    EXPECT_EQ(tev.field("IDADE").asInteger(), 69);
    EXPECT_EQ(tev.field("RESULTADO").asInteger(), 3);
    tev.next();
    EXPECT_EQ(tev.field("IDADE").asInteger(), 70);
    EXPECT_EQ(tev.field("RESULTADO").asInteger(), 4);
}

}  // namespace
