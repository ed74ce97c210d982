// The free-slot finder of the book: the stored procedures' free, occupied and blocked slots
// per professional, day and shift, the dates and specialty codes the searches pass, the
// month view's bounds, the weekday colours and the way to a result's agenda.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace regmarcacaolivrestest {
namespace {

using regmarcacaolivro::LivroTest;

constexpr int kTerceiro = 14;   // a professional of another specialty
const QDate kHoje = QDate::currentDate();
const QDate kDia = kHoje.addDays(2);
const QString kTravado = QStringLiteral("\u00CF");

// The searches are run through the form's handlers, and their result datasets Esp_S, Esp_X and
// MarcacaoLivre are read directly, both for the parameters passed and for the rows returned.
class RegMarcacaoLivres : public LivroTest {
protected:
    void preparaBanco() override
    {
        // The base's rows come first: the UPDATE below changes a professional it inserts, and
        // would otherwise match nothing and raise no error.
        LivroTest::preparaBanco();
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "07"}, {"NOME", "CARDIOLOGIA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "DERMATOLOGIA"}});
        db::exec(db(), "UPDATE MEDICOS SET ESPECIAL = '07' WHERE A_MEDICOS = 12");
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kTerceiro}, {"A_NOME", "DR CATORZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}, {"ESPECIAL", "12"}});
        // This professional gets the cardiology code through DEFPROF1 and not through his own
        // ESPECIAL column, and the specialty search must find him all the same.
        support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kOutroMedico}, {"ESPECIALIDADE", "07"}, {"ATIVO", "S"}});
    }
    // The day of the fixture: a booked, a free and a blocked morning slot and a free and a
    // booked afternoon slot of the cardiologist; one free slot of each other professional.
    void agenda()
    {
        booked(kDia, QTime(8, 0), kAna, "ANA", {{"CODIGOAMB", "40301630"}});
        slot(kDia, QTime(9, 0), {{"CODIGOAMB", "40301630"}});
        slot(kDia, QTime(10, 0), {{"ESTADO", kTravado}, {"CODIGOAMB", "40301630"}});
        // 13:00 is still counted as morning: the specialty search gives two free in the morning,
        // 9:00 and 13:00, and one in the afternoon. Its other procedure code makes the procedure
        // search skip it, which brings the morning down to one.
        slot(kDia, QTime(13, 0), {{"CODIGOAMB", "10101012"}});
        slot(kDia, QTime(14, 0), {{"CODIGOAMB", "40301630"}});
        booked(kDia, QTime(15, 0), kBruno, "BRUNO", {{"CODIGOAMB", "40301630"}});
        slot(kDia, QTime(8, 0), {{"CODIGOAMB", "40301630"}}, kOutroMedico);
        slot(kDia, QTime(8, 0), {{"CODIGOAMB", "40301630"}}, kTerceiro);
    }
    // "professional date shift: text" of each result row.
    static QStringList linhas(db::DataSet& d)
    {
        // Walks the dataset from its first row and leaves it at the end, so the current row is no
        // longer the one from before the call.
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << QStringLiteral("%1 %2 %3: %4")
                     .arg(d.field("MEDICO").asInteger())
                     .arg(d.field("DATA").asDate().toString("dd/MM"))
                     .arg(d.field("TURNO").asString(), d.field("LivreTotal").asString());
        return l;
    }
    QString dia(const QDate& d) const { return d.toString("dd/MM"); }
};

TEST_F(RegMarcacaoLivres, specialtyCodesArePaddedByTheirSize)
{
    // Two digits are the minimum, not a fixed width: 7 becomes 07, while 150 and 1200 stay as they
    // are.
    const struct {
        int codigo;
        const char* texto;
    } casos[] = {{7, "07"}, {99, "99"}, {150, "150"}, {999, "999"}, {1200, "1200"}};
    for (const auto& c : casos)
        EXPECT_EQ(TRegMarcacao::EspecialidadeFormatada(c.codigo), c.texto) << c.codigo;
}

