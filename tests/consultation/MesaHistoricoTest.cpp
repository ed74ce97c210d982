// The history text of the page "Ultimos Atend." against the text a physician expects.
#include <QCheckBox>
#include <QPlainTextEdit>

#include "MesaFixture.h"
#include "consultation/xHistoricoLinhas.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Builds the history text of one patient and compares it, line by line, with what a physician
// should read. SetUp stores four attendances (antiga, emergencia, internacao, atual), three
// surgical bulletins and two dated notes, then positions the desk on atual. The tests create the
// desk with criaMesa, run MontaHistoricoAtendimentos and read w_ObsTotal. They also change
// specialties, filter boxes or appointments between runs, so rows have to be committed before the
// text is built again. The last test calls the line helpers directly, without database or desk.
class MesaHistorico : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The descriptions are just the numbers, so the words "Eletivo" and "Emergência" expected
        // in the text cannot come from this table.
        for (int t : {1, 2, 3})
            support::insertRow(db(), "TIPO", {{"TIPO", t}, {"DESCRICAO", QString::number(t)}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "CIRURGIA GERAL"}});
        // The two professionals start in different specialties, which hides the colleague's note
        // in the first run. TODASEVOLUCOES = 'S' on the colleague ties his notes to his specialty.
        db::exec(db(), "UPDATE MEDICOS SET ESPECIAL = '0001' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        db::exec(db(), "UPDATE MEDICOS SET ESPECIAL = '0002', TODASEVOLUCOES = 'S' WHERE A_MEDICOS = :M",
                 {{"M", kOutroMedico}});
        const QDate hoje = QDate::currentDate();
        // ATENDIMENTO holds just an unfilled template, and esperado has no "Queixas" line for this
        // attendance. The line break inside EXAME becomes a space: "PA 12x8 FC 80".
        antiga = atendimento({{"A_DATAFAT", dia(hoje.addDays(-10))}, {"A_CID", "J11"},
                              {"ATENDIMENTO", "HMA:\r\n\r\nAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS"},
                              {"EXAME", "PA 12x8\r\nFC 80"}, {"DIAGNOSTICO", "Gripe"}, {"TRATAMENTO", "Repouso"}});
        // The first request carries DICOM 77 and the second none; the header of antiga shows 77.
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", antiga}, {"PROCEDIMENTO", "HEMOGRAMA COMPLETO"}, {"DICOM", 77}});
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", antiga}, {"PROCEDIMENTO", "GLICEMIA"}});
        emergencia = atendimento({{"A_DATAFAT", dia(hoje.addDays(-5))}, {"CODIGOPLA", 2}, {"A_CID", "R51"},
                                  {"MEDRESP", kOutroMedico}, {"ATENDIMENTO", "Febre alta"}});
        // An attendance with CODIGOPLA 3 gets no header of its own in the text, yet its bulletins
        // are still listed.
        internacao = atendimento({{"A_DATAFAT", dia(hoje.addDays(-3))}, {"CODIGOPLA", 3}, {"ATENDIMENTO", "Internado"}});
        atual = atendimento();
        boletim(hoje.addDays(1));   // after the newest attendance listed: left out
        boletim(hoje.addDays(-3));
        boletim(hoje.addDays(-4));
        support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kMedico},
                                             {"DATA", dia(hoje.addDays(-10))}, {"ANAMENESE", "Alergia a dipirona"}});
        support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kOutroMedico},
                                             {"DATA", dia(hoje.addDays(-5))}, {"EVOLUCAO", "Melhora clínica"}});
        // Committed before the desk is positioned, because a dataset reading in another
        // transaction cannot see uncommitted rows.
        db().defaultTransaction().commitRetaining();
        posiciona(atual);
    }
    // Adds a bulletin to internacao, so that attendance must have been created first. The
    // bulletins differ in nothing but their date.
    void boletim(const QDate& data)
    {
        support::insertRow(db(), "NOTASALA1",
                           {{"DATA", QDateTime(data, QTime(14, 30))}, {"CODIGOINT", internacao}, {"TRATAMENTO", 1},
                            {"CIRURGIAO", kOutroMedico}, {"TIPOCOBRANCA", "H"}, {"RESUMOMEDICO", "Sem intercorrências"}});
    }
    static QString d(int dias) { return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy"); }
    // Builds the whole text in its expected order: attendances from newest to oldest, with
    // bulletins between them by date, then the notes. With colega true the colleague's note
    // follows at the end.
    QStringList esperado(bool colega) const
    {
        const QString tracos(65, '-');
        const QString igual(48, '=');
        // atual has no CID, which leaves two spaces before "Atendimento", and its empty fields
        // produce no lines at all.
        QStringList l{
            "Data:" + d(0) + " CID:  Atendimento nº " + QString::number(atual) + " Tipo: Eletivo",
            tracos,
            "Profissional......: DR CARLOS",
            "",
        };
        // The bulletins of 3 and 4 days ago fall between atual (today) and emergencia (5 days
        // ago), so they stand between those two blocks.
        for (int dias : {-3, -4})
            l << "BOLETIM CIRURGICO  Data: " + d(dias) + " CPS: " + QString::number(internacao) << igual
              << "Cirurgica/Procedimento: CIRURGIA GERAL" << "Cirurgião.............: DRA BEATRIZ"
              << "Relatório Médico......:Sem intercorrências" << igual << "";
        // Exam names are rewritten with one capital. The label stands on the first exam; the next
        // one starts after 19 spaces instead.
        l << "Data:" + d(-5) + " CID: R51 Atendimento nº " + QString::number(emergencia) + " Tipo: Emergência"
          << tracos << "Profissional......: DRA BEATRIZ" << "Queixas...........: Febre alta" << ""
          << "Data:" + d(-10) + " CID: J11 Atendimento nº " + QString::number(antiga) + " DICOM: 77 Tipo: Eletivo"
          << tracos << "Profissional......: DR CARLOS" << "Exame Físico......: PA 12x8 FC 80"
          << "Exame Compl.......: Hemograma completo" << QString(19, ' ') + "Glicemia"
          << "Diagnóstico.......: Gripe" << "Tratamento........: Repouso" << ""
          << "Profissional:DR CARLOS" << "Anamnese em: " + d(-10) << "Alergia a dipirona";
        if (colega)
            l << "Profissional:DRA BEATRIZ" << "Evoluido em: " + d(-5) << "Melhora clínica";
        return l;
    }
    int antiga = 0, emergencia = 0, internacao = 0, atual = 0;
};

