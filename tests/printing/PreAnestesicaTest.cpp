// The pre-anaesthetic prints: the evaluation's 43 boxes, only "S" ticking one, and its
// pressure and heart rate; the consultation's crosses, age at its date and the consent.
#include <gtest/gtest.h>
#include <functional>

#include "FichasAtendimentoFixture.h"
#include "fixtures/Rows.h"
#include "platform/report/Label.h"
#include "printing/sheets/xRel_PreAnestesica.h"

namespace fichasatendimentotest {
namespace {

class PreAnestesicaTest : public FichasAtendimentoTest {
protected:
    void TearDown() override
    {
        // The print entries keep their report objects from one call to the next, so these are
        // released before the base class takes down the fixture they were made under.
        LiberaRelatoriosPreAnestesicos();
        FichasAtendimentoTest::TearDown();
    }
};

// One report object is prepared twice, first for a record with no box columns and then for one
// with all of them filled, so the second Prepara must replace what the first left.
TEST_F(PreAnestesicaTest, OnlyAnSTicksAnEvaluationBox)
{
    const QList<std::pair<QString, QString>> caixas = CaixasAvaliacaoPreAnestesica();
    ASSERT_EQ(caixas.size(), 43);
    const int vazia = support::insertRow(db(), "AVALIA_ANEST", {{"CODIGOPAC", kPaciente}, {"PA", "12/8"}, {"FC", "80"}},
                                         "INDICE")
                          .toInt();
    TRel_AvaliacaoPreAnestesica r;
    r.indice = vazia;
    ASSERT_TRUE(r.Prepara());
    // The boxes are keyed by column name, so a column repeated in the list would leave fewer than
    // 43 here.
    ASSERT_EQ(r.caixas.size(), 43);
    for (auto it = r.caixas.cbegin(); it != r.caixas.cend(); ++it)
        EXPECT_EQ(it.value()->caption, "") << it.key().toStdString();
    EXPECT_EQ(r.campos.valor("PA"), "12/8");
    EXPECT_EQ(r.campos.valor("FC"), "80");
    EXPECT_EQ(r.campos.valor("NOME"), "JOSE DA SILVA");

    QVariantMap colunas{{"CODIGOPAC", kPaciente}};
    // The values cycle through "S", "N" and "s": box 0 is ticked, 1 and 2 are not, 3 is ticked
    // again. Of positions 0 to 42 that ticks 15, and the lowercase "s" must stay blank like the
    // "N".
    for (int i = 0; i < caixas.size(); ++i)
        colunas.insert(caixas.at(i).first, i % 3 == 0 ? "S" : i % 3 == 1 ? "N" : "s");
    r.indice = support::insertRow(db(), "AVALIA_ANEST", colunas, "INDICE").toInt();
    ASSERT_TRUE(r.Prepara());
    for (int i = 0; i < caixas.size(); ++i)
        EXPECT_EQ(r.caixas.value(caixas.at(i).first)->caption, i % 3 == 0 ? "X" : "") << caixas.at(i).first.toStdString();
}

TEST_F(PreAnestesicaTest, TheConsultationCrossesItsFlagsAndGivesTheAgeAtItsDate)
{
    // A fixed consultation date keeps the expected age independent of the day the test runs: 2026
    // less 1980 is 46, less one because the birthday on 1 May is still a day away.
    const int indice = support::insertRow(db(), "CONSULTA_ANES",
                                          {{"CODPAC", kPaciente}, {"DATA", QDateTime(QDate(2026, 4, 30), QTime(10, 0))},
                                           {"ASMA", "S"}, {"ETILISMO", "N"}, {"ANESPROP", "RAQUI"}},
                                          "INDICE")
                              .toInt();
    TRel_PreAnestesica r;
    r.indice = indice;
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(r.cruzes.value("ASMA")->enabled);
    EXPECT_FALSE(r.cruzes.value("ETILISMO")->enabled);
    // IAM was left out of the inserted row, so a column without a value must behave like "N".
    EXPECT_FALSE(r.cruzes.value("IAM")->enabled);
    // Born on 01/05/1980: the day before the birthday.
    EXPECT_EQ(r.campos.valor("IDADE"), "45");
    EXPECT_EQ(r.campos.valor("ANESPROP"), "RAQUI");
    // The qualified name is needed: the local variable is already in scope in its own initializer
    // and would hide the fixture's method.
    const QString texto = FichasAtendimentoTest::texto(r);
    EXPECT_TRUE(texto.contains("Consentimento do Paciente"));
}

TEST_F(PreAnestesicaTest, AConsultationWhosePatientIsGonePrintsNoNameOrSex)
{
    // Patient 9999 has no row here. Prepara must still succeed, because a missing patient blanks
    // the fields and does not cancel the report.
    const int indice = support::insertRow(db(), "CONSULTA_ANES", {{"CODPAC", 9999}}, "INDICE").toInt();
    TRel_PreAnestesica r;
    r.indice = indice;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.campos.valor("NOME"), "");
    EXPECT_EQ(r.campos.valor("SEXO"), "");
}

// Each entry prints its kept report for the record it is given, the same report from one
// print to the next; a record that is not there prints nothing.
TEST_F(PreAnestesicaTest, EachEntryPrintsItsKeptReportForTheRecordGiven)
{
    const int avaliacao =
        support::insertRow(db(), "AVALIA_ANEST", {{"CODIGOPAC", kPaciente}, {"PA", "12/8"}}, "INDICE").toInt();
    const int consulta =
        support::insertRow(db(), "CONSULTA_ANES", {{"CODPAC", kPaciente}, {"ANESPROP", "RAQUI"}}, "INDICE").toInt();
    // Each case pairs a print entry with the record to print and a reader that takes one field
    // back from the captured report, so a single loop can check both kinds.
    const struct {
        const char* nome;
        std::function<void(int)> imprime;
        int indice;
        std::function<QString(report::Report*)> lido;
    } casos[] = {
        {"avaliacao", [](int i) { ImprimeRelAvaliacaoPreAnestesica(i, false); }, avaliacao,
         [](report::Report* r) {
             // A report of another type makes the cast null, and the empty string then fails the
             // comparison without dereferencing it.
             auto* a = dynamic_cast<TRel_AvaliacaoPreAnestesica*>(r);
             return a ? a->campos.valor("PA") : QString();
         }},
        {"consulta", [](int i) { ImprimeRelPreAnestesica(i, true); }, consulta,
         [](report::Report* r) {
             auto* c = dynamic_cast<TRel_PreAnestesica*>(r);
             return c ? c->campos.valor("ANESPROP") : QString();
         }},
    };
    // Kept in the same order as casos, since k advances once per case.
    const char* esperados[] = {"12/8", "RAQUI"};
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both captures are cleared so that the counts below belong to this case alone.
        saidas.clear();
        ultima = nullptr;
        c.imprime(c.indice);
        ASSERT_EQ(saidas.size(), 1);
        report::Report* primeira = ultima;
        EXPECT_EQ(c.lido(primeira), esperados[k++]);
        c.imprime(c.indice);
        EXPECT_EQ(saidas.size(), 2);
        // The same address after the second print shows that the kept object was used again and no
        // new one was made.
        EXPECT_EQ(ultima, primeira);
        // No record has this number, so the output count must stay at 2.
        c.imprime(c.indice + 1000);
        EXPECT_EQ(saidas.size(), 2);
    }
}

}  // namespace
}  // namespace fichasatendimentotest
