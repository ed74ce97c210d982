/*
 * Checks the office tab: the list of outpatients in PacientesAmbulatorio and the agenda in
 * Dados->Marcacao. The tests insert attendances and slots, open the tab with abreConsultorio, then
 * work the filters or grid handlers and read back the numbers listed. The two lists are linked by
 * patient: a click on an attendance moves the agenda, and a double click on a taken agenda slot
 * starts a search among former patients.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ListasFixture.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace listastest {
namespace {

class Consultorio : public Listas {
protected:
    int ambulatorio(const char* nome, const QTime& hora, const QVariantMap& extra = {})
    {
        const QDate hoje = QDate::currentDate();
        QVariantMap c{{"CODIGOPAC", paciente(QString::fromLatin1(nome))}, {"CODIGOPLA", 1}, {"CONVENIO", Plano},
                      {"MEDRESP", Medico}, {"ESPECIALIDADE", "01"}, {"A_DATAFAT", QDateTime(hoje, QTime(0, 0))},
                      {"A_HORA", QDateTime(hoje, hora)}};
        // insert replaces a key already present, so extra can override a default as well as add a
        // column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    }

    // dias counts from today, with -1 for yesterday, and a null paciente makes a free slot.
    int marcacao(int dias, const QTime& hora, const QVariant& paciente, const QVariant& codigopac = {})
    {
        return support::insertRow(db(), "MARCACAO",
                                  {{"A_MEDICOS", Medico}, {"DATA", QDate::currentDate().addDays(dias)}, {"HORA", hora},
                                   {"PACIENTE", paciente}, {"CODIGOPAC", codigopac}, {"STATUS", 1}},
                                  "NUMERO")
            .toInt();
    }

    QList<int> atendimentos()
    {
        QList<int> cps;
        db::DataSet& d = *Principal->PacientesAmbulatorio;
        // Walking the list leaves its cursor past the last row, so a test that reads a field
        // afterwards has to position it again.
        for (d.first(); !d.eof(); d.next())
            cps << d.field("CODIGOCPS").asInteger();
        return cps;
    }

    QList<int> agenda()
    {
        QList<int> numeros;
        db::DataSet& m = *Dados->Marcacao;
        for (m.first(); !m.eof(); m.next())
            numeros << m.field("NUMERO").asInteger();
        return numeros;
    }

    void abreConsultorio()
    {
        entraNoSistema();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->PaginaAmbulatorio);
    }
};

TEST_F(Consultorio, priorityNineBeforeTenBothBeforeNone)
{
    const int semPrioridade = ambulatorio("SEM PRIORIDADE", QTime(7, 0));
    const int dez = ambulatorio("DEZ", QTime(9, 0), {{"PRIORIDADE", "10"}});
    const int nove = ambulatorio("NOVE", QTime(10, 0), {{"PRIORIDADE", "9"}});
    const int concluido = ambulatorio("CONCLUIDO", QTime(8, 0), {{"ESTADO", 4}});
    abreConsultorio();
    // The expected order is the reverse of the hours, so priority goes before arrival; 9 ahead of
    // 10 shows that it is compared as a number, since text would put 10 first.
    EXPECT_EQ(atendimentos(), QList<int>({nove, dez, semPrioridade}));
    db::DataSet& d = *Principal->PacientesAmbulatorio;
    d.first();
    EXPECT_EQ(d.field("PRIORIDADE1").asString(), "Morador de Rua");

    Principal->CheckBox1->setChecked(true);
    // The box swaps the list for the concluded attendances instead of adding them.
    EXPECT_EQ(atendimentos(), QList<int>({concluido}));
}

TEST_F(Consultorio, agendaConditions)
{
    const int livreManha = marcacao(0, QTime(8, 0), QVariant());
    // 12:59, 13:00 and 13:01 surround the border between the shifts: 13:00 still belongs to the
    // morning and 13:01 to the afternoon.
    const int a = marcacao(0, QTime(12, 59), "ANA");
    const int b = marcacao(0, QTime(13, 0), "BETO");
    const int c = marcacao(0, QTime(13, 1), "CAIO");
    const int livreTarde = marcacao(0, QTime(14, 0), QVariant());
    const int d = marcacao(1, QTime(9, 0), "DORA");
    const int e = marcacao(3, QTime(10, 0), "EVA");
    marcacao(-1, QTime(10, 0), "ONTEM");
    abreConsultorio();
    EXPECT_EQ(agenda(), QList<int>({livreManha, a, b, c, livreTarde, d, e}));   // from today on

    struct Caso {
        const char* nome;
        bool selecao;
        // Handlers are called directly because Seleção disables the buttons, and a click on a
        // disabled button does nothing.
        void (TPrincipal::*acao)();
        QList<int> numeros;
    };
    const Caso casos[] = {
        {"Todos", false, &TPrincipal::SpeedButton64Click, {a, b, c}},
        {"Manhã", false, &TPrincipal::SpeedButton65Click, {livreManha, a, b}},
        {"Tarde", false, &TPrincipal::SpeedButton66Click, {c, livreTarde}},
        {"Seleção Todos", true, &TPrincipal::SpeedButton64Click, {a, b, c, d}},
        {"Seleção Manhã", true, &TPrincipal::SpeedButton65Click, {livreManha, a, b, d}},
        {"Seleção Tarde", true, &TPrincipal::SpeedButton66Click, {c, livreTarde}},
        {"Seleção saída da data", true, &TPrincipal::Atendimento1Exit, {a, b, c, d}},
    };
    Principal->Atendimento1->setDate(QDate::currentDate());
    Principal->Atendimento2->setDate(QDate::currentDate().addDays(1));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ui::testing::marcaCaixa(*Principal->w_SoHoje, caso.selecao);
        (Principal->*caso.acao)();
        EXPECT_EQ(agenda(), caso.numeros);
    }

    // Entering the tab with "Seleção" ticked lists today's.
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->PaginaAmbulatorio);
    EXPECT_EQ(agenda(), QList<int>({livreManha, a, b, c, livreTarde}));
}

TEST_F(Consultorio, selecaoEnablesThePickersAndDisablesTheButtons)
{
    abreConsultorio();
    EXPECT_FALSE(Principal->Atendimento1->isEnabled());
    Principal->w_SoHoje->click();
    EXPECT_TRUE(Principal->Atendimento1->isEnabled());
    EXPECT_TRUE(Principal->Atendimento2->isEnabled());
    EXPECT_FALSE(Principal->SpeedButton65->isEnabled());
    Principal->w_SoHoje->click();
    EXPECT_FALSE(Principal->Atendimento2->isEnabled());
    EXPECT_TRUE(Principal->SpeedButton66->isEnabled());
}

TEST_F(Consultorio, stateIconOfTheAgenda)
{
    // The second argument is an age read from text, with or without "Anos". In these cases 65 and
    // 70 turn states 2 and 5 into icon 7, an age of 7 does not, state 3 keeps its icon at 80, and
    // a null state gives 1.
    EXPECT_EQ(TPrincipal::IconeStatusAgenda(5, "70"), 7);
    EXPECT_EQ(TPrincipal::IconeStatusAgenda(2, "65 Anos"), 7);
    EXPECT_EQ(TPrincipal::IconeStatusAgenda(5, "7"), 5);
    EXPECT_EQ(TPrincipal::IconeStatusAgenda(3, "80"), 3);
    EXPECT_EQ(TPrincipal::IconeStatusAgenda(QVariant(), "80"), 1);
    EXPECT_EQ(TPrincipal::NomePrioridadeAmbulatorio("15"), "direto ao médico");
    // A code without a name comes back as it was given.
    EXPECT_EQ(TPrincipal::NomePrioridadeAmbulatorio("16"), "16");
}

TEST_F(Consultorio, clickMovesTheAgendaToThePatientAndDoubleClickSearchesFormerPatients)
{
    const int cps = ambulatorio("ANA", QTime(8, 0));
    const int ana = db::scalar(db(), "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toInt();
    const int semAgenda = ambulatorio("BETO", QTime(9, 0));
    marcacao(0, QTime(8, 0), "OUTRO");
    const int daAna = marcacao(0, QTime(9, 0), "ANA", ana);
    marcacao(0, QTime(10, 0), QVariant());
    abreConsultorio();
    db::DataSet& m = *Dados->Marcacao;
    ASSERT_TRUE(Principal->PacientesAmbulatorio->locate("CODIGOCPS", cps));
    Principal->DBGrid8CellClick();
    EXPECT_EQ(m.field("NUMERO").asInteger(), daAna);
    ASSERT_TRUE(Principal->PacientesAmbulatorio->locate("CODIGOCPS", semAgenda));
    Principal->DBGrid8CellClick();
    // BETO has no slot, so the agenda stays where ANA's click left it.
    EXPECT_EQ(m.field("NUMERO").asInteger(), daAna);

    Principal->DBGrid8DblClick();
    EXPECT_EQ(Principal->pacienteatual, semAgenda);

    m.last();   // a free slot does nothing
    Principal->DBGrid4DblClick();
    EXPECT_EQ(Principal->PageCtlPrincipal->currentWidget(), Principal->PaginaAmbulatorio);
    ASSERT_TRUE(m.locate("NUMERO", daAna));
    Principal->DBGrid4DblClick();
    EXPECT_EQ(Principal->PageCtlPrincipal->currentWidget(), Principal->TabAntigos);
    EXPECT_EQ(Principal->w_Busca->text(), "ANA");
}

}  // namespace
}  // namespace listastest
