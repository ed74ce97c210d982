// The desk's agenda of the day and the opening of an appointment's attendance.
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTextCharFormat>

#include "MesaFixture.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

// Appointments are written straight to MARCACAO and read back through the shared `Marcacao`
// dataset, which is what the desk's grid shows.
class MesaAgenda : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        posiciona(atendimento());
    }
    void TearDown() override
    {
        // The triage flag is static and outlives the desk. Left on, it would make the following
        // tests load their agenda in triage order.
        TCad_CPSMed::OrdemTriagem() = false;
        MesaTest::TearDown();
    }
    // Takes the next number of the counter, so numbers grow in insertion order within a test. The
    // time is stored on 1899-12-30, apart from the day in DATA.
    int marcacao(const QDate& data, const QTime& hora, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"NUMERO", ++numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(data)},
                                         {"HORA", QDateTime(QDate(1899, 12, 30), hora)}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    // Lists the numbers in the order the dataset delivers them, which is what the ordering tests
    // compare. It moves the shared cursor to the end.
    QList<int> numeros()
    {
        QList<int> r;
        db::DataSet& m = *Dados->Marcacao;
        for (m.first(); !m.eof(); m.next())
            r << m.field("NUMERO").asInteger();
        return r;
    }
    int numero = 0;
};

TEST_F(MesaAgenda, periodFilterSplitsAt1300WithTheMorningIncludingIt)
{
    const QDate hoje = QDate::currentDate();
    const int a = marcacao(hoje, QTime(12, 59));
    const int b = marcacao(hoje, QTime(13, 0));
    const int c = marcacao(hoje, QTime(13, 1));
    TCad_CPSMed& m = criaMesa();
    // The unfiltered option comes last, so it also shows that the filter of the option before it
    // is removed. 13:00 belongs to the morning and 13:01 is the first minute of the afternoon.
    const struct {
        QAction* item;
        QList<int> esperado;
    } casos[] = {{m.OpcaoM2(), {a, b}}, {m.OpcaoM3(), {c}}, {m.OpcaoM1(), {a, b, c}}};
    for (const auto& caso : casos) {
        caso.item->trigger();
        EXPECT_EQ(numeros(), caso.esperado) << caso.item->text().toStdString();
        EXPECT_TRUE(caso.item->isChecked());
    }
}

