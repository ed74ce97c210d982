// The desk's lists as the physician reads and works them: the attendance list's colours
// and pictures, the two search boxes, the appointment list's order by title, the late
// patient.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>

#include "MesaFixture.h"
#include "consultation/xGradeListaPaciente.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Checks the choice of picture from four inputs that can override one another. State 3 shows it
// best: two reports give 12, status 1 gives 3 and status 9 gives 0. States 4 and 6 keep their own
// number with the same two reports, and a missing state gives 1, or 15 when the temperature flag
// is set.
TEST(GradeListaPaciente, theStateColumnsPicture)
{
    const struct {
        QVariant estado;
        bool temperatura;
        int laudos, status, icone;
    } casos[] = {
        {QVariant(), false, 0, 0, 1}, {QVariant(), true, 0, 0, 15}, {8, false, 3, 0, 8},  {3, false, 2, 0, 12},
        {4, false, 2, 0, 4},          {6, false, 2, 0, 6},          {99, false, 0, 0, 10}, {3, false, 0, 9, 0},
        {3, false, 0, 1, 3},          {5, false, 0, 0, 5},
    };
    // The inputs are streamed into the failure message because the loop shares one assertion;
    // without them a failure would not tell which case broke.
    for (const auto& c : casos)
        EXPECT_EQ(IconeEstadoLista(c.estado, c.temperatura, c.laudos, c.status), c.icone)
            << c.estado.toString().toStdString() << c.temperatura << c.laudos << c.status;
}

// Each argument adds its picture in argument order. The first gives 16 for "C" and 17 for "S", the
// second adds 18, the third and fourth add 19 and 20. With the first two blank, picture 1 takes
// the leading place.
TEST(GradeListaPaciente, theWarningColumnStacksItsPictures)
{
    EXPECT_EQ(IconesSinaisLista("C", "", "", ""), (QList<int>{16}));
    EXPECT_EQ(IconesSinaisLista("S", "S", "", ""), (QList<int>{17, 18}));
    EXPECT_EQ(IconesSinaisLista("", "", "S", "S"), (QList<int>{1, 19, 20}));
    // The highest index used above is 20, so the list needs 21 pictures for it to be valid.
    EXPECT_EQ(IconesListaAtendimento().size(), 21);
}

TEST(GradeListaPaciente, rowsAreColouredBySituationAndTheRiskColumnByItsClass)
{
    const QColor grade(0xEC, 0xEC, 0xEC);
    // Situations "1" and "7" give the same pink on an odd and on an even row, so they outrank the
    // striping. With a blank situation, row 1 takes the grid colour and row 2 white. In the risk
    // column the text colour equals the background, which hides the letter and leaves a plain
    // block of colour; a blank class on row 2 falls back to white on white.
    const struct {
        const char* situacao;
        int linha;
        bool risco;
        const char* gravidade;
        QColor fundo, texto;
    } casos[] = {
        {"1", 1, false, "", QColor(255, 128, 128), Qt::black}, {"7", 2, false, "", QColor(255, 128, 128), Qt::black},
        {"", 1, false, "", grade, Qt::black},                    {"", 2, false, "", Qt::white, Qt::black},
        {"", 2, true, "B", QColor(192, 192, 192), QColor(192, 192, 192)},
        {"", 2, true, "", Qt::white, Qt::white},                 {"6", 1, true, "O", Qt::red, Qt::red},
    };
    for (const auto& c : casos) {
        const CorCelulaLista cor = CorDaCelulaLista(c.situacao, c.linha, c.risco, c.gravidade, grade);
        EXPECT_EQ(cor.fundo, c.fundo) << c.situacao << c.linha << c.gravidade;
        EXPECT_EQ(cor.texto, c.texto) << c.situacao << c.linha << c.gravidade;
    }
}

