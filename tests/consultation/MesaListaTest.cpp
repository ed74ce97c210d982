// The desk's attendance list in its two modes.
#include <QCalendarWidget>
#include <QCheckBox>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Compares the list with expected attendance keys. Each call of lista closes the dataset, has the
// desk rebuild the query and opens it again, so check boxes changed and rows inserted since the
// last call are taken into account. It leaves the dataset at its end.
class MesaLista : public MesaTest {
protected:
    QList<int> lista(TCad_CPSMed& m)
    {
        m.ListaPaciente()->close();
        m.CarregaListaPacientes();
        m.ListaPaciente()->open();
        QList<int> r;
        for (m.ListaPaciente()->first(); !m.ListaPaciente()->eof(); m.ListaPaciente()->next())
            r << m.ListaPaciente()->field("CODIGOCPS").asInteger();
        return r;
    }
};

TEST_F(MesaLista, riskModeListsYesterdaysUndischargedAttendanceNotOneDischargedBefore)
{
    parametro("ListaClassificacaoRisco", "S");
    const QDate hoje = QDate::currentDate();
    const int ontem = atendimento({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(hoje.addDays(-1))}, {"PRINCIPAL", "01060096"}});
    // Differs from the row above by a discharge dated two days ago, before its own A_DATAFAT of
    // yesterday. That alone must keep it off the list.
    atendimento({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(hoje.addDays(-1))}, {"DATASAIDA", dia(hoje.addDays(-2))},
                 {"PRINCIPAL", "01060096"}});
    posiciona(ontem);
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
    ui::testing::marcaCaixa(*m.SomenteEletivo(), false);
    EXPECT_EQ(lista(m), QList<int>{ontem});

    // "Ver Tudo" lists every professional's attendances of the window.
    const int outro = atendimento({{"CODIGOPLA", 2}, {"MEDRESP", kOutroMedico}, {"PRINCIPAL", "01060096"}});
    // The new attendance belongs to kOutroMedico, so it stays out until "Ver Tudo" is ticked.
    EXPECT_EQ(lista(m), QList<int>{ontem});
    ui::testing::marcaCaixa(*m.VerTudo(), true);
    EXPECT_EQ(lista(m).size(), 2);
    EXPECT_TRUE(lista(m).contains(outro));

    // My specialty without any specialty of the professional: nothing.
    ui::testing::marcaCaixa(*m.SoEspecialidade(), true);
    // Having no specialty must lead to an empty list, not to the filter being dropped, even with
    // "Ver Tudo" still ticked.
    EXPECT_TRUE(lista(m).isEmpty());
}

TEST_F(MesaLista, aProfessionalWithoutEmergencyWorkGetsTheAppointmentModeList)
{
    parametro("ListaClassificacaoRisco", "S");
    // The setting asks for risk mode, but EME = 'N' on the professional outranks it.
    db::exec(db(), "UPDATE MEDICOS SET EME = 'N' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Closing discards rows that may have been fetched before the UPDATE and would still carry the
    // old EME.
    Dados->PesquisaMed->close();
    const QDate hoje = QDate::currentDate();
    atendimento({{"CODIGOPLA", 1}, {"A_DATAFAT", dia(hoje.addDays(-1))}});
    const int deHoje = atendimento({{"CODIGOPLA", 1}});
    posiciona(deHoje);
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SomenteEletivo(), true);
    // Yesterday's attendance is left out, although risk mode accepts one from the day before.
    EXPECT_EQ(lista(m), QList<int>{deHoje});
    EXPECT_EQ(m.ListaPaciente()->sql().line(8), "ORDER BY CPS1.A_DATAFAT, CPS1.A_HORA");
}

TEST_F(MesaLista, electiveAndEmergencyExcludeEachOtherAndPrioritiesAreNamed)
{
    const int eletivo = atendimento({{"CODIGOPLA", 1}, {"PRIORIDADE", "16"}});
    const int emergencia = atendimento({{"CODIGOPLA", 2}, {"PRIORIDADE", "6"}});
    posiciona(eletivo);
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SomenteEletivo(), false);
    ui::testing::marcaCaixa(*m.Emergencia(), true);
    // A real click is used so that the desk's own handler runs and unticks the other box.
    m.SomenteEletivo()->click();
    EXPECT_TRUE(m.SomenteEletivo()->isChecked());
    EXPECT_FALSE(m.Emergencia()->isChecked());
    EXPECT_EQ(lista(m), QList<int>{eletivo});
    // lista has walked past the last row, yet the field still reads it; with one row listed that
    // is the elective attendance. Priority "16" has no name and is shown as its code, while "6"
    // below becomes "Gestante".
    EXPECT_EQ(m.ListaPaciente()->field("NOMEPRIORIDADE").asString(), "16");
    m.Emergencia()->click();
    EXPECT_FALSE(m.SomenteEletivo()->isChecked());
    EXPECT_EQ(lista(m), QList<int>{emergencia});
    EXPECT_EQ(m.ListaPaciente()->field("NOMEPRIORIDADE").asString(), "Gestante");
}

}  // namespace