TEST_F(MesaAgenda, boldDaysFollowTheWeeklyCountsAndFebruaryNeverPassesItsLastDay)
{
    db::exec(db(), "UPDATE MEDICOS SET DOMINGO2T = 4 WHERE A_MEDICOS = :M", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Closed so that the professional is read again with the new Sunday count, and not from rows
    // loaded earlier.
    Dados->PesquisaMed->close();
    TCad_CPSMed& m = criaMesa();
    // The order matters: March 2026 has a Sunday on the 29th and February ends on the 28th. If the
    // list of days were not cleared between months, the 29 of March would still be there in
    // February.
    for (const QDate& data : {QDate(2026, 3, 10), QDate(2026, 2, 10)}) {
        ui::testing::clicaNoDia(*m.w_Data(), data);
        EXPECT_EQ(m.w_dias()->text(), "Dias Atendimento: Dom");
        // Goes up to 31 in both months on purpose. `DiasAtendimento` holds day n at index n - 1,
        // or 0 when the professional does not attend; a day that does not exist, such as 29
        // February 2026, must be 0 too.
        for (int i = 1; i <= 31; ++i) {
            const QDate d(data.year(), data.month(), i);
            const bool domingo = d.isValid() && d.dayOfWeek() == 7;
            EXPECT_EQ(m.DiasAtendimento()[i - 1], domingo ? i : 0) << i;
            if (d.isValid()) {
                EXPECT_EQ(m.w_Data()->dateTextFormat(d).fontWeight() == QFont::Bold, domingo) << i;
            }
        }
    }
}

TEST_F(MesaAgenda, holidayShowsItsMessageAndTheAgendaStaysOnTheLastDayLoaded)
{
    const QDate hoje = QDate::currentDate();
    const int a = marcacao(hoje, QTime(9, 0));
    // An appointment on the holiday itself: had the agenda loaded that day, its number would
    // replace the one of today.
    marcacao(hoje.addDays(1), QTime(9, 0));
    support::insertRow(db(), "FERIADO", {{"A_DATA", dia(hoje.addDays(1))}, {"A_NOME", "FERIADO MUNICIPAL"},
                                         {"MENSAGEM", "Sem expediente"}});
    TCad_CPSMed& m = criaMesa();
    ASSERT_EQ(numeros(), QList<int>{a});
    dialogs.expect(ui::Information, "ATENÇÃO\rFERIADO MUNICIPAL\rSem expediente");
    ui::testing::clicaNoDia(*m.w_Data(), hoje.addDays(1));
    EXPECT_EQ(numeros(), QList<int>{a});
    // The refused day must not be recorded as loaded, since the grid still shows today.
    EXPECT_EQ(m.UltimaDataCarregada(), hoje);
}

TEST_F(MesaAgenda, afterATriagedAppointmentIsPaintedTheDesksLoadsFollowTriageOrderOnly)
{
    // A lower ORDEMCHAMADA is called first, so URGENTE goes ahead of POUCO URGENTE.
    support::insertRow(db(), "TRIAGEM", {{"INDICE", 1}, {"DESCRICAO", "URGENTE"}, {"ORDEMCHAMADA", 1}, {"COR", "255"}});
    support::insertRow(db(), "TRIAGEM", {{"INDICE", 2}, {"DESCRICAO", "POUCO URGENTE"}, {"ORDEMCHAMADA", 2}});
    const QDate amanha = QDate::currentDate().addDays(1);
    const int cedo = marcacao(amanha, QTime(8, 0), {{"TRIAGEM", 2}});
    const int tarde = marcacao(amanha, QTime(15, 0), {{"TRIAGEM", 1}});
    // This one is for today, so that the desk opens with a triaged row to paint.
    marcacao(QDate::currentDate(), QTime(9, 0), {{"TRIAGEM", 1}});
    TCad_CPSMed& m = criaMesa();
    EXPECT_FALSE(TCad_CPSMed::OrdemTriagem());
    ui::CellStyle estilo;
    // Painting a cell is what switches the order: the flag is false before this call and true
    // after it, without any reload.
    m.DBGrid1DrawColumnCell(0, 3, estilo);
    EXPECT_TRUE(TCad_CPSMed::OrdemTriagem());

    ui::testing::clicaNoDia(*m.w_Data(), amanha);
    // The 15:00 appointment comes first because its triage order is 1, against 2 for the one at
    // 08:00.
    EXPECT_EQ(numeros(), (QList<int>{tarde, cedo}));
    // What another form reads and reopens of the shared dataset is the date-and-time order.
    EXPECT_EQ(Dados->Marcacao->sql().line(5), "ORDER BY Marcacao.DATA, Marcacao.HORA");
    Dados->Marcacao->close();
    Dados->Marcacao->sql().setLine(4, "WHERE MARCACAO.DATA = :DATA");
    Dados->Marcacao->param("DATA").setValue(dia(amanha));
    Dados->Marcacao->open();
    EXPECT_EQ(numeros(), (QList<int>{cedo, tarde}));
}

TEST(StatusAgenda, iconOfTheStatusByAge)
{
    // From 65 years on, statuses 2 and 5 change to icon 7, with 64 as the last age that keeps its
    // own. Status 3 keeps its icon at 70, and a null status gives icon 1 whatever the age in the
    // case.
    const struct {
        QVariant status;
        int idade;
        int icone;
    } casos[] = {{2, 64, 2}, {2, 65, 7}, {5, 64, 5}, {5, 65, 7}, {5, 100, 7}, {3, 70, 3}, {QVariant(), 70, 1}};
    for (const auto& c : casos)
        EXPECT_EQ(IconeStatusAgenda(c.status, c.idade), c.icone) << c.status.toString().toStdString() << " " << c.idade;
}

TEST(ClasseRisco, coloursOfTheOutsideServicesIgnoringCaseAndAccents)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Vermelho", "O"}, {"vermelho", "O"}, {"VERMELHO", "O"}, {"Laranja", "L"}, {"Amarelo", "A"},
        {"Verde", "E"},    {"Azul", "Z"},     {"Branco", "B"},   {" branco ", "B"}, {"Azúl", "Z"},
    };
    // The literals are read as UTF-8 because one of them is accented. Blanks around the name are
    // ignored too, as " branco " shows.
    for (const auto& [cor, classe] : casos) {
        ASSERT_TRUE(GravidadeDaCor(QString::fromUtf8(cor)).has_value()) << cor;
        EXPECT_EQ(*GravidadeDaCor(QString::fromUtf8(cor)), classe) << cor;
    }
    // An unknown colour and an empty one give no class at all, so callers must test the result
    // before reading it.
    EXPECT_FALSE(GravidadeDaCor("Roxo").has_value());
    EXPECT_FALSE(GravidadeDaCor("").has_value());
}

class Abertura : public MesaAgenda {
protected:
    int atendimentos(const QString& onde, const QVariantMap& v)
    {
        return support::countRows(db(), "CPS1", onde, v);
    }
};

