// The history frame in a test host: the text a professional reads for a patient's rows.
#include <QCheckBox>
#include <QPlainTextEdit>

#include "MesaFixture.h"
#include "consultation/xHistoricoLinhas.h"
#include "consultation/xListaProntuario.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Loads the frame over the shared data module and compares its text line by line. `historia`
// covers a whole patient and `registro` a single attendance, and both return the lines of the same
// memo.
class ListaProntuario : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Surgical notes written by `boletim` point at this procedure, and its name appears in
        // their text.
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "APENDICECTOMIA"}});
        quadro = std::make_unique<TfrProntuario>(*Dados);
    }
    void TearDown() override
    {
        // The frame was built over `Dados`, so it goes before the base fixture takes its own
        // things down.
        quadro.reset();
        MesaTest::TearDown();
    }
    // Creates an attendance `dias` days from today, negative for the past, at 08:00 unless told
    // otherwise. The caller's columns are inserted last and replace a default of the same name,
    // because inserting an existing key into the map overwrites its value.
    int em(int dias, const QVariantMap& colunas = {}, const QTime& hora = QTime(8, 0))
    {
        // The time column holds a full timestamp, with 1899-12-30 as the date part, the zero day
        // of Delphi-style dates.
        QVariantMap c{{"A_DATAFAT", dia(QDate::currentDate().addDays(dias))},
                      {"A_HORA", QDateTime(QDate(1899, 12, 30), hora)}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        return atendimento(c);
    }
    // The note is tied to an attendance by CODIGOINT but has a date of its own, which lets a test
    // place it far from that attendance.
    void boletim(int codigoint, int dias, const QString& resumo = "Sem intercorrências")
    {
        support::insertRow(db(), "NOTASALA1",
                           {{"DATA", QDateTime(QDate::currentDate().addDays(dias), QTime(14, 30))}, {"CODIGOINT", codigoint},
                            {"TRATAMENTO", 1}, {"CIRURGIAO", kOutroMedico}, {"TIPOCOBRANCA", "H"},
                            {"RESUMOMEDICO", resumo}});
    }
    QStringList historia(int paciente = kPaciente)
    {
        // Commits what the test has inserted before the frame reads, and keeps the transaction's
        // context open for the next step.
        db().defaultTransaction().commitRetaining();
        quadro->LoadProntuario(QString::number(paciente));
        // Splitting an empty text gives a list with one empty string, not an empty list; the tests
        // on missing records count on that.
        return quadro->w_ObsTotal->toPlainText().split('\n');
    }
    QStringList registro(int codigocps)
    {
        db().defaultTransaction().commitRetaining();
        quadro->LoadCPS(QString::number(codigocps));
        return quadro->w_ObsTotal->toPlainText().split('\n');
    }
    static QString d(int dias) { return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy"); }
    // Keeps only the lines that open an attendance or a surgical note, in their order. The
    // ordering tests can then ignore the bodies.
    static QStringList cabecalhos(const QStringList& linhas)
    {
        QStringList l;
        for (const QString& linha : linhas)
            if (linha.startsWith("Data:") || linha.startsWith("BOLETIM"))
                l << linha;
        return l;
    }
    std::unique_ptr<TfrProntuario> quadro;
};

TEST_F(ListaProntuario, theWholeHistoryOfAPatient)
{
    // The complaint has a line break and a trailing space: it must come out as two lines, the
    // second without the space.
    const int cps = em(-2, {{"A_CID", "J11"}, {"ATENDIMENTO", "Tosse seca\r\nhá 3 dias "}, {"EXAME", "MV+"},
                            {"DIAGNOSTICO", "IVAS"}, {"TRATAMENTO", "Repouso"}});
    // Two exams on one attendance: the header takes the number 31 from the first, and both names
    // are listed in sentence case.
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"PROCEDIMENTO", "RX DE TORAX PA"}, {"DICOM", 31}});
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"PROCEDIMENTO", "HEMOGRAMA"}});
    // Just two of the eye columns are filled, one per eye, so the expected text also fixes how
    // empty values are padded.
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", cps}, {"ACUIDADEOD", "20"}, {"REFRACAOOE", "-1,00"}});
    db::exec(db(), "UPDATE PACIENTE SET ANAMNESE = 'Hipertenso' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    // The evolution is inserted before the anamnesis, yet the anamnesis is expected first in the
    // text.
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kOutroMedico}, {"DATA", dia(QDate::currentDate())},
                                         {"EVOLUCAO", "Melhorou"}});
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kMedico}, {"DATA", dia(QDate::currentDate())},
                                         {"ANAMENESE", "Fumante"}});
    const QString b(20, ' ');
    // Values are padded to fixed widths: acuity to 20, so "20" is followed by 18 blanks, and
    // refraction to 10, so "-1,00" is followed by 5. The second exam is indented by 19, the length
    // of the label "Exame Compl.......:", which lines it up under the first.
    const QStringList esperado{
        "Data:" + d(-2) + " CID: J11 Atendimento nº " + QString::number(cps) + " DICOM: 31",
        QString(65, '-'),
        "Médico............:DR CARLOS",
        "Queixas...........:Tosse seca",
        "há 3 dias",
        "Exame Físico......:MV+",
        "Exame Compl.......:Rx de torax pa",
        QString(19, ' ') + "Hemograma",
        "Diagnóstico.......:IVAS",
        "Tratamento........:Repouso",
        " ",
        "Exame Oftalmologico:",
        "Acuidade visual s/c - (OD) : 20/20" + QString(18, ' ') + "  (OE): 20/" + b,
        "Acuidade visual c/c - (OD) : 20/" + b + "  (OE): 20/" + b,
        "Tonometria         -  (OD) :" + b + "  (OE): " + b,
        "Refração:",
        "OD: Esfera: " + QString(10, ' ') + " Clilindo: " + QString(10, ' ') + " Eixo: " + QString(10, ' '),
        "OE: Esfera: -1,00     " + QString(" Clilindo: ") + QString(10, ' ') + " Eixo: " + QString(10, ' '),
        "Add.......: " + QString(10, ' '),
        " ",
        "Hipertenso",
        "Anamnese em: " + d(0),
        "Fumante",
        "Evoluido em: " + d(0),
        "Melhorou",
    };
    EXPECT_EQ(historia(), esperado);
    // A child widget is not visible while its parent is hidden, so visibility is demanded of the
    // memo only if the frame itself is shown.
    EXPECT_TRUE(quadro->w_ObsTotal->isVisible() || !quadro->isVisible());
    EXPECT_TRUE(quadro->w_ObsTotal->isReadOnly());
}