TEST_F(MesaHistorico, theTextOfThePatientsPast)
{
    TCad_CPSMed& m = criaMesa();
    m.MontaHistoricoAtendimentos();
    EXPECT_EQ(m.w_ObsTotal()->toPlainText().split('\n'), esperado(false));
    // Building the text must leave the Atualizar flag off.
    EXPECT_FALSE(m.Atualizar());

    // A colleague who keeps his notes to his specialty shows them to the same specialty.
    db::exec(db(), "UPDATE MEDICOS SET ESPECIAL = '0002' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // The open dataset still holds the professional's old specialty; closing it lets the next run
    // read '0002'.
    Dados->PesquisaMed->close();
    m.MontaHistoricoAtendimentos();
    EXPECT_EQ(m.w_ObsTotal()->toPlainText().split('\n'), esperado(true));
}

// Building the history reads other attendances' requests and notes. This test checks that the
// desk's own datasets come out unmoved.
TEST_F(MesaHistorico, theDesksRequestsAndRecordStayOnTheCurrentAttendance)
{
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", atual}, {"PROCEDIMENTO", "RAIO X"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    Dados->CPS6->close();
    // Reopened to load the single request just added to atual. Had the history used this dataset
    // for antiga, it would hold that attendance's two requests instead.
    Dados->CPS6->open();
    if (!m.PesquisaMed()->active())
        m.PesquisaMed()->open();
    // Puts the cursor on kMedico before the notes are opened; the MEDICO parameter is compared
    // with the same code after the history has run.
    ASSERT_TRUE(m.PesquisaMed()->locate("A_MEDICOS", kMedico));
    m.abreCPSAMEVDoProfissional();
    m.MontaHistoricoAtendimentos();
    ASSERT_EQ(Dados->CPS6->recordCount(), 1);
    EXPECT_EQ(Dados->CPS6->field("PROCEDIMENTO").asString(), "RAIO X");
    EXPECT_EQ(m.CPSAMEV()->param("MEDICO").value().toInt(), kMedico);
    // The text ends with the oldest attendance, but the dataset has to be back on the current one.
    EXPECT_EQ(m.AtendAnterior()->field("CODIGOCPS").asInteger(), atual);
}

TEST_F(MesaHistorico, filtersOfTheAttendancesListed)
{
    // Reduces the text to its attendance numbers, in order. Bulletin lines start with "BOLETIM"
    // and are skipped; "Data:... Atendimento nº 12 Tipo: Eletivo" yields "12", the first word
    // after the marker.
    auto cabecalhos = [](const QString& texto) {
        QStringList l;
        for (const QString& linha : texto.split('\n'))
            if (linha.startsWith("Data:"))
                l << linha.section(" Atendimento nº ", 1).section(' ', 0, 0);
        return l;
    };
    const QStringList todos{QString::number(atual), QString::number(emergencia), QString::number(antiga)};
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.CheckBox2(), true);   // the current attendance's professional's only
    m.MontaHistoricoAtendimentos();
    // emergencia belongs to kOutroMedico, so it drops out while the order of the other two stays.
    EXPECT_EQ(cabecalhos(m.w_ObsTotal()->toPlainText()), (QStringList{todos[0], todos[2]}));

    // The first filter is cleared so that the specialty filter is tested alone.
    ui::testing::marcaCaixa(*m.CheckBox2(), false);
    ui::testing::marcaCaixa(*m.cbSoEspecialidade(), true);
    // No specialty of the logged professional: every attendance but the inpatient ones.
    m.MontaHistoricoAtendimentos();
    EXPECT_EQ(cabecalhos(m.w_ObsTotal()->toPlainText()), todos);

    // The filter takes the professional's specialties from DEFPROF1: MEDICOS.ESPECIAL was already
    // filled in SetUp and did not narrow the list above.
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kMedico}, {"ESPECIALIDADE", "07"}});
    db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = '07' WHERE CODIGOCPS = :C", {{"C", emergencia}});
    db().defaultTransaction().commitRetaining();
    m.MontaHistoricoAtendimentos();
    // emergencia is listed although another professional attended it, since this filter compares
    // specialties and not people.
    EXPECT_EQ(cabecalhos(m.w_ObsTotal()->toPlainText()), QStringList{todos[1]});
}

