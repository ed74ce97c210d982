// "Ultimos Atend.": a click on an earlier attendance shows its record, then the list is
// the check boxes' again, standing on the clicked row.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using mesatest::MesaTest;

// Gives one patient four attendances of different dates and kinds, then drives the desk's list of
// earlier attendances and reads the text shown in w_ObsTotal. clica() commits, rebuilds the list,
// moves to a row and sends the click, while lista() reads the list left behind without losing its
// row. The expected dates are counted from today, so the tests do not age.
class MesaUltimosAtend : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        for (int t : {1, 2, 3})
            support::insertRow(db(), "TIPO", {{"TIPO", t}, {"DESCRICAO", QStringLiteral("Tipo %1").arg(t)}});
        const QDate hoje = QDate::currentDate();
        // The texts carry line breaks on purpose: those of the complaint and the examination
        // become spaces in the record, those of the antecedents stay.
        propria = atendimento({{"A_DATAFAT", dia(hoje.addDays(-10))}, {"A_CID", "J11"},
                               {"ATENDIMENTO", "Dor de\r\ncabeça"}, {"EXAME", "PA 12x8\r\nFC 80"},
                               {"ANTECEDENTE", "HAS\r\nDM"}, {"RESULTADO", "RX normal"}, {"DIAGNOSTICO", "Cefaleia"},
                               {"TRATAMENTO", "Analgesia"}});
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", propria}, {"PROCEDIMENTO", "TOMOGRAFIA DE CRANIO"}});
        // Another professional's emergency attendance, whose text is the blank form with no box
        // ticked or answer written.
        alheia = atendimento({{"A_DATAFAT", dia(hoje.addDays(-5))}, {"CODIGOPLA", 2}, {"MEDRESP", kOutroMedico},
                              {"ATENDIMENTO", "HMA:\r\rAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS"}});
        // An inpatient stay, which the page's own list leaves out; one test changes the query to
        // reach it.
        internacao = atendimento({{"A_DATAFAT", dia(hoje.addDays(-3))}, {"CODIGOPLA", 3}, {"MEDRESP", kOutroMedico}});
        atual = atendimento();
        // Kept on the patient and not on an attendance, yet it shows in the record of the clicked
        // one.
        db::exec(db(), "UPDATE PACIENTE SET ANAMNESE = 'Alergia a AAS' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
        support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kOutroMedico},
                                             {"DATA", dia(hoje.addDays(-5))}, {"EVOLUCAO", "Estável"}});
        db().defaultTransaction().commitRetaining();
        posiciona(atual);
    }
    // The desk on the page's list, with a click on `codigocps`.
    QStringList clica(TCad_CPSMed& m, int codigocps)
    {
        // The commit comes before the list is built so that rows a test has just added or changed
        // are there to be read.
        db().defaultTransaction().commitRetaining();
        m.MontaHistoricoAtendimentos();
        EXPECT_TRUE(m.AtendAnterior()->locate("CODIGOCPS", codigocps));
        m.DBGrid13CellClick();
        return m.w_ObsTotal()->toPlainText().split('\n');
    }
    QList<int> lista(TCad_CPSMed& m)
    {
        QList<int> l;
        // The walk below moves the cursor, so the row is noted first and found again at the end;
        // the tests check the position after calling this.
        const int atual = m.AtendAnterior()->field("CODIGOCPS").asInteger();
        for (m.AtendAnterior()->first(); !m.AtendAnterior()->eof(); m.AtendAnterior()->next())
            l << m.AtendAnterior()->field("CODIGOCPS").asInteger();
        m.AtendAnterior()->locate("CODIGOCPS", atual);
        return l;
    }
    // A day counted from today as the record prints it: d(-10) is ten days ago.
    static QString d(int dias) { return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy"); }
    int propria = 0, alheia = 0, internacao = 0, atual = 0;
};