// One case of where the DICOM number in the header comes from. A null and an invalid QVariant mean
// different things here: null writes an exam row with an empty number, invalid writes no exam row
// at all.
struct CasoDicom {
    const char* nome;
    QVariant dicomExame;    // null: the exam has no number; invalid: no exam
    QVariant dicomMarcacao; // null: the appointment has none
    // What the header must end with; empty when neither source has a number, so the DICOM label
    // disappears too.
    QString sufixo;
};

class ListaProntuarioDicom : public ListaProntuario, public ::testing::WithParamInterface<CasoDicom> {};

TEST_P(ListaProntuarioDicom, theHeaderTakesTheFirstExamsNumberElseTheAppointments)
{
    const CasoDicom& c = GetParam();
    // The appointment is always inserted, even when its number is null, so the last case tests an
    // empty column and not a missing appointment.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 41}, {"A_MEDICOS", kMedico}, {"DICOM", c.dicomMarcacao},
                                          {"DATA", dia(QDate::currentDate())}});
    const int cps = em(0, {{"MARCACAO", 41}});
    if (c.dicomExame.isValid())
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"PROCEDIMENTO", "ECG"}, {"DICOM", c.dicomExame}});
    // Without a CID the label stays and leaves two blanks before "Atendimento".
    const QString esperado = "Data:" + d(0) + " CID:  Atendimento nº " + QString::number(cps) + c.sufixo;
    EXPECT_EQ(historia().value(0), esperado);
    // The whole history and the single record must build the same header.
    EXPECT_EQ(registro(cps).value(0), esperado);
}

// With 12 on the exam and 55 on the appointment, 12 wins. An exam without a number and no exam at
// all both fall back to 55, and with both numbers null nothing is added.
INSTANTIATE_TEST_SUITE_P(Casos, ListaProntuarioDicom,
                         ::testing::Values(CasoDicom{"exame", 12, 55, " DICOM: 12"},
                                           CasoDicom{"marcacao", QVariant(QMetaType(QMetaType::Int)), 55, " DICOM: 55"},
                                           CasoDicom{"semExame", QVariant(), 55, " DICOM: 55"},
                                           CasoDicom{"nenhum", QVariant(QMetaType(QMetaType::Int)),
                                                     QVariant(QMetaType(QMetaType::Int)), ""}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ListaProntuario, aLongAnamnesisLineShowsTwoLinesOf78)
{
    // 78 + 78 + 44 = 200 characters in one line. The first 156 fill two lines and the 44 letters c
    // are dropped; the next source line still follows.
    const QString linha = QString(78, 'a') + QString(78, 'b') + QString(44, 'c');
    db::exec(db(), "UPDATE PACIENTE SET ANAMNESE = :A WHERE CODIGOPAC = :P",
             {{"A", linha + "\r\ncurta"}, {"P", kPaciente}});
    EXPECT_EQ(historia(), (QStringList{QString(78, 'a'), QString(78, 'b'), "curta"}));
    // The edge of the wrap: 78 characters stay on one line, while 79 give a full line and a second
    // one with the single character left over.
    EXPECT_EQ(historico::LinhasAnamnese(QString(78, 'x')), QStringList{QString(78, 'x')});
    EXPECT_EQ(historico::LinhasAnamnese(QString(79, 'x')), (QStringList{QString(78, 'x'), "x"}));
}

TEST_F(ListaProntuario, attendancesOfOneDayKeepTheNewerFirst)
{
    const int manha = em(-1, {}, QTime(8, 0));
    const int tarde = em(-1, {}, QTime(16, 0));
    const int ontem = em(-3);
    // Days run from newest to oldest, and so do the hours within a day: 16:00, then 08:00, then
    // the attendance of three days ago.
    const QStringList c = cabecalhos(historia());
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[0].contains("nº " + QString::number(tarde)));
    EXPECT_TRUE(c[1].contains("nº " + QString::number(manha)));
    EXPECT_TRUE(c[2].contains("nº " + QString::number(ontem)));
}