TEST_F(RegMarcacaoLivres, eachWeekdayHasItsColours)
{
    // A Monday, so desde runs from 0 for Monday to 6 for Sunday.
    const QDate segunda(2026, 12, 14);
    const struct {
        int desde;
        QColor texto, painel;
    } casos[] = {{0, Qt::black, Qt::white},
                 {1, Qt::white, QColor(0xFF, 0, 0)},
                 {2, Qt::white, QColor(0xA8, 0x00, 0xA8)},
                 {3, Qt::black, QColor(0xA6, 0xCA, 0xF0)},
                 {4, Qt::white, QColor(0, 0x80, 0)},
                 {5, Qt::white, Qt::black},
                 {6, Qt::black, QColor(0xFF, 0xFF, 0)}};
    for (const auto& c : casos) {
        const auto cores = TRegMarcacao::CoresDoDiaDaSemana(segunda.addDays(c.desde));
        EXPECT_EQ(cores.texto, c.texto) << c.desde;
        EXPECT_EQ(cores.painel, c.painel) << c.desde;
    }
}

TEST_F(RegMarcacaoLivres, theSpecialtySearchCountsEachProfessionalDayAndShift)
{
    agenda();
    slot(kHoje.addDays(-1), QTime(8, 0));   // yesterday: "Hoje" starts the day before
    TRegMarcacao& f = abre(kHoje);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    // Without a specialty the search must stop at the message; the box is expected before the call
    // because it opens inside it.
    dialogs.expect(ui::Error, QStringLiteral("Selecione primeiro a especialidade"));
    f.SpeedButton4Click();
    dialogs.verify();

    f.x_Especialidade->setCurrentIndex(f.x_Especialidade->findText("CARDIOLOGIA"));
    // Choosing the first interval sets the start date to today, as the next check shows. The end
    // date is then set by hand to reach the day of the fixture.
    ui::testing::escolheNaLista(*f.w_Intervalo, 0);
    EXPECT_EQ(f.Data1Edit->date(), kHoje);
    f.Data2Edit->setDate(kDia);
    f.SpeedButton4Click();
    EXPECT_EQ(f.Esp_S->param("ESPECIALIDADE").value().toString(), "07");
    // The procedure gets the day before the date shown, which is why yesterday's slot comes first
    // in the rows below.
    EXPECT_EQ(f.Esp_S->param("INICIO").value().toDate(), kHoje.addDays(-1));
    // DR CATORZE has a free slot that day but another specialty, so he is missing. Blocked slots
    // are counted apart and not as free: 10:00 is the one under Bloq.
    EXPECT_EQ(linhas(*f.Esp_S),
              (QStringList{QStringLiteral("12 %1 Manhã: Livre: 1 / Ocup.:0 / Bloq:0").arg(dia(kHoje.addDays(-1))),
                           QStringLiteral("12 %1 Manhã: Livre: 2 / Ocup.:1 / Bloq:1").arg(dia(kDia)),
                           QStringLiteral("12 %1 Tarde: Livre: 1 / Ocup.:1 / Bloq:0").arg(dia(kDia)),
                           QStringLiteral("13 %1 Manhã: Livre: 1 / Ocup.:0 / Bloq:0").arg(dia(kDia))}));

    // Only free: a shift whose slots are all taken goes.
    booked(kDia, QTime(16, 0), kCarla, "CARLA", {{"A_MEDICOS", kOutroMedico}});
    f.cbLivre->setChecked(true);
    f.SpeedButton4Click();
    EXPECT_EQ(f.Esp_S->recordCount(), 4);
    EXPECT_EQ(linhas(*f.Esp_S).filter("Tarde").size(), 1);
}

