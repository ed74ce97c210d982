// The two schedule prints of a professional's day and the surgery map's selection.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "CirurgiaFixture.h"
#include "fixtures/PdfText.h"
#include "inpatient/surgery/xFiltroMarcacaoCir.h"
#include "inpatient/surgery/xRelMarcacaoCir.h"
#include "inpatient/surgery/xRelMarcacaoCir2.h"
#include "platform/report/Label.h"

namespace cirurgiatest {
namespace {

// Checks which bookings reach the printed surgery maps and how they are grouped, through the two
// daily reports, the schedule's print button and the filter form. Bookings are written directly, a
// report is prepared with a condition, and the test then reads either its dataset or the text of
// the exported PDF. Rows just outside the selection are planted beside the wanted ones, so that a
// count or a missing name shows where the limits lie. The filter tests have their own fixture,
// which prepares the map and returns its row count.
class ImpressosMarcacao : public Cirurgia {
protected:
    // Both reports of a test export to the same path, so the text is taken out at once, before the
    // next export replaces the file.
    QString pdf(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("mapa.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }

    QTemporaryDir pasta;
};

// The title, date and report name must print even with no rows, while the labels that belong to a
// booking must not appear.
TEST_F(ImpressosMarcacao, anEmptyDayPrintsTheTitleAndTheFooterOnly)
{
    TRelMarcacaoCir rel;
    rel.Prepara(CondicaoProfissionalDia(Medico, Dia), Dia, Dia);
    const QString texto = pdf(rel.Relatorio);
    EXPECT_TRUE(texto.contains("Mapa do Centro Cirurgico")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10/12/2026"));
    EXPECT_TRUE(texto.contains("RelMarcacaoCir"));
    EXPECT_FALSE(texto.contains("Paciente"));
    TRelMarcacaoCir2 rel2;
    rel2.Prepara(CondicaoProfissionalDia(Medico, Dia), Dia, Dia);
    const QString texto2 = pdf(rel2.Relatorio);
    EXPECT_TRUE(texto2.contains("Mapa do Centro Cirurgico por Procedimentos")) << texto2.toStdString();
    EXPECT_TRUE(texto2.contains("RelMarcacaoCir2"));
    EXPECT_FALSE(texto2.contains("Procedimento:"));
}

TEST_F(ImpressosMarcacao, theDayOfOneProfessionalWithAgesNumbersAndEmptyGroups)
{
    // Born exactly forty years before the day the test runs, so the expected age of 40 does not
    // depend on the calendar.
    const int ana = paciente("ANA LIMA", {{"NASC", dia(QDate::currentDate().addYears(-40))}});
    // A null birth date must give an empty age rather than a number.
    const int bia = paciente("BIA SEM NASC", {{"NASC", QVariant()}});
    const int proc = support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "30101010"}, {"A_NOME", "APENDICECTOMIA"}, {"ATIVO", "S"}},
                                        "CODIGOSERV")
                         .toInt();
    marcacao(Dia, QTime(8, 0), {{"CODIGOPAC", ana}, {"PACIENTE", "ANA LIMA"}, {"SALA", "1"}, {"CODIGOPROC", proc},
                                {"ESTADOCIR", "2"}, {"RESERVASANGUE", "S"}});
    marcacao(Dia, QTime(9, 0), {{"CODIGOPAC", bia}, {"PACIENTE", "BIA SEM NASC"}});   // no room, no procedure
    // This row and the next each miss the condition in one respect, the day or the professional.
    // Both names begin with DE OUTRO, so one search of the text covers them.
    marcacao(Dia, QTime(9, 0), {{"PACIENTE", "DE OUTRO DIA"}, {"DATA", dia(Dia.addDays(1))}});
    marcacao(Dia, QTime(9, 0), {{"PACIENTE", "DE OUTRO MEDICO"}, {"A_MEDICOS", OutroMedico}});

