// The desk's "Marc. Cirurgia" page with the scheduling's surgery agenda: shown, it lists
// the next 180 days of the desk's professional; the desk's "Filtrar" reopens the list on
// the agenda's boxes.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/marcacaocirurgica.h"
#include "reception/xLigaAgendaCirurgica.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Four surgeries surround the edges of the default filter: one well inside, one on the last day,
// one a day too late and one of another professional.
class MesaAgendaCirurgica : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Connects the agenda before any test creates the desk, so that the desk's page has a real
        // agenda to hold.
        LigaAgendaCirurgica();
        posiciona(atendimento());
        const QDate hoje = QDate::currentDate();
        cirurgia(1, hoje.addDays(10), kMedico, "PACIENTE DO DIA DEZ");
        cirurgia(2, hoje.addDays(180), kMedico, "PACIENTE DO ULTIMO DIA");
        cirurgia(3, hoje.addDays(181), kMedico, "PACIENTE DEPOIS DO PRAZO");
        cirurgia(4, hoje.addDays(5), kOutroMedico, "PACIENTE DA OUTRA MEDICA");
    }
    // HORA carries the surgery's own day plus 8 × 3600 seconds, that is 08:00, and not a time on a
    // fixed base date.
    void cirurgia(int numero, const QDate& dia, int medico, const char* paciente)
    {
        const QDateTime d(dia, QTime(0, 0));
        support::insertRow(db(), "MARCACIRURGIA",
                           {{"NUMERO", numero}, {"DATA", d}, {"HORA", d.addSecs(8 * 3600)}, {"A_MEDICOS", medico},
                            {"CODIGOPAC", kPaciente}, {"PACIENTE", paciente}, {"CONVENIO", 1}});
    }
    // Reads the list in dataset order, so the tests check the order as well as the content. The
    // cursor is left at the end.
    static QStringList pacientes(TAgendaCirurgica& a)
    {
        QStringList nomes;
        db::DataSet& l = *a.TodasCirurgias;
        for (l.first(); !l.eof(); l.next())
            nomes << l.field("PACIENTE").asString();
        return nomes;
    }
};

TEST_F(MesaAgendaCirurgica, aPaginaMostraAAgendaDoProfissionalDaMesaNosProximos180Dias)
{
    TCad_CPSMed& m = criaMesa();
    auto* agenda = qobject_cast<TAgendaCirurgica*>(m.AgendaCirurgica1());
    ASSERT_TRUE(agenda);
    EXPECT_EQ(agenda->parentWidget(), m.TabMarcaCirurgia());
    // Showing the page is what loads the list; no filter button is pressed in this test.
    m.PageControl5()->setCurrentWidget(m.TabMarcaCirurgia());
    // Day 180 is still inside and day 181 is out. The surgery on day 5 is missing because it
    // belongs to the other professional.
    EXPECT_EQ(pacientes(*agenda), (QStringList{"PACIENTE DO DIA DEZ", "PACIENTE DO ULTIMO DIA"}));
    EXPECT_EQ(agenda->wTotal->text(), "Totais de Cirurgias: 2");
}

TEST_F(MesaAgendaCirurgica, filtrarDaMesaReabreAListaComAsCaixasDaAgenda)
{
    TCad_CPSMed& m = criaMesa();
    auto* agenda = qobject_cast<TAgendaCirurgica*>(m.AgendaCirurgica1());
    ASSERT_TRUE(agenda);
    EXPECT_TRUE(agenda->BitBtn1->isEnabled());
    const QDate hoje = QDate::currentDate();
    // Both boxes of each pair are set, making a range of 0 to 30 days and a range of professionals
    // that takes in both.
    agenda->w_Data1->setDate(hoje);
    agenda->w_Data2->setDate(hoje.addDays(30));
    agenda->w_Medico1->setText(QString::number(kMedico));
    agenda->w_Medico2->setText(QString::number(kOutroMedico));
    QTest::mouseClick(agenda->BitBtn1, Qt::LeftButton);
    // The list is in date order, so day 5 precedes day 10. Day 180 now falls outside the dates.
    EXPECT_EQ(pacientes(*agenda), (QStringList{"PACIENTE DA OUTRA MEDICA", "PACIENTE DO DIA DEZ"}));

    agenda->w_Medico2->setText(QString::number(kMedico));
    // The same range with one professional at both ends leaves that professional alone, and the
    // total follows the new list.
    agenda->BitBtn1->click();
    EXPECT_EQ(pacientes(*agenda), (QStringList{"PACIENTE DO DIA DEZ"}));
    EXPECT_EQ(agenda->wTotal->text(), "Totais de Cirurgias: 1");
}

}  // namespace WS_UNIDADE
}  // namespace
