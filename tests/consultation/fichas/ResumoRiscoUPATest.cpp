// The emergency unit's risk summary: the answers packed two to a line, and what a print
// stores in the attendance.
#include "FichasFixture.h"
#include "consultation/fichas/xFicha_CPSMed_UPA.h"
#include "consultation/fichas/xResumoRiscoUPA.h"
#include "data/xRespostasFicha.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Memo.h"
#include "platform/report/Label.h"

namespace resumoriscoupatest {
namespace {

using fichastest::FichasTest;

// Expected text of one column, padded with spaces to 50 characters: "PA: 120x80" has 10, so 40
// spaces follow. leftJustified does not cut here, so a longer text would come back whole.
QString col(const QString& t)
{
    return t.leftJustified(50, QLatin1Char(' '));
}

TEST(EmpacotamentoRespostas, casosDoResumo)
{
    // One character past the 50 that a column holds, which makes it the shortest answer that must
    // take a line alone.
    const QString longo = QString(47, 'x');   // 47 + ": " + 2 = 51
    // Each case gives the answers as group, type, question and answer, then the exact lines
    // expected. A group's title opens its lines, and a new group starts a new line even when the
    // column beside the last answer is free. A yes/no answer of "S" prints the question alone; one
    // of "Não" prints nothing, yet its group title stays.
    const struct {
        const char* caso;
        QList<RespostaFicha> respostas;
        QStringList linhas;
    } casos[] = {
        {"duas curtas lado a lado", {{"SINAIS", "T", "PA", "120x80"}, {"SINAIS", "T", "FC", "88"}},
         {"SINAIS", col("PA: 120x80") + "  " + col("FC: 88")}},
        {"51 caracteres sozinha", {{"SINAIS", "T", longo, "ab"}, {"SINAIS", "T", "FC", "88"}},
         {"SINAIS", longo + ": ab", col("FC: 88")}},
        {"curta antes de longa sem preencher", {{"SINAIS", "T", "FC", "88"}, {"SINAIS", "T", longo, "ab"}},
         {"SINAIS", "FC: 88", longo + ": ab"}},
        {"sim/não respondida Não", {{"SINAIS", "C", "Dispneia", QString::fromUtf8("Não")}}, {"SINAIS"}},
        {"sim/não respondida S", {{"SINAIS", "C", "Dispneia", "S"}}, {"SINAIS", col("Dispneia")}},
        {"troca de grupo", {{"SINAIS", "T", "PA", "12"}, {"QUEIXA", "T", "Dor", "forte"}},
         {"SINAIS", col("PA: 12"), "QUEIXA", col("Dor: forte")}},
        {"última sozinha preenchida",
         {{"SINAIS", "T", "PA", "12"}, {"SINAIS", "T", "FC", "8"}, {"SINAIS", "T", "FR", "20"}},
         {"SINAIS", col("PA: 12") + "  " + col("FC: 8"), col("FR: 20")}},
    };
    // Padding depends on what follows. A short answer left alone by a long one is expected bare,
    // as "FC: 88", while one left alone at the end of a group or of the list is expected padded to
    // 50. EXPECT_EQ lets the loop go on after a failure, and the case name tells which row broke.
    for (const auto& c : casos)
        EXPECT_EQ(RespostasEmDuasColunas(c.respostas, EstiloRespostas::Simples), c.linhas) << c.caso;
}

// Adds to the common sheet data one group of vital signs with two text questions, so a test has
// only to add answers, visits and parameters.
class ResumoRiscoUPA : public FichasTest {
protected:
    void preparaBanco() override
    {
        // The base rows go in first and this class adds its own to them; without this call the
        // common data would be absent.
        FichasTest::preparaBanco();
        // Key 1 is what the tests put in FichaUPAGrupoRisco, so the two must change together.
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 1}, {"GRUPO_DESCRICAO", "SINAIS VITAIS"},
                                                      {"GRUPO_ORDEM", 1}});
        support::insertRow(db(), "PRONTUARIO_PERGUNTA", {{"ID_PRONT_PERG", 10}, {"PRONT_PERG_GRUPO", 1},
                                                         {"PRONT_PERG_DESCRICAO", "PA"}, {"PRONT_PERG_TIPO", "T"},
                                                         {"PRONT_PERG_ORDEM", 1}});
        support::insertRow(db(), "PRONTUARIO_PERGUNTA", {{"ID_PRONT_PERG", 11}, {"PRONT_PERG_GRUPO", 1},
                                                         {"PRONT_PERG_DESCRICAO", "FC"}, {"PRONT_PERG_TIPO", "T"},
                                                         {"PRONT_PERG_ORDEM", 2}});
        // The name differs from the code on purpose of the check below: the stored notice shows
        // "CLI", not "CLINICA".
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CLI"}, {"NOME", "CLINICA"}});
    }
    // Stores one answer for an attendance. The key is raised before use, so the first row gets 1,
    // and it starts again in each test because the framework builds a new fixture object every
    // time.
    void responde(int cps, int pergunta, const char* resposta)
    {
        support::insertRow(db(), "PRONTUARIO", {{"ID_PRONT", ++proxima_}, {"PRONT_CPS", cps}, {"ID_PRONT_PERG", pergunta},
                                                {"PRONT_RESPOSTA", resposta}});
    }
    void emergenciaRecente()
    {
        // Counted back from today, so the visit stays inside the 30 days of the notice whenever
        // the test runs. The key 800 keeps it apart from the attendance being printed.
        atendimento({{"CODIGOPLA", 2}, {"ESPECIALIDADE", "CLI"}, {"A_DATAFAT", QDate::currentDate().addDays(-3)}}, 800);
    }
    // Reads the column back from the table and not from the sheet object, so the checks see what
    // the print really stored.
    QString tolife(int cps)
    {
        return db::scalar(db(), "SELECT TOLIFE FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toString();
    }
    int proxima_ = 0;
};