TEST_F(RegMarcacaoLivres, theProcedureSearchWithoutSpecialtySearchesThemAll)
{
    agenda();
    TRegMarcacao& f = abre(kHoje);
    f.PageControl1->setCurrentWidget(f.TabSheet7);
    // Here the procedure is what cannot be left out; the specialty can.
    dialogs.expect(ui::Error, QStringLiteral("Selecione primeiro o procedimento"));
    f.SpeedButton24Click();
    dialogs.verify();

    f.w_CodigoAMB->setText("40301630");
    f.Data11Edit->setDate(kDia);
    f.Data21Edit->setDate(kDia);
    f.CheckBox3->setChecked(false);
    f.SpeedButton24Click();
    // With no specialty chosen the code sent is 0, and professionals of both specialties come
    // back.
    EXPECT_EQ(f.Esp_X->param("ESPECIALIDADE").value().toString(), "0");
    // By day and professional's name: DR CATORZE, DR DOZE, DRA TREZE.
    EXPECT_EQ(linhas(*f.Esp_X), (QStringList{QStringLiteral("14 %1 Manhã: Livre: 1 / Ocup.:0 / Bloq:0").arg(dia(kDia)),
                                             QStringLiteral("12 %1 Manhã: Livre: 1 / Ocup.:1 / Bloq:1").arg(dia(kDia)),
                                             QStringLiteral("12 %1 Tarde: Livre: 1 / Ocup.:1 / Bloq:0").arg(dia(kDia)),
                                             QStringLiteral("13 %1 Manhã: Livre: 1 / Ocup.:0 / Bloq:0").arg(dia(kDia))}));

    // The same search narrowed to dermatology leaves only DR CATORZE, so the double click below
    // has a single result to act on.
    f.x_Especialidade1->setCurrentIndex(f.x_Especialidade1->findText("DERMATOLOGIA"));
    f.SpeedButton24Click();
    EXPECT_EQ(linhas(*f.Esp_X), QStringList{QStringLiteral("14 %1 Manhã: Livre: 1 / Ocup.:0 / Bloq:0").arg(dia(kDia))});

    // A result leads to its agenda.
    f.DBCtrlGrid1DblClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1);
    // Professional, day and the opened dataset must all change together; his agenda of that day
    // has the one slot.
    EXPECT_EQ(f.AgendaMedico, kTerceiro);
    EXPECT_EQ(f.AgendaData, kDia);
    EXPECT_EQ(Dados->Marcacao->recordCount(), 1);
}

TEST_F(RegMarcacaoLivres, theMonthViewCoversTheWholeMonthOfTheChosenDay)
{
    // The last day of a leap February, a month end that a fixed length of 28 days would miss. The
    // slot of 1 March lies one day outside.
    const QDate fevereiro(2028, 2, 29);
    slot(fevereiro, QTime(8, 0));
    booked(fevereiro, QTime(8, 30), kAna, "ANA");
    slot(QDate(2028, 3, 1), QTime(8, 0));
    booked(QDate(2028, 2, 10), QTime(8, 0), kAna, "ANA");
    TRegMarcacao& f = abre(QDate(2028, 2, 15));
    // Opened in the middle of the month, so neither bound can come from the chosen day itself.
    f.PageControl2->setCurrentWidget(f.TabSheet4);
    EXPECT_EQ(f.DataOcup->selectedDate(), QDate(2028, 2, 15));
    db::DataSet& d = *f.MarcacaoLivre;
    EXPECT_EQ(d.param("INICIO").value().toDate(), QDate(2028, 2, 1));
    EXPECT_EQ(d.param("FIM").value().toDate(), fevereiro);
    // One row for each day and not for each slot: the 10th, and the 29th with its two slots.
    ASSERT_EQ(d.recordCount(), 2);
    d.last();
    EXPECT_EQ(d.field("DATA").asDate(), fevereiro);
    // Free over total: 8:00 is free and 8:30 is ANA's.
    EXPECT_EQ(d.field("LivreTotal").asString(), "1/2");
    // Leaves only days with a free slot, so the fully booked 10th goes and the 29th is the row the
    // click below opens.
    ui::testing::marcaCaixa(*f.cbOcupLivre, true);
    EXPECT_EQ(d.recordCount(), 1);

    // A day of the view opens that day's agenda.
    f.DBCtrlGrid2Click();
    EXPECT_EQ(f.AgendaData, fevereiro);
    // The agenda opened shows the whole day, the booked slot as well as the free one, although the
    // filter is still on.
    EXPECT_EQ(Dados->Marcacao->recordCount(), 2);
}

}  // namespace
}  // namespace regmarcacaolivrestest