TEST_F(MesaHistorico, withoutARequestsNumberTheAppointmentsIsShown)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 41}, {"A_MEDICOS", kMedico}, {"DICOM", 55},
                                          {"DATA", dia(QDate::currentDate())}});
    // Both attendances point to appointment 41 with DICOM 55, but antiga also has a request
    // numbered 77. That gives one case for the fallback and one for the precedence.
    db::exec(db(), "UPDATE CPS1 SET MARCACAO = 41 WHERE CODIGOCPS IN (:A, :B)", {{"A", atual}, {"B", antiga}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    m.MontaHistoricoAtendimentos();
    const QStringList l = m.w_ObsTotal()->toPlainText().split('\n');
    EXPECT_TRUE(l.contains("Data:" + d(0) + " CID:  Atendimento nº " + QString::number(atual) + " DICOM: 55 Tipo: Eletivo"));
    // The first request's number comes first.
    EXPECT_TRUE(l.contains("Data:" + d(-10) + " CID: J11 Atendimento nº " + QString::number(antiga) +
                           " DICOM: 77 Tipo: Eletivo"));
}

TEST(HistoricoLinhas, examLinesAndNames)
{
    // The trailing space is dropped and the remaining letters go to lower case.
    EXPECT_EQ(historico::NomeExame("HEMOGRAMA COMPLETO "), "Hemograma completo");
    // A name that starts in lower case keeps its small first letter; the function lowers letters
    // but does not capitalise.
    EXPECT_EQ(historico::NomeExame("raio X"), "raio x");
    // Names are cut at 100 characters: 120 letters come back as one capital and 99 small ones.
    EXPECT_EQ(historico::NomeExame(QString(120, 'A')), "A" + QString(99, 'a'));
    // An empty list gives no line, not even one with the label.
    EXPECT_TRUE(historico::LinhasExames({}, "Exame Compl.......: ").isEmpty());
    // An empty DICOM text removes its label too, so no dangling " DICOM: " is left at the end of
    // the line.
    EXPECT_EQ(historico::LinhaCabecalho(QDate(2024, 3, 5), "A00", 12, ""), "Data:05/03/2024 CID: A00 Atendimento nº 12");
    EXPECT_EQ(historico::LinhaCabecalho(QDate(2024, 3, 5), "A00", 12, "9"),
              "Data:05/03/2024 CID: A00 Atendimento nº 12 DICOM: 9");
}

}  // namespace