TEST_F(MesaUltimosAtend, theRecordOfTheUsersOwnAttendance)
{
    TCad_CPSMed& m = criaMesa();
    // The stored "Dor de\r\ncabeça" becomes one line, "HAS\r\nDM" stays as two, and the procedure
    // in capitals comes out as "Tomografia de cranio".
    const QStringList esperado{
        "Data:" + d(-10) + " CID: J11 Atendimento nº " + QString::number(propria) + " Tipo: Eletivo",
        QString(65, '-'),
        "Queixas...........: Dor de cabeça",
        "Exame Físico......:PA 12x8 FC 80",
        "Antecedente.......:HAS",
        "DM",
        "Exame Compl.......:Tomografia de cranio",
        "Resultado Diagnost.RX normal",
        "Diagnóstico.......:Cefaleia",
        "Tratamento........:Analgesia",
        "Alergia a AAS",
        "Evoluido em: " + d(-5),
        "Estável",
    };
    EXPECT_EQ(clica(m, propria), esperado);
}

TEST_F(MesaUltimosAtend, anotherProfessionalsAttendanceNamesHimAndTheUntouchedTemplateSaysNothing)
{
    TCad_CPSMed& m = criaMesa();
    const QStringList l = clica(m, alheia);
    // The attendance has no CID, which leaves two spaces before "Atendimento".
    EXPECT_EQ(l.value(0), "Data:" + d(-5) + " CID:  Atendimento nº " + QString::number(alheia) + " Tipo: Emergência");
    EXPECT_EQ(l.value(2), "Profissional......:DRA BEATRIZ");
    EXPECT_FALSE(l.join('\n').contains("Queixas"));
    EXPECT_FALSE(l.join('\n').contains("ATENDIMENTO GINECOLOGIA"));
}

TEST_F(MesaUltimosAtend, anInpatientStayHasNoTypeSuffix)
{
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.CheckBox2(), false);
    db().defaultTransaction().commitRetaining();
    m.MontaHistoricoAtendimentos();
    // The stay is not listed by the page; the professional's own list shows it.
    m.AtendAnterior()->close();
    // Replaces the query's WHERE line, index 4, with the patient alone, which lets the stay in. It
    // relies on the list's SQL keeping that line at that index, and the dataset is closed while
    // its text changes.
    m.AtendAnterior()->sql().setLine(4, "WHERE CPS1.CODIGOPAC = :CODIGOPAC");
    m.AtendAnterior()->param("CODIGOPAC").setValue(kPaciente);
    m.AtendAnterior()->open();
    ASSERT_TRUE(m.AtendAnterior()->locate("CODIGOCPS", internacao));
    m.DBGrid13CellClick();
    EXPECT_EQ(m.w_ObsTotal()->toPlainText().split('\n').value(0),
              "Data:" + d(-3) + " CID:  Atendimento nº " + QString::number(internacao));
}

// The gynaecology record belongs to the user's own attendance but the click is on the other one,
// so the closing block covers the patient's records and not just the clicked attendance.
TEST_F(MesaUltimosAtend, theGynaecologyRecordsCloseTheText)
{
    support::insertRow(db(), "REL_MED_GINECOLOGIA", {{"CODIGOCPS", propria}, {"QUEIXA_HISTORICO", " Corrimento "},
                                                     {"INTERROGATORIO", "Nega"}, {"EXAME_GINECOLOGICO", "Normal"},
                                                     {"CONDUTA_TRAT_ENCAMINHAMENTO", "Retorno"}});
    TCad_CPSMed& m = criaMesa();
    const QStringList l = clica(m, alheia);
    const int i = l.indexOf("ATENDIMENTO GINECOLOGIA");
    // indexOf gives -1 when the heading is missing; above 0 there is also a line before it, which
    // the comparison below starts from.
    ASSERT_GT(i, 0);
    EXPECT_EQ(l.mid(i - 1), (QStringList{"", "ATENDIMENTO GINECOLOGIA", "", "Queixa Principal.....: Corrimento",
                                         "Interrogatório ......: Nega", "Exames ginecológicos : Normal",
                                         "Conduta...........: Retorno", "", QString(78, '=')}));
}

