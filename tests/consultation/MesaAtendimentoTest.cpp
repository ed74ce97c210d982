// How the desk follows the current attendance: the header's risk colour, who may write
// the record texts, and the attendance given back when it is left untouched.
#include <QLabel>
#include <QTabWidget>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using mesatest::MesaTest;

// Drives a real desk over rows inserted in CPS1 and reads the outcome from its widgets or from the
// stored row. The first two tests position the data on an attendance and compare palette colours
// or enabled states. The Devolucao tests start on TabSheet12 with medicoantigo filled in, and the
// move to TabSheet13 is what makes the desk decide whether to give the attendance back. Texts,
// documents and exam requests are written straight to the tables in between, so that decision is
// judged by the columns of CPS1.
QColor fundo(QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

QColor texto(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

class MesaAtendimento : public MesaTest {};

TEST_F(MesaAtendimento, headerTakesTheRiskColour)
{
    // An unlisted letter such as X and a null severity both fall back to a white panel with a
    // black caption. Yellow also needs the black caption; the other colours take white.
    const struct {
        QVariant gravidade;
        QColor painel;
        QColor rotulo;
    } casos[] = {
        {"L", QColor(255, 128, 0), Qt::white},
        {"O", Qt::red, Qt::white},
        {"Z", Qt::blue, Qt::white},
        {"A", Qt::yellow, Qt::black},
        {"X", Qt::white, Qt::black},
        {QVariant(), Qt::white, Qt::black},
    };
    // One desk serves all the cases, so the colours must follow the record when it changes: orange
    // left over from L would fail at O.
    criaMesa();
    for (const auto& c : casos) {
        posiciona(atendimento({{"GRAVIDADE", c.gravidade}}));
        EXPECT_EQ(fundo(mesa->PanelTop()), c.painel) << c.gravidade.toString().toStdString();
        EXPECT_EQ(texto(mesa->LabelAtendimento()), c.rotulo) << c.gravidade.toString().toStdString();
        EXPECT_EQ(texto(mesa->LabelChegada()), QColor(Qt::black));
    }
}

TEST_F(MesaAtendimento, recordTextsAreEditableOnlyByTheResponsibleOrTheRiskProfessional)
{
    // With MEDRESP on the other professional only the parameter can open the texts: "9" does, "77"
    // and an empty value do not.
    const struct {
        int medresp;
        const char* classificador;
        bool edita;
    } casos[] = {
        {kMedico, "", true},
        {kOutroMedico, "", false},
        {kOutroMedico, "9", true},
        {kOutroMedico, "77", false},
    };
    for (const auto& c : casos) {
        // Parameters and record are in place before the desk is created, and the previous case's
        // value is cleared first.
        limpaParametros();
        parametro("MEDICOCLASSIFICACAORISCO", c.classificador);
        posiciona(atendimento({{"MEDRESP", c.medresp}}));
        TCad_CPSMed& m = criaMesa();
        for (ui::DBRichEdit* e : {m.QueixadoPaciente(), m.w_ExameFisico(), m.CampoConclusaoDiagnostico(), m.DBRichEdit2(),
                                  m.DBRichEdit5b(), m.DBRichEdit9b(), m.QueixaK(), m.ExameFisicoK(), m.ConclusaoK(), m.DBRichEdit3(),
                                  m.DBRichEdit5()})
            EXPECT_EQ(e->isEnabled(), c.edita) << c.medresp << " " << c.classificador << " "
                                               << e->objectName().toStdString();
        // Each desk sees a single combination; the next pass builds its own.
        mesa.reset();
    }
}

class Devolucao : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento({{"ESTADO", 3}, {"DATAHORAMED1", QDateTime::currentDateTime()}});
        posiciona(codigocps);
        // The desk enters TabSheet12 before medicoantigo is filled, so the tests begin inside the
        // attendance with an earlier professional known.
        criaMesa();
        mesa->PageControl5()->setCurrentWidget(mesa->TabSheet12());
        mesa->medicoantigo() = kOutroMedico;
    }

    void saiDoAtendimento() { mesa->PageControl5()->setCurrentWidget(mesa->TabSheet13()); }
    QVariant campo(const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", codigocps); }

    int codigocps = 0;
};

TEST_F(Devolucao, untouchedAttendanceGoesBackToItsEarlierProfessional)
{
    saiDoAtendimento();
    EXPECT_TRUE(campo("ESTADO").isNull());
    EXPECT_EQ(campo("MEDRESP").toInt(), kOutroMedico);
    EXPECT_TRUE(campo("DATAHORAMED1").isNull());
}

TEST_F(Devolucao, oneWrittenCharacterKeepsIt)
{
    for (const char* c : {"ATENDIMENTO", "EXAME", "DIAGNOSTICO", "TRATAMENTO", "RESULTADO"}) {
        QStringList colunas;
        // Exactly one column holds text in each pass. For EXAME the list reads "ATENDIMENTO =
        // NULL, EXAME = :T, DIAGNOSTICO = NULL" and so on, so that column alone must keep the
        // attendance.
        for (const char* outra : {"ATENDIMENTO", "EXAME", "DIAGNOSTICO", "TRATAMENTO", "RESULTADO"})
            colunas << QStringLiteral("%1 = %2").arg(outra, qstrcmp(outra, c) == 0 ? ":T" : "NULL");
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET %1 WHERE CODIGOCPS = :C").arg(colunas.join(", ")),
                 {{"T", QString::fromLatin1(richtext::rtfOfPlainText("x"))}, {"C", codigocps}});
        db().defaultTransaction().commitRetaining();
        // The previous pass ended on TabSheet13, and selecting the tab that is already current
        // signals no change, so the desk has to go back in before it can leave again.
        mesa->PageControl5()->setCurrentWidget(mesa->TabSheet12());
        saiDoAtendimento();
        EXPECT_EQ(campo("ESTADO").toInt(), 3) << c;
        EXPECT_EQ(campo("MEDRESP").toInt(), kMedico) << c;
        EXPECT_FALSE(campo("DATAHORAMED1").isNull()) << c;
    }
}