// With both answers and a recent visit, the stored text is the answers alone: the equality below
// leaves no room for the visit notice.
TEST_F(ResumoRiscoUPA, respostasEVisitasGuardamAsRespostas)
{
    parametro("FichaUPAResumoRisco", "S");
    parametro("FichaUPAGrupoRisco", "1");
    emergenciaRecente();
    atendimento({{"ATENDIMENTO", "DOR"}, {"A_DATAFAT", QDate::currentDate()}});
    responde(kAtendimento, 10, "120x80");
    responde(kAtendimento, 11, "88");
    TFicha_CPSMed_UPA f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    // The stored form joins the lines with a carriage return and line feed, and two blanks part
    // the columns, so the second answer starts at position 53 of its line.
    const QString esperado = "SINAIS VITAIS\r\n" + col("PA: 120x80") + "  " + col("FC: 88");
    EXPECT_EQ(tolife(kAtendimento), esperado);
    EXPECT_TRUE(texto(f.document()).contains(col("PA: 120x80")));
}

// The same setup without answers. The notice about the recent visit is now what gets stored, with
// the specialty code and the date joined by a hyphen.
TEST_F(ResumoRiscoUPA, soVisitasGuardamOAviso)
{
    parametro("FichaUPAResumoRisco", "S");
    parametro("FichaUPAGrupoRisco", "1");
    emergenciaRecente();
    atendimento({{"ATENDIMENTO", "DOR"}, {"A_DATAFAT", QDate::currentDate()}});
    TFicha_CPSMed_UPA f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(tolife(kAtendimento), QString::fromUtf8("Atenção paciente possui atend. de emerg nos últ 30 dias,CLI-") +
                                        QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
}

// An attendance that already has a value in FATURA keeps its old TOLIFE. Starting from "ANTERIOR"
// and not from a blank shows that the print neither replaces nor clears it, while the answers
// still reach the paper.
TEST_F(ResumoRiscoUPA, atendimentoFaturadoImprimeENaoGuarda)
{
    parametro("FichaUPAResumoRisco", "S");
    parametro("FichaUPAGrupoRisco", "1");
    atendimento({{"ATENDIMENTO", "DOR"}, {"FATURA", 77}, {"TOLIFE", "ANTERIOR"}});
    responde(kAtendimento, 10, "120x80");
    TFicha_CPSMed_UPA f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(tolife(kAtendimento), "ANTERIOR");
    EXPECT_TRUE(texto(f.document()).contains(col("PA: 120x80")));
}

// One TFichasUPA is prepared three times, so each call must rebuild its sheets from the current
// rows and not from the previous print.
TEST_F(ResumoRiscoUPA, frentesEVerso)
{
    atendimento({{"ATENDIMENTO", "DOR"}, {"GRAVIDADE", "A"}});
    TFichasUPA fichas;
    // The second argument chooses the front: false fills frente, true fills frentePar. The first
    // shows "ANA SOCIAL" as the name, the second the A_NOME of the record.
    ASSERT_TRUE(fichas.Prepara(kAtendimento, false));
    EXPECT_EQ(fichas.frente.campos.valor("NOME"), "ANA SOCIAL");
    EXPECT_EQ(fichas.frente.cor->caption, "AMARELO");
    ASSERT_TRUE(fichas.Prepara(kAtendimento, true));
    EXPECT_EQ(fichas.frentePar.campos.valor("NOME"), fichas.frentePar.dados().cps("A_NOME"));
    EXPECT_EQ(fichas.frentePar.assinatura.w_Medico->caption, QString::fromUtf8("Assinatura Médica"));

    // The back: no request at all still prints the nursing areas.
    const QString vazio = texto(fichas.verso.document());
    EXPECT_TRUE(vazio.contains(QString::fromUtf8("ANOTAÇÃO DE ENFERMAGEM")));
    EXPECT_TRUE(fichas.verso.pedidos->lines.isEmpty());
    // Both services need a catalogue row, since the request from NOTAMED3 brings only a code and
    // takes its printed name from here.
    for (const auto& [serv, nome] : {std::pair{1, "HEMOGRAMA"}, std::pair{2, "RAIO X TORAX"}})
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", serv}, {"A_NOME", nome}});
    // The request's own text wins over the catalogue: service 1 is named "HEMOGRAMA", but
    // "HEMOGRAMA COMPLETO" is what must be listed.
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 1}, {"CODIGOCPS6", kAtendimento}, {"CODIGOSERV", 1},
                                      {"PROCEDIMENTO", "HEMOGRAMA COMPLETO"}});
    support::insertRow(db(), "NOTAMED3", {{"SEQUENCIA", 1}, {"CODIGOCPS", kAtendimento}, {"CODIGOSERV", 2},
                                          {"CODIGOAMB", "40801"}});
    // The requests were inserted after the last print, so the back has to be prepared again before
    // they can appear.
    ASSERT_TRUE(fichas.Prepara(kAtendimento, false));
    EXPECT_EQ(fichas.verso.pedidos->lines, (QStringList{"HEMOGRAMA COMPLETO", "RAIO X TORAX"}));
    // Front and back are joined in a single document, one page each.
    EXPECT_EQ(fichas.Relatorios.document().pageCount(), 2);
}

}  // namespace
}  // namespace resumoriscoupatest