    TRelMarcacaoCir rel;
    rel.Prepara(CondicaoProfissionalDia(Medico, Dia), Dia, Dia);
    db::DataSet& m = *rel.MarcaCirurgia;
    ASSERT_EQ(m.recordCount(), 2);
    m.first();   // the booking without room sorts first (empty room name)
    EXPECT_EQ(m.field("PACIENTE").asString(), "BIA SEM NASC");
    // The group key is the date followed by the room name; without a room only the date remains,
    // which sorts ahead of the same date with SALA AZUL.
    EXPECT_EQ(m.field("GRUPO").asString(), "10/12/2026");
    EXPECT_TRUE(m.field("idade").asString().isEmpty());
    m.next();
    EXPECT_EQ(m.field("idade").asString(), "40");
    EXPECT_EQ(m.field("GRUPO").asString(), "10/12/2026SALA AZUL");
    const QString texto = pdf(rel.Relatorio);
    for (const char* t : {"ANA LIMA", "BIA SEM NASC", "APENDICECTOMIA", "Potencialmente Contaminada", "Sangue: S", "DR CIRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("DE OUTRO"));

    TRelMarcacaoCir2 rel2;
    rel2.Prepara(CondicaoProfissionalDia(Medico, Dia), Dia, Dia);
    rel2.MarcaCirurgia->first();
    EXPECT_EQ(rel2.MarcaCirurgia->field("NOMEPROCEDIMENTO").asString(), "");   // the procedure group without name
    const QString texto2 = pdf(rel2.Relatorio);
    EXPECT_TRUE(texto2.contains("APENDICECTOMIA")) << texto2.toStdString();
    EXPECT_TRUE(texto2.contains("SALA AZUL"));
    // The two bookings form two procedure groups, one unnamed and one for APENDICECTOMIA, and the
    // unnamed one still gets its heading.
    EXPECT_EQ(texto2.count("Procedimento:"), 2);
}

TEST_F(ImpressosMarcacao, theAgendaPrintNeedsAProfessionalAndSkipsTheNextReload)
{
    TMarcacCirurgica& f = TMarcacCirurgica::Cria();
    f.somentePreparar = true;
    dialogs.expect(ui::Information, "Para Imprimir o relatório é necessário\rprimeiro selecionar um Profissional");
    f.ImprimeAgendaClick();
    EXPECT_FALSE(f.RelMarcacaoCir);
    // The schedule is destroyed before the second half, which thus begins with a new form and no
    // leftover report or selection.
    TMarcacCirurgica::Destroi();
    marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& g = abre(Dia);
    g.somentePreparar = true;
    g.ImprimeAgendaClick();
    ASSERT_TRUE(g.RelMarcacaoCir);
    EXPECT_EQ(g.RelMarcacaoCir->MarcaCirurgia->recordCount(), 1);
    EXPECT_TRUE(g.ImprimiuAgenda);
    // Printing raises the flag and the next activation lowers it, so just one activation is
    // affected.
    g.FormActivate();
    EXPECT_FALSE(g.ImprimiuAgenda);
}

class FiltroMapa : public Cirurgia {
protected:
    // Prepares the map and counts its rows. It reads the report without checking that it exists,
    // so it suits only filters expected to produce one.
    int imprime(TFiltroMarcacaoCir& f)
    {
        f.somentePreparar = true;
        f.Imprime(false);
        return f.RelMarcacaoCir->MarcaCirurgia->recordCount();
    }
};

TEST_F(FiltroMapa, defaultsSelectEveryProfessionalTodayAndEveryState)
{
    TFiltroMarcacaoCir f;
    EXPECT_EQ(f.w_Data1->date(), QDate::currentDate());
    EXPECT_EQ(f.w_Data2->date(), QDate::currentDate());
    EXPECT_EQ(f.w_Hora1->text(), "00:00");
    EXPECT_EQ(f.w_Hora2->text(), "23:59");
    EXPECT_EQ(f.edMedico1->text(), QString::number(Medico));
    EXPECT_EQ(f.edMedico2->text(), QString::number(OutroMedico));
    EXPECT_EQ(f.StatusEscolhido(), 0);
    // The first two bookings sit on the edges of the default window, 00:00 and 23:59, with the
    // lowest and highest professional and different states. Both count, and tomorrow's does not,
    // which gives 2.
    marcacao(QDate::currentDate(), QTime(0, 0));
    marcacao(QDate::currentDate(), QTime(23, 59), {{"A_MEDICOS", OutroMedico}, {"FEITO", "3"}});
    marcacao(QDate::currentDate().addDays(1), QTime(8, 0));
    EXPECT_EQ(imprime(f), 2);
}

// The hours apply to each day separately and both ends are included. From 07:00 to 12:00 on 7 to 9
// December, the bookings at 07:00, 12:00 and 09:00 remain. One continuous span from the first day
// to the last would also take 12:01 on the 8th and give 4.
TEST_F(FiltroMapa, theTimeWindowHoldsOnEveryDayOfThePeriod)
{
    const QDate d1(2026, 12, 7);
    marcacao(d1, QTime(6, 59));
    marcacao(d1, QTime(7, 0));
    marcacao(d1.addDays(1), QTime(12, 0));
    marcacao(d1.addDays(1), QTime(12, 1));
    marcacao(d1.addDays(2), QTime(9, 0));
    marcacao(d1.addDays(2), QTime(18, 0));
    marcacao(d1.addDays(3), QTime(9, 0));
    TFiltroMarcacaoCir f;
    f.w_Data1->setDate(d1);
    f.w_Data2->setDate(d1.addDays(2));
    f.w_Hora1->setText("07:00");
    f.w_Hora2->setText("12:00");
    EXPECT_EQ(imprime(f), 3);
    EXPECT_EQ(f.RelMarcacaoCir->w_DataInicial->caption, "07/12/2026");
    EXPECT_EQ(f.RelMarcacaoCir->w_DataFinal->caption, "09/12/2026");
}

TEST_F(FiltroMapa, theStateAndTheProfessionalRange)
{
    const QDate d = QDate::currentDate();
    // Null, empty and 0 count as the same state, which is why status 1 finds three rows.
    marcacao(d, QTime(8, 0), {{"FEITO", QVariant()}});
    marcacao(d, QTime(8, 0), {{"FEITO", ""}});
    marcacao(d, QTime(8, 0), {{"FEITO", "0"}});
    marcacao(d, QTime(8, 0), {{"FEITO", "1"}});
    marcacao(d, QTime(8, 0), {{"FEITO", "6"}, {"A_MEDICOS", 5}});
    marcacao(d, QTime(8, 0), {{"FEITO", "1"}, {"A_MEDICOS", 5}});
    marcacao(d, QTime(8, 0), {{"FEITO", "1"}, {"A_MEDICOS", 6}});
    TFiltroMarcacaoCir f;
    const struct {
        int status;
        QString de, ate;
        // From 1 upwards the button number is the stored FEITO plus one: 2 selects the three rows
        // with 1, and 7 the single row with 6. Button 0 sets no state, so it finds 7 rows over the
        // wide range and 2 for professional 5 alone.
        int linhas;
    } casos[] = {{1, "1", "99", 3}, {2, "1", "99", 3}, {7, "1", "99", 1}, {0, "5", "5", 2}, {2, "5", "5", 1}, {0, "1", "99", 7}};
    // One form serves the whole table, so each pass sets the state and both ends of the range,
    // leaving nothing from the pass before.
    for (const auto& c : casos) {
        f.w_Status->button(c.status)->setChecked(true);
        f.edMedico1->setText(c.de);
        f.edMedico2->setText(c.ate);
        EXPECT_EQ(imprime(f), c.linhas) << c.status << " " << c.de.toStdString();
    }
}

TEST_F(FiltroMapa, anotherCaptionPrintsNothing)
{
    TFiltroMarcacaoCir f;
    f.setWindowTitle("Outro");
    f.somentePreparar = true;
    // Called directly instead of through the helper, since no report is created under this caption
    // and the helper would dereference a null one.
    f.Imprime(false);
    EXPECT_FALSE(f.RelMarcacaoCir);
}

}  // namespace
}  // namespace cirurgiatest