TEST_F(MesaUltimosAtend, afterAClickTheListIsTheCheckBoxesOnTheClickedRow)
{
    TCad_CPSMed& m = criaMesa();
    clica(m, alheia);
    // Newest first: today, five days ago, ten days ago. The inpatient stay of three days ago is
    // not among them.
    EXPECT_EQ(lista(m), (QList<int>{atual, alheia, propria}));
    EXPECT_EQ(m.AtendAnterior()->field("CODIGOCPS").asInteger(), alheia);

    // "Somente Meus Atendimentos": the user's own attendances.
    ui::testing::marcaCaixa(*m.CheckBox2(), true);
    clica(m, propria);
    EXPECT_EQ(lista(m), (QList<int>{atual, propria}));
    EXPECT_EQ(m.AtendAnterior()->field("CODIGOCPS").asInteger(), propria);

    // The specialty's attendances when the user's professional has one.
    ui::testing::marcaCaixa(*m.CheckBox2(), false);
    // The other box is cleared first, because while it is ticked this one is disabled.
    ui::testing::marcaCaixa(*m.cbSoEspecialidade(), true);
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kMedico}, {"ESPECIALIDADE", "07"}});
    // Both earlier attendances get the professional's specialty and today's does not, so the list
    // goes from three rows to these two.
    db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = '07' WHERE CODIGOCPS IN (:A, :B)", {{"A", alheia}, {"B", propria}});
    clica(m, propria);
    EXPECT_EQ(lista(m), (QList<int>{alheia, propria}));
    EXPECT_EQ(m.AtendAnterior()->field("CODIGOCPS").asInteger(), propria);
}

TEST_F(MesaUltimosAtend, aMouseClickOnTheGridShowsThatAttendance)
{
    TCad_CPSMed& m = criaMesa();
    db().defaultTransaction().commitRetaining();
    m.resize(1200, 900);
    m.show();
    // The page has to be in front and the pending events handled before the row is measured, or
    // the grid may have no usable rectangle for it.
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    m.MostraPaginaRegistro(m.telaultimosatend());
    ui::DBGrid& grade = *m.DBGrid13();
    grade.show();
    QApplication::processEvents();
    // Row 2 is the third of the list, after today's and the one of five days ago, so it is the
    // user's own of ten days ago.
    const QRect linha = grade.visualRect(grade.model()->index(2, 0));
    ASSERT_TRUE(linha.isValid());
    // Sent to the viewport because visualRect() gives its coordinates there and not in the grid's
    // frame.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_TRUE(m.w_ObsTotal()->toPlainText().startsWith("Data:" + d(-10)));
    EXPECT_EQ(m.AtendAnterior()->field("CODIGOCPS").asInteger(), propria);
}

TEST_F(MesaUltimosAtend, theOtherCheckBoxTurnsTheSpecialtyOffAndRebuilds)
{
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.CheckBox2(), true);
    EXPECT_FALSE(m.cbSoEspecialidade()->isEnabled());
    // No row was clicked: ticking the box alone rebuilt the list and showed today's attendance,
    // the newest.
    EXPECT_TRUE(m.w_ObsTotal()->toPlainText().startsWith("Data:" + d(0)));
    ui::testing::marcaCaixa(*m.CheckBox2(), false);
    EXPECT_TRUE(m.cbSoEspecialidade()->isEnabled());
}

TEST_F(MesaUltimosAtend, viewingTheRecordsOfAnAppointmentTakesThePatientsNewestAttendance)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 41}, {"A_MEDICOS", kMedico}, {"CODIGOPAC", kPaciente},
                                          {"DATA", dia(QDate::currentDate())}});
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    // Starts on the oldest attendance, so ending on today's shows that the command moved the desk.
    posiciona(propria);
    Dados->Marcacao->close();
    // Narrows the appointments to number 41, so the command acts on that one; here too index 4 has
    // to be the WHERE line.
    Dados->Marcacao->sql().setLine(4, "WHERE MARCACAO.NUMERO = 41");
    Dados->Marcacao->open();
    ASSERT_FALSE(Dados->Marcacao->isEmpty());
    m.VisualizarPronturios1Click();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), atual);
    EXPECT_EQ(m.PaginaRegistro(), m.telaultimosatend());
}

}  // namespace