TEST_F(ListaProntuario, aBlankComplaintHasNoLineInTheHistoryAndAnEmptyOneInTheRecord)
{
    // Three blanks count as no complaint in the history, where the label is left out. The single
    // record keeps the label with nothing after it.
    const int cps = em(0, {{"ATENDIMENTO", "   "}, {"RESULTADO", "Normal"}});
    EXPECT_FALSE(historia().join('\n').contains("Queixas"));
    const QStringList r = registro(cps);
    const auto queixa = std::find_if(r.begin(), r.end(), [](const QString& l) { return l.startsWith("Queixas"); });
    ASSERT_NE(queixa, r.end());
    EXPECT_EQ(queixa->trimmed(), "Queixas...........:");
    // The result text goes under the exam label on a line of its own, indented by 19. As no exam
    // is requested here, the label line itself stays bare.
    EXPECT_TRUE(r.contains("Exame Compl.......:"));
    EXPECT_TRUE(r.contains(QString(19, ' ') + "Normal"));
    // No attendance: no patient, no anamnesis.
    db::exec(db(), "UPDATE PACIENTE SET ANAMNESE = 'Diabetico' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    EXPECT_EQ(registro(cps).last(), "Diabetico");
    // An attendance number that does not exist clears the text completely, including the anamnesis
    // shown by the load just before.
    EXPECT_EQ(registro(987654).join('\n'), QString());
}

// One evolution text with the value of the EVOWEB parameter and the lines the frame must show for
// it.
struct CasoWeb {
    const char* evoweb;
    QString evolucao;
    QStringList linhas;
};

class ListaProntuarioWeb : public ListaProntuario, public ::testing::WithParamInterface<CasoWeb> {};

TEST_P(ListaProntuarioWeb, theWebEditorsTextIsCleanedOnlyWhenAsked)
{
    parametro("EVOWEB", GetParam().evoweb);
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kMedico}, {"DATA", dia(QDate::currentDate())},
                                         {"EVOLUCAO", GetParam().evolucao}});
    // The patient has no anamnesis and no attendance, so just two lines come before the evolution
    // and are dropped by position.
    QStringList l = historia();
    l.removeFirst();   // the (empty) anamnesis
    l.removeFirst();   // "Evoluido em: "
    EXPECT_EQ(l, GetParam().linhas);
}

// With "S" the paragraph tags go in either letter case and the closing one becomes a line break,
// which is why "texto" is followed by an empty line. `&eacute;` is decoded but `&EACUTE;` is not,
// since the entity's case matters. With "N" the text passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casos, ListaProntuarioWeb,
    ::testing::Values(CasoWeb{"S", "<P>texto</P>", {"texto", ""}},
                      CasoWeb{"S", "<p>caf&eacute; &EACUTE;</p>fim", {"café &EACUTE;", "fim"}},
                      CasoWeb{"N", "<p>caf&eacute;</p>", {"<p>caf&eacute;</p>"}}));

