// The "Laudos" page: the search by exam name and the report pages of the installation's
// report server, captured from the replaceable opener.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Swaps the program-wide report opener for one that records each address as text in abertos, so a
// test can compare what a click would have opened. A test inserts exams on the attendance made in
// SetUp, lets mesaNosLaudos commit them and bring up the page, moves LAUDOSLAB with vaiPara and
// then clicks SpeedButton58.
class MesaLaudos : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        abridorAntes = AbridorEnderecoLaudo();
        // The lambda holds this fixture's pointer, so it must not outlive the test; TearDown puts
        // the saved opener back before the base class cleans up.
        AbridorEnderecoLaudo() = [this](const QUrl& u) { abertos << u.toString(); };
        codigocps = atendimento();
        posiciona(codigocps);
        Dados->FixaPaciente(QString::number(kPaciente));
    }
    void TearDown() override
    {
        AbridorEnderecoLaudo() = abridorAntes;
        MesaTest::TearDown();
    }
    // One exam item of the attendance, of catalogue kind `tipo`, with its laboratory status.
    int exame(const char* tipo, const char* nome, const char* status, const QDateTime& quando)
    {
        const int serv = support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40300000"}, {"A_NOME", nome}, {"A_TIPO", tipo}},
                                            "CODIGOSERV")
                             .toInt();
        // DATA receives the day at midnight, because a null QTime becomes 00:00, while HORA keeps
        // the full moment. The page and the report address read the two apart.
        return support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", serv}, {"CODIGOAMB", "40300000"},
                                                 {"DATA", QDateTime(quando.date(), QTime())}, {"HORA", quando},
                                                 {"STATUS_LAB", status}},
                                  "INDICE")
            .toInt();
    }
    TCad_CPSMed& mesaNosLaudos()
    {
        // Exams must be inserted before this call: the commit comes first and the desk is created
        // after it.
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        m.MostraPaginaRegistro(m.AbaExames());
        m.PageControl4()->setCurrentWidget(m.TabSheet24());
        return m;
    }
    bool vaiPara(TCad_CPSMed& m, const char* nome)
    {
        return m.LAUDOSLAB()->locate("NOMEPROCEDIMENTO", QString::fromLatin1(nome));
    }
    int codigocps = 0;
    QStringList abertos;
    std::function<void(const QUrl&)> abridorAntes;
};

TEST_F(MesaLaudos, anUnsignedImageReportOpensNothingALaboratoryOneOpensWhateverItsState)
{
    const QDateTime quando(QDate(2026, 3, 4), QTime(9, 7));
    // The ultrasound and the blood count share status "4", so the exam kind alone explains why one
    // is held back and the other opens.
    exame("U", "ULTRASSOM ABDOMEN", "4", quando);
    exame("E", "HEMOGRAMA", "4", quando);
    const int rx = exame("R", "RAIO X TORAX", "", quando);
    // The signed report row is tied to the X-ray through INDICE1. It makes that exam "Concluido"
    // although its STATUS_LAB is blank.
    support::insertRow(db(), "CPSLAUDO2", {{"INDICE1", rx}, {"NUMLAUDO", 55}, {"ASSINATURA1", "DR LAUDADOR"}, {"CODIGOCPS2", codigocps}}, "INDICE");
    parametro("enderecoweblaudos", "http://laudos.local");
    TCad_CPSMed& m = mesaNosLaudos();
    ASSERT_TRUE(m.LAUDOSLAB()->active());

    ASSERT_TRUE(vaiPara(m, "ULTRASSOM ABDOMEN"));
    EXPECT_EQ(m.LAUDOSLAB()->field("NomeStatus").asString(), "Em andamento");
    // The message has to be announced before the click, since the click runs the whole handler
    // before returning.
    dialogs.expect(ui::Information, QStringLiteral("Laudo em Edição. Favor aguardar o laudo ser assinado"));
    m.SpeedButton58()->click();
    EXPECT_TRUE(abertos.isEmpty());

    ASSERT_TRUE(vaiPara(m, "HEMOGRAMA"));
    m.SpeedButton58()->click();
    ASSERT_TRUE(vaiPara(m, "RAIO X TORAX"));
    EXPECT_EQ(m.LAUDOSLAB()->field("NUMLAUDO").asString(), "55");
    EXPECT_EQ(m.LAUDOSLAB()->field("NomeStatus").asString(), "Concluido");
    m.SpeedButton58()->click();
    const QString c = QString::number(codigocps);
    // Two addresses for three clicks: the unsigned ultrasound added none. Kind E goes out as
    // TIPO=L without a time, kind R as TIPO=R with XHORA taken from HORA, here 09:07. The index in
    // both is the attendance's key, not the exam's.
    EXPECT_EQ(abertos, (QStringList{"http://laudos.local/laudos/laudo.asp?indice=" + c + "&TIPO=L&LOG=N&DATA=04/03/2026",
                                    "http://laudos.local/laudos/laudo.asp?indice=" + c +
                                        "&TIPO=R&LOG=N&DATA=04/03/2026&XHORA=09:07"}));
}

