// "Outros": the clinical summary the request form receives.
#include <QPlainTextEdit>
#include <QPushButton>

#include "MesaFixture.h"
#include "data/xGanchosSolicitaInter.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace {

using mesatest::MesaTest;

// Swaps the shared request-form hook for a recorder, then presses the desk's button and compares
// the two texts that arrive. The recorder counts its calls, keeps both parts and throws when a
// test sets falha. Rows are inserted first and mesaEm() opens the desk on them afterwards.
class MesaResumoClinico : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The hook is shared state reached by reference, and the replacement captures this
        // fixture. The former value is kept so that TearDown can put it back before the fixture is
        // gone.
        antes = SolicitaInter();
        SolicitaInter() = [this](QWidget*, const QString& p1, const QString& p2, int) {
            ++chamadas;
            parte1 = p1;
            parte2 = p2;
            // Thrown after the texts are stored, so a failing call is still counted and recorded.
            if (falha)
                throw std::runtime_error("form failed");
        };
    }
    void TearDown() override
    {
        SolicitaInter() = antes;
        MesaTest::TearDown();
    }
    TCad_CPSMed& mesaEm(int cps)
    {
        // Commits the rows inserted so far but keeps the transaction in use.
        db().defaultTransaction().commitRetaining();
        posiciona(cps);
        TCad_CPSMed& m = criaMesa();
        // CPS6 is reopened once the attendance is current, so that it holds the requests of that
        // attendance.
        Dados->CPS6->close();
        Dados->CPS6->open();
        return m;
    }
    std::function<void(QWidget*, const QString&, const QString&, int)> antes;
    int chamadas = 0;
    bool falha = false;
    QString parte1, parte2;
};

TEST_F(MesaResumoClinico, theTwoPartsOfTheSummary)
{
    // The complaint's line break becomes a space and its trailing blanks go, giving "Dor
    // abdominal", while the result keeps its break and fills two lines.
    const int cps = atendimento({{"ATENDIMENTO", "Dor\r\nabdominal  "}, {"EXAME", "Abdome tenso"},
                                 {"DIAGNOSTICO", "Apendicite"}, {"RESULTADO", "Leucocitose\r\n15.000"}});
    for (const char* e : {"HEMOGRAMA COMPLETO", "ULTRASSONOGRAFIA DE ABDOME", "pcr"})
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"PROCEDIMENTO", e}});
    TCad_CPSMed& m = mesaEm(cps);
    m.w_ObsTotal()->setPlainText("histórico");
    ASSERT_TRUE(m.BitBtn17()->isEnabled());
    m.BitBtn17()->click();
    ASSERT_EQ(chamadas, 1);
    EXPECT_EQ(parte1, "Queixas:Dor abdominal\nExame Físico:Abdome tenso\nDiagnóstico:Apendicite");
    // "Exame Complementar:" has 19 characters, so the following exams are indented by 19 spaces to
    // line up under the first. Names in capitals become "Hemograma completo"; "pcr" stays as
    // typed.
    EXPECT_EQ(parte2.split('\n'), (QStringList{"Exame Complementar:Hemograma completo",
                                               QString(19, ' ') + "Ultrassonografia de abdome", QString(19, ' ') + "pcr",
                                               "Resultado:Leucocitose", "15.000"}));
    EXPECT_EQ(m.w_ObsTotal()->toPlainText(), "histórico");
}

TEST_F(MesaResumoClinico, theOphthalmologyTemplateIsNoComplaint)
{
    // A template with no box ticked counts as an empty complaint, so the first part begins with
    // the treatment.
    const int cps = atendimento({{"ATENDIMENTO", "HMA:\r\rAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS"},
                                 {"TRATAMENTO", "Colírio"}});
    TCad_CPSMed& m = mesaEm(cps);
    m.BitBtn17Click();
    EXPECT_EQ(parte1, "Tratamento:Colírio");
    EXPECT_EQ(parte2, QString());
}

TEST_F(MesaResumoClinico, theSharedRequestsAndTheHistoryStayAfterAFailure)
{
    const int cps = atendimento({{"ATENDIMENTO", "Febre"}});
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"PROCEDIMENTO", "RAIO X"}});
    TCad_CPSMed& m = mesaEm(cps);
    m.w_ObsTotal()->setPlainText("antes");
    falha = true;
    // Called directly and not through click(), as an exception must not travel through Qt's signal
    // delivery.
    EXPECT_THROW(m.BitBtn17Click(), std::runtime_error);
    EXPECT_EQ(m.w_ObsTotal()->toPlainText(), "antes");
    ASSERT_TRUE(Dados->CPS6->active());
    ASSERT_EQ(Dados->CPS6->recordCount(), 1);
    EXPECT_EQ(Dados->CPS6->field("PROCEDIMENTO").asString(), "RAIO X");
}

TEST_F(MesaResumoClinico, withoutTheRequestFormTheButtonIsDisabled)
{
    // Cleared before the desk is created, as the button's state is checked right after that.
    SolicitaInter() = nullptr;
    TCad_CPSMed& m = mesaEm(atendimento());
    EXPECT_FALSE(m.BitBtn17()->isEnabled());
}

}  // namespace