// Runs the lists on a real desk. Tests insert their rows first, because mesaNaLista commits before
// it creates the desk, and they look grid columns up by field name so that the column order does
// not matter.
class MesaListaGrade : public MesaTest {
protected:
    TCad_CPSMed& mesaNaLista()
    {
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        // Both boxes are set explicitly, so the rows listed do not depend on the state the desk
        // opens with.
        ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
        ui::testing::marcaCaixa(*m.SomenteEletivo(), true);
        m.PageControl11()->setCurrentWidget(m.pagListapaciente());
        return m;
    }
    int colunaDe(ui::DBGrid* g, const QString& campo)
    {
        // A column pointer may be null and is tested before its name is read. The comparison
        // ignores case, and a field without a column gives -1, which callers can assert on.
        for (int i = 0; i < g->gridModel()->columnCount(); ++i)
            if (g->gridModel()->column(i) && g->gridModel()->column(i)->fieldName.compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

TEST_F(MesaListaGrade, theDeskPaintsTheRowsClassAndPicturesFromTheList)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA DE SOUZA"}, {"AUTISMO", "S"}});
    // Both hours sit on the same day, 1899-12-30, so just the time of day tells them apart: 08:00
    // for a, 09:00 for b.
    const int a = atendimento({{"GRAVIDADE", "B"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    const int b = atendimento({{"CODIGOPAC", 101}, {"A_SITUACAO", "1"}, {"CORONAVIRUS", "C"},
                               {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    TCad_CPSMed& m = mesaNaLista();
    ASSERT_EQ(m.ListaPaciente()->recordCount(), 2);
    // The record and the row number passed to the draw handler move together: a is drawn as row 0
    // and b as row 1.
    ASSERT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", a));
    const int risco = colunaDe(m.DBGrid14(), "GRAVIDADE");
    ASSERT_GE(risco, 0);
    // The handler is called directly and writes its colours into this style, so no painting on
    // screen is needed.
    ui::CellStyle estilo;
    m.DBGrid14DrawColumnCell(0, risco, estilo);
    EXPECT_EQ(estilo.background, QColor(192, 192, 192));
    EXPECT_EQ(estilo.foreground, QColor(192, 192, 192));
    ASSERT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", b));
    m.DBGrid14DrawColumnCell(1, colunaDe(m.DBGrid14(), "A_NOME"), estilo);
    // Situation "1" gives b the pink of the table in
    // rowsAreColouredBySituationAndTheRiskColumnByItsClass, here reached through the list's own
    // fields.
    EXPECT_EQ(estilo.background, QColor(255, 128, 128));
    // 16 comes from the attendance's CORONAVIRUS "C", 20 from AUTISMO "S" on patient 101, so the
    // list has to bring in the patient's row as well as the attendance.
    EXPECT_EQ(m.IconesCelulaLista("CORONAVIRUS"), (QList<int>{16, 20}));
    EXPECT_EQ(m.IconesCelulaLista("ESTADO"), QList<int>{1});
    EXPECT_EQ(m.IconesCelulaLista("CHAMADORPROF"), QList<int>{1});
    // The order column: B is sixth in the queue.
    ASSERT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", a));
    EXPECT_EQ(m.ListaPaciente()->field("ORDEM").asInteger(), 6);
}

TEST_F(MesaListaGrade, theSearchBoxesFindByNameStartAndByAttendance)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA DE SOUZA"}});
    const int jose = atendimento();
    const int maria = atendimento({{"CODIGOPAC", 101}});
    TCad_CPSMed& m = mesaNaLista();
    // Starting on the other patient makes the move to Maria visible.
    m.ListaPaciente()->locate("CODIGOCPS", jose);
    // Leading spaces and lower case must not prevent the match with "MARIA DE SOUZA", and "maria
    // d" is enough because the search goes by the start of the name.
    m.w_BuscaPac()->setText("  maria d");
    m.w_BuscaPacExit();
    EXPECT_EQ(m.ListaPaciente()->field("CODIGOCPS").asInteger(), maria);
    m.Edit5()->setText(QString::number(jose));
    m.Edit5Exit();
    EXPECT_EQ(m.ListaPaciente()->field("CODIGOCPS").asInteger(), jose);
    // Empty boxes move nothing.
    m.w_BuscaPac()->setText("  ");
    // A box holding just spaces counts as empty, so the record found through Edit5 stays current.
    m.w_BuscaPacExit();
    m.Edit5()->clear();
    m.Edit5Exit();
    EXPECT_EQ(m.ListaPaciente()->field("CODIGOCPS").asInteger(), jose);
}

TEST_F(MesaListaGrade, aTitleClickOrdersTheAgendaByItsColumnAndTogglesTheDirection)
{
    // The earlier hour belongs to the later name, so ascending order by name reverses the order by
    // time.
    for (const auto& [hora, nome] : {std::pair{QTime(8, 0), "CARLOS"}, std::pair{QTime(9, 0), "ANA"}})
        support::insertRow(db(), "MARCACAO", {{"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())}, {"HORA", hora},
                                              {"PACIENTE", nome}, {"STATUS", 1}, {"CODIGO", kUsuario}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    ui::testing::clicaNoDia(*m.w_Data(), QDate::currentDate());
    db::DataSet& marc = *Dados->Marcacao;
    const int paciente = colunaDe(m.DBGrid1(), "PACIENTE");
    m.DBGrid1TitleClick(paciente);
    EXPECT_EQ(marc.sql().line(5), "ORDER BY MARCACAO.PACIENTE");
    EXPECT_EQ(marc.sql().line(6), "desc");
    marc.first();
    EXPECT_EQ(marc.field("PACIENTE").asString(), "CARLOS");
    m.DBGrid1TitleClick(paciente);
    EXPECT_EQ(marc.sql().line(6), "asc");
    marc.first();
    EXPECT_EQ(marc.field("PACIENTE").asString(), "ANA");
    // A computed column has no origin: nothing changes; nor while an appointment is edited.
    m.DBGrid1TitleClick(colunaDe(m.DBGrid1(), "CIDADE"));
    EXPECT_EQ(marc.sql().line(5), "ORDER BY MARCACAO.PACIENTE");
    marc.edit();
    // HORA is a stored column of MARCACAO, so what stops the reordering here is the open edit, not
    // a missing origin.
    m.DBGrid1TitleClick(colunaDe(m.DBGrid1(), "HORA"));
    EXPECT_EQ(marc.sql().line(5), "ORDER BY MARCACAO.PACIENTE");
    marc.cancel();
}

TEST_F(MesaListaGrade, aLatePatientUnlessTheRecordIsClosed)
{
    // Gives appointments 52 and 54, numbered after their statuses 2 and 4. Both carry an HORA2, so
    // that its clearing can be observed.
    for (const int status : {2, 4})
        support::insertRow(db(), "MARCACAO",
                           {{"NUMERO", 50 + status}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                            {"PACIENTE", "JOSE"}, {"STATUS", status}, {"CODIGO", kUsuario},
                            {"HORA2", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    ui::testing::clicaNoDia(*m.w_Data(), QDate::currentDate());
    // The action works on the current record of the shared Marcacao dataset, so each appointment
    // is located before the trigger.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 52));
    m.ColocarcomoemAtraso1()->trigger();
    // Marking as late changes two columns at once: the status becomes 5 and HORA2 is emptied. Both
    // are read back from the table rather than from the dataset.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 52).toInt(), 5);
    EXPECT_TRUE(coluna("MARCACAO", "HORA2", "NUMERO", 52).isNull());
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 54));
    dialogs.expect(ui::Information, QStringLiteral("O Prontuário se encontra Fechado.\rImpossivel Alteração"));
    m.ColocarcomoemAtraso1()->trigger();
    // Status 4 is the closed record: the action answers with the message and leaves the status as
    // it was.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 54).toInt(), 4);
}

}  // namespace