TEST_F(MesaLaudos, theListShowsTheItemsDayAndTimeApart)
{
    exame("E", "HEMOGRAMA", "", QDateTime(QDate(2026, 3, 4), QTime(9, 7)));
    TCad_CPSMed& m = mesaNosLaudos();
    ASSERT_TRUE(vaiPara(m, "HEMOGRAMA"));
    EXPECT_EQ(m.LAUDOSLAB()->field("DATA").displayText(), "04/03/2026");
    EXPECT_EQ(m.LAUDOSLAB()->field("HORA").displayText(), "09:07");
    // A blank status on a laboratory exam without a report row reads "Processando"; the blank
    // X-ray of the previous test differs by its signed report.
    EXPECT_EQ(m.LAUDOSLAB()->field("NomeStatus").asString(), "Processando");
}

TEST_F(MesaLaudos, withoutTheServerParameterNothingOpens)
{
    // The test leaves enderecoweblaudos unset, so the click must end in the message even for a
    // laboratory exam, which needs no signature.
    exame("E", "HEMOGRAMA", "1", QDateTime::currentDateTime());
    TCad_CPSMed& m = mesaNosLaudos();
    dialogs.expect(ui::Information, QStringLiteral("Parametro enderecoweblaudos não definido para exibição de laudos"));
    m.SpeedButton58()->click();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(MesaLaudos, theSearchKeepsLaboratoryExamsAndTakesTheTypedTextLiterally)
{
    const QDateTime quando = QDateTime::currentDateTime();
    exame("E", "HEMOGRAMA COMPLETO", "1", quando);
    exame("E", "GLICOSE 100% JEJUM", "1", quando);
    exame("E", "GLICOSE POS", "1", quando);
    exame("U", "ULTRASSOM GLICOSE", "1", quando);
    TCad_CPSMed& m = mesaNosLaudos();
    // Before anything is typed the ultrasound is listed too, hence four rows.
    EXPECT_EQ(m.LAUDOSLAB()->recordCount(), 4);
    QTest::keyClicks(m.wPesqExame(), "glicose");
    EXPECT_EQ(m.wPesqExame()->text(), "GLICOSE");
    // "GLICOSE 100% JEJUM" and "GLICOSE POS" remain. "ULTRASSOM GLICOSE" contains the text as well
    // but is of kind U, so the search drops it.
    EXPECT_EQ(m.LAUDOSLAB()->recordCount(), 2);
    m.wPesqExame()->clear();
    QTest::keyClicks(m.wPesqExame(), "%");
    // Taken as an SQL wildcard, "%" would match all three laboratory exams; taken literally it
    // matches just "GLICOSE 100% JEJUM".
    EXPECT_EQ(m.LAUDOSLAB()->recordCount(), 1);
    m.wPesqExame()->selectAll();
    QTest::keyClick(m.wPesqExame(), Qt::Key_Backspace);
    // Emptying the box by keyboard gives three rows, not the initial four: the text filter is gone
    // but the restriction to laboratory exams stays.
    EXPECT_EQ(m.LAUDOSLAB()->recordCount(), 3);
}

}  // namespace WS_UNIDADE
}  // namespace
