// The patient control sheet on paper: the measurements by type and moment, one chart
// strip per type, and nothing of an earlier attendance for one without measurements.
#include <QDateTime>

#include "MesaFixture.h"
#include "consultation/xCrtl_Enfermagem.h"
#include "fixtures/Rows.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Stores measurements for an attendance, opens the control sheet on it and checks the ordered
// list, the printed text and the chart picture. Abre loads the sheet and its result tells whether
// there were measurements. The same sheet object is then opened on an attendance without any,
// which must clear what the first one left.
class Crtl_Enfermagem : public MesaTest {
protected:
    void medida(int cps, const char* tipo, double valor, int hora)
    {
        support::insertRow(db(), "CPSCONTROLEPAC", {{"CODIGOCPS", cps}, {"TIPO", tipo}, {"VALOR", valor},
                                                    {"DATAHORA", QDateTime(QDate(2026, 3, 2), QTime(hora, 0))}});
    }
};

TEST_F(Crtl_Enfermagem, MeasurementsByTypeThenMomentWithAChartStripEach)
{
    const int cps = atendimento();
    // Inserted out of order in both type and hour, so the expected list cannot come from insertion
    // order.
    medida(cps, "TEMPERATURA", 38.2, 14);
    medida(cps, "GLICEMIA", 110, 9);
    medida(cps, "TEMPERATURA", 36.5, 8);
    TCrtl_Enfermagem sheet;
    ASSERT_TRUE(sheet.Abre(cps));
    std::vector<QString> ordem;
    for (const auto& m : sheet.medidas())
        ordem.push_back(m.tipo + QStringLiteral(" ") + m.datahora.toString(QStringLiteral("hh")));
    EXPECT_EQ(ordem, (std::vector<QString>{"GLICEMIA 09", "TEMPERATURA 08", "TEMPERATURA 14"}));
    const QString texto = sheet.render().page(0).text();
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTROLE DO PACIENTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("38.2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Atendimento: ") + QString::number(cps)));
    // Two types, two strips of the same height.
    const QImage grafico = TCrtl_Enfermagem::GraficoDasMedidas(sheet.medidas());
    // The picture on the sheet must match in size one drawn afresh from the same measurements.
    EXPECT_EQ(sheet.Grafico->image.size(), grafico.size());
    // Two strips of equal height make an even total; the next check keeps a height of zero from
    // passing.
    EXPECT_EQ(grafico.height() % 2, 0);
    EXPECT_GT(grafico.height(), 0);

    const int outro = atendimento();
    // The result is false, yet the list, the picture and the patient's name must still be emptied.
    EXPECT_FALSE(sheet.Abre(outro));
    EXPECT_TRUE(sheet.medidas().empty());
    EXPECT_TRUE(sheet.Grafico->image.isNull());
    EXPECT_TRUE(sheet.w_Paciente->caption.isEmpty());
}

}  // namespace WS_UNIDADE
}  // namespace