TEST_F(ListaProntuario, surgicalNotesFollowTheNewestAttendanceDatedOnOrAfterThem)
{
    // All four notes belong to the older attendance, so a note found under the newer one was
    // placed by its date and not by its link.
    const int recente = em(-1);
    const int antiga = em(-10);
    boletim(antiga, 2, "Depois de tudo");   // newer than every attendance: opens the text
    boletim(antiga, -1, "Do dia");
    boletim(antiga, -5, "Entre as duas");
    boletim(antiga, -12, "Antes da antiga");
    db().defaultTransaction().commitRetaining();
    const QStringList c = cabecalhos(historia());
    const QString nota = "BOLETIM CIRURGICO  Data: %1 CPS: " + QString::number(antiga);
    // The notes of days -1, -5 and -12 all go under the attendance of day -1, because it is the
    // newest one dated on or after each of them. Day -12 lands there too, although the attendance
    // of day -10 is closer. The note of day 2 has no attendance that late and comes first.
    EXPECT_EQ(c, (QStringList{nota.arg(d(2)),
                              "Data:" + d(-1) + " CID:  Atendimento nº " + QString::number(recente),
                              nota.arg(d(-1)), nota.arg(d(-5)), nota.arg(d(-12)),
                              "Data:" + d(-10) + " CID:  Atendimento nº " + QString::number(antiga)}));
    const QStringList l = historia();
    const int i = l.indexOf(nota.arg(d(-5)));
    ASSERT_GE(i, 0);
    // The six lines after a note's header: a rule of 48 signs, procedure, surgeon, report, the
    // closing rule and an empty line.
    EXPECT_EQ(l.mid(i + 1, 6), (QStringList{QString(48, '='), "Cirurgica/Procedimento: APENDICECTOMIA",
                                            "Cirurgião.............: DRA BEATRIZ",
                                            "Relatório Médico......:Entre as duas", QString(48, '='), ""}));

    // A note older than every attendance follows the oldest one.
    db::exec(db(), "DELETE FROM CPS1 WHERE CODIGOCPS = :C", {{"C", recente}});
    // With the attendance of day -1 gone, the notes of days -1 and -5 have none dated on or after
    // them and join day 2 at the top. Only day -12 still has one, the attendance of day -10.
    EXPECT_EQ(cabecalhos(historia()),
              (QStringList{nota.arg(d(2)), nota.arg(d(-1)), nota.arg(d(-5)),
                           "Data:" + d(-10) + " CID:  Atendimento nº " + QString::number(antiga), nota.arg(d(-12))}));
}

TEST_F(ListaProntuario, theAnaesthesiaReportIsWrittenWhenThereIsOne)
{
    const int cps = em(-1);
    boletim(cps, -1);
    // `boletim` leaves this column empty, so the line appears here only because of this update.
    db::exec(db(), "UPDATE NOTASALA1 SET RESUMOANEST = 'Raqui' WHERE CODIGOINT = :C", {{"C", cps}});
    const QStringList l = historia();
    const int i = l.indexOf("Relatório Anestésico..:Raqui");
    ASSERT_GE(i, 0);
    // The anaesthesia report is the last line of the block, straight before the closing rule.
    EXPECT_EQ(l.value(i + 1), QString(48, '='));
}

TEST_F(ListaProntuario, theSpecialtyFilterStaysOnThePatient)
{
    constexpr int kOutroPaciente = 200;
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kOutroPaciente}, {"A_NOME", "MARIA"}});
    // Two specialties for one patient, and the first of them again for another patient: a filter
    // on specialty alone would let the other patient's attendance in.
    const int meu = em(-1, {{"ESPECIALIDADE", "07"}});
    const int outro = em(-2, {{"ESPECIALIDADE", "09"}});
    const int alheio = atendimento({{"CODIGOPAC", kOutroPaciente}, {"ESPECIALIDADE", "07"}});
    // The box is ticked before the first load and stays ticked for all the loads below.
    ui::testing::marcaCaixa(*quadro->cbSoEspecialidade, true);
    // The other patient's history first: nothing of it may show afterwards.
    EXPECT_EQ(cabecalhos(historia(kOutroPaciente)).size(), 1);
    // The box is ticked, but the professional has no specialty registered yet, so both of the
    // patient's attendances are listed.
    QStringList c = cabecalhos(historia());
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[0].contains("nº " + QString::number(meu)));
    EXPECT_TRUE(c[1].contains("nº " + QString::number(outro)));
    EXPECT_FALSE(c.join(' ').contains("nº " + QString::number(alheio)));

    // Once the professional has specialty 07, the same ticked box hides the attendance of
    // specialty 09, in the history and in the single record.
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kMedico}, {"ESPECIALIDADE", "07"}});
    c = cabecalhos(historia());
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("nº " + QString::number(meu)));
    EXPECT_TRUE(cabecalhos(registro(outro)).isEmpty());
    EXPECT_EQ(cabecalhos(registro(meu)).size(), 1);
}

TEST_F(ListaProntuario, aPatientWithoutRecordsShowsOnlyTheAnamnesis)
{
    // Whether the list is open depends on what ran before, so its state is noted and compared
    // instead of being assumed.
    const bool pedidosAbertos = Dados->CPS6->active();
    EXPECT_EQ(historia(), QStringList{""});
    // The shared request list is not touched.
    EXPECT_EQ(Dados->CPS6->active(), pedidosAbertos);
}

}  // namespace