TEST_F(Abertura, anAppointmentWithoutAttendanceGetsOneLinkedBothWays)
{
    // Patient, insurance plan and procedure are on the appointment because the attendance opened
    // from it must carry the patient and the procedure over.
    const int numeroMarcacao = marcacao(QDate::currentDate(), QTime(9, 0), {{"CODIGOPAC", kPaciente}, {"CONVENIO", 1},
                                                                            {"CODIGOAMB", "10101012"}});
    // Another patient's attendance still carries the number: it is unlinked first.
    const int alheio = atendimento({{"CODIGOPAC", 555}, {"MARCACAO", numeroMarcacao}});
    TCad_CPSMed& m = criaMesa();
    // Another workstation writes an attendance of the same patient, day, procedure and professional.
    auto outra = secondConnection();
    // This row has no MARCACAO, so it is not linked to the appointment and does not count in the
    // check for a single linked attendance.
    support::insertRow(*outra, "CPS1", {{"CODIGOPAC", kPaciente}, {"CONVENIO", 1}, {"CODIGOPLA", 1}, {"MEDRESP", kMedico},
                                        {"PRINCIPAL", "10101012"}, {"A_DATAFAT", dia(QDate::currentDate())}});
    m.w_CPSClick();
    // After the click the shared CPS1 dataset stands on the appointment's attendance, and the
    // checks below start from that row.
    const int criado = Dados->CPS1->field("CODIGOCPS").asInteger();
    EXPECT_EQ(Dados->CPS1->field("MARCACAO").asInteger(), numeroMarcacao);
    EXPECT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), kPaciente);
    EXPECT_EQ(Dados->CPS1->field("MEDRESP").asInteger(), kMedico);
    EXPECT_EQ(Dados->CPS1->field("PRINCIPAL").asString(), "10101012");
    // The other patient's attendance survives but loses the number, so the appointment points to
    // one attendance only.
    EXPECT_TRUE(coluna("CPS1", "MARCACAO", "CODIGOCPS", alheio).isNull());
    EXPECT_EQ(atendimentos("MARCACAO = :N", {{"N", numeroMarcacao}}), 1);
    // The link is kept on both sides: the attendance holds the appointment's number and the
    // appointment holds the attendance's.
    EXPECT_EQ(coluna("MARCACAO", "CODIGOCPS", "NUMERO", numeroMarcacao).toInt(), criado);
    EXPECT_EQ(m.LocalizaCPSMarcacao(), criado);
}

}  // namespace

namespace {

// The appointment is already linked to an attendance and has status 2, so a double click opens
// that attendance and the tests look at what it adds to CPS2.
class ItemConsulta : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        convenio({{"FROMCONVENIO", 10}});
        parametro("ListaClassificacaoRisco", "S");
        codigocps = atendimento({{"CODIGOPLA", 2}});
        posiciona(codigocps);
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                              {"CODIGOPAC", kPaciente}, {"CODIGOCPS", codigocps}, {"STATUS", 2}, {"CODIGO", kUsuario},
                                              {"CONVENIO", 1}});
    }
    // `onde` is appended as it stands to the condition on the attendance, so it has to begin with
    // " AND ".
    int itens(const QString& onde = {})
    {
        return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C" + onde, {{"C", codigocps}});
    }
    int codigocps = 0;
};

TEST_F(ItemConsulta, doubleClickTwiceLeavesOneConsultationItemForTheProfessional)
{
    TCad_CPSMed& m = criaMesa();
    ASSERT_FALSE(Dados->Marcacao->isEmpty());
    m.DBGrid1DblClick();
    // The second double click must find the item made by the first and leave the count at one.
    m.DBGrid1DblClick();
    EXPECT_EQ(itens(), 1);
    EXPECT_EQ(itens(" AND GRUPOSUS = '03' AND CODIGOAMB = '01060096' AND A_MEDICOS = 5"), 1);
    // The first double click moves the appointment from status 2 to 3; the second finds it at 3
    // already.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 1).toInt(), 3);
    EXPECT_FALSE(coluna("CPS1", "DATAHORAMED1", "CODIGOCPS", codigocps).isNull());
}

TEST_F(ItemConsulta, anotherProfessionalsItemIsReassignedAndStatusThreeIsKept)
{
    // The same procedure and group already exist under the other professional. The item must
    // change hands instead of being joined by a second one.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"GRUPOSUS", "03"}, {"CODIGOAMB", "01060096"},
                                      {"A_MEDICOS", kOutroMedico}, {"A_CODMOE", 1},
                                      {"DATA", dia(QDate::currentDate())}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    // Status 3 with an empty HORA1 is a deliberate mix: if the double click treated the
    // appointment as newly started, it would fill HORA1.
    db::exec(db(), "UPDATE MARCACAO SET STATUS = 3, HORA1 = NULL WHERE NUMERO = 1");
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    m.DBGrid1DblClick();
    EXPECT_EQ(itens(), 1);
    EXPECT_EQ(itens(" AND A_MEDICOS = 5"), 1);
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 1).toInt(), 3);
    EXPECT_TRUE(coluna("MARCACAO", "HORA1", "NUMERO", 1).isNull());
}

}  // namespace