TEST_F(Devolucao, anEmptyRichTextCountsAsNothingWritten)
{
    // Two blanks wrapped in RTF leave the column neither null nor zero-length, so the check has to
    // look at the plain text inside the markup.
    db::exec(db(), "UPDATE CPS1 SET EXAME = :T WHERE CODIGOCPS = :C",
             {{"T", QString::fromLatin1(richtext::rtfOfPlainText("  "))}, {"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    saiDoAtendimento();
    EXPECT_EQ(campo("MEDRESP").toInt(), kOutroMedico);
}

TEST_F(Devolucao, aDocumentOrAnExamRequestKeepsIt)
{
    support::insertRow(db(), "CPSIMPRESSO", {{"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente}, {"TITULO", "ATESTADO"}});
    saiDoAtendimento();
    EXPECT_EQ(campo("MEDRESP").toInt(), kMedico);

    // The document goes away first, so in the second half the exam request is the only thing that
    // can keep the attendance.
    db::exec(db(), "DELETE FROM CPSIMPRESSO");
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", "40301630"}});
    mesa->PageControl5()->setCurrentWidget(mesa->TabSheet12());
    saiDoAtendimento();
    EXPECT_EQ(campo("MEDRESP").toInt(), kMedico);
}

TEST_F(Devolucao, withoutAnEarlierProfessionalNothingChangesAndItIsGivenBackOnlyOnce)
{
    // Zero means there is no earlier professional to give the attendance back to.
    mesa->medicoantigo() = 0;
    saiDoAtendimento();
    EXPECT_EQ(campo("MEDRESP").toInt(), kMedico);

    mesa->medicoantigo() = kOutroMedico;
    mesa->PageControl5()->setCurrentWidget(mesa->TabSheet12());
    saiDoAtendimento();
    EXPECT_EQ(campo("MEDRESP").toInt(), kOutroMedico);
    // Giving back resets medicoantigo to 0, which puts a later exit in the same case as the first
    // half of this test.
    EXPECT_EQ(mesa->medicoantigo(), 0);
}

}  // namespace
