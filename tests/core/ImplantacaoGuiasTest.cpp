// A health plan billed by TISS in the set-up file (ws-implanta): what its guides print,
// given in "planos", and the ranges of guide numbers it grants, in "guias".
#include <gtest/gtest.h>

#include "CarregaImplantacao.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Loads set-up texts into a fresh test database that already holds what a TISS plan refers to,
// then checks both the report and the stored rows.
class ImplantacaoGuias : public support::DatabaseTest {
protected:
    QStringList carrega(const QString& texto) { return CarregaImplantacao(db(), nullptr, texto); }
    // Without a condition the whole table is counted, which is how the refusal tests show that
    // nothing was written.
    int conta(const char* tabela, const QString& onde = {}) { return support::countRows(db(), tabela, onde); }
    // A plan names a fee table and a TISS table, and both must exist before it can be loaded. The
    // TISS list gets its row 22 directly and is committed, then fee table 1 goes in through the
    // loader itself. If that fails, the assertion ends the test here instead of letting each plan
    // be refused for another reason.
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "TISS15", {{"CODIGO", "22"}, {"DESCRICAO", "TUSS - Procedimentos e eventos em saude"}});
        db().defaultTransaction().commit();
        ASSERT_EQ(carrega("[tabelas]\n1 | TUSS"), QStringList{"incluído: tabela de honorários 1"});
    }
    // Eleven fields, of which the last four are the TISS ones: version, ANS registration, code at
    // the operator and TISS table. The two empty fields are the tax table and the currency. The
    // closing line break lets a [guias] section be appended directly.
    const QString plano = QStringLiteral("[planos]\n90950 | SAUDE TISS | 9 | 1 | | | ambulatório | 3.05.00 | 345678 | PREST00042 | 22\n");
};

TEST_F(ImplantacaoGuias, aTissPlanStoresWhatItsGuidesPrint)
{
    EXPECT_EQ(carrega(plano), QStringList{"incluído: plano 90950"});
    EXPECT_EQ(conta("CONVENIO", "CONVENIO = 90950 AND FROMCONVENIO = 9 AND TABHON = 1 AND VERSAO_SCHEMA = '3.05.00' "
                                "AND ANS = '345678' AND CODCRED = 'PREST00042' AND TABPROCTISS = '22'"), 1);
    // Without them the plan has none: nothing is made up.
    EXPECT_EQ(carrega("[planos]\n90951 | SEM TISS | 1 | 1"), QStringList{"incluído: plano 90951"});
    // Leaving out the trailing fields is accepted, and they are stored as null rather than as
    // empty text or a default.
    EXPECT_EQ(conta("CONVENIO", "CONVENIO = 90951 AND VERSAO_SCHEMA IS NULL AND ANS IS NULL AND CODCRED IS NULL "
                                "AND TABPROCTISS IS NULL"), 1);
}

TEST_F(ImplantacaoGuias, eachRefusalOfATissPlanSaysWhyAndWritesNothing)
{
    const QString linha = QStringLiteral("90950 | SAUDE TISS | 9 | 1 | | | ambulatório | ");
    // The refusal quotes the line rebuilt from its trimmed fields, so an empty field leaves two
    // blanks between its bars. The replacement gives the expected text that same spacing.
    const QString recusado = QStringLiteral("recusado: planos ") + QString(linha).replace(QLatin1String("| | |"), QLatin1String("|  |  |"));
    // The first fields stay valid in every case, so only the TISS part can cause the refusal. The
    // 16 nines are one over the limit of 15. Table 77 is well formed but not in the list, so its
    // message names the plan instead of quoting the line.
    const struct {
        QString tiss;
        QString resultado;
    } casos[] = {
        {"3.5 | 345678 | P1 | 22", recusado + "3.5 | 345678 | P1 | 22: versão TISS é como 3.05.00: \"3.5\""},
        {"3.05.00 | 34567 | P1 | 22", recusado + "3.05.00 | 34567 | P1 | 22: registro ANS tem 6 algarismos: \"34567\""},
        {"3.05.00 | ANS123 | P1 | 22", recusado + "3.05.00 | ANS123 | P1 | 22: registro ANS tem 6 algarismos: \"ANS123\""},
        {"3.05.00 | 345678 | " + QString(16, '9') + " | 22",
         recusado + "3.05.00 | 345678 | " + QString(16, '9') + " | 22: código na operadora tem no máximo 15 caracteres: \"" +
             QString(16, '9') + "\""},
        {"3.05.00 | 345678 | P1 | 77", "recusado: plano 90950: a tabela TISS 77 não está na lista das tabelas TISS"},
        {"3.05.00 | 345678 | P1 | 22 | X",
         recusado + "3.05.00 | 345678 | P1 | 22 | X: campos demais (11: código | nome | tipo | tabela de honorários | "
                    "tabela de taxas | moeda | atende | versão TISS | registro ANS | código na operadora | tabela TISS)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega("[planos]\n" + linha + c.tiss), QStringList{c.resultado}) << c.tiss.toStdString();
    EXPECT_EQ(conta("CONVENIO"), 0);
}

// The counter holds the last number issued: the range's first is the next guide's. Loaded
// again, even after guides were numbered, the plan keeps its counters.
TEST_F(ImplantacaoGuias, aRangeIsLoadedOnceAndASecondRunChangesNothing)
{
    // Three kinds of guide for one plan, in the same text as the plan itself: the plan is entered
    // first, so the ranges find it.
    const QString guias = plano + QStringLiteral("[guias]\n90950 | SP/SADT | 42 | 500\n90950 | Internação | 9 | 100\n"
                                                 "90950 | consulta | 12 | 300\n");
    EXPECT_EQ(carrega(guias), (QStringList{"incluído: plano 90950", "incluído: guias SP/SADT do plano 90950",
                                           "incluído: guias Internação do plano 90950",
                                           "incluído: guias consulta do plano 90950"}));
    // The three ranges share one row, with each counter one below its first number: 42 is stored
    // as 41, 9 as 8 and 12 as 11. The last numbers are stored as given, and kinds without a range
    // stay null.
    EXPECT_EQ(conta("NUMERAGUIA", "CONVENIO = 90950 AND SADT = 41 AND FIM_SADT = 500 AND INTERNACAO = 8 "
                                  "AND FIM_INTERNACAO = 100 AND CONSULTA = 11 AND FIM_CONSULTA = 300 "
                                  "AND SOLICITA_INTER IS NULL AND HONO_INDIVIDUAL IS NULL"), 1);
    // Stands for guides issued since the first load: the counter moves from 41 to 45. Were the
    // second run to write 41 again, numbers already used would be issued twice.
    db::exec(db(), "UPDATE NUMERAGUIA SET SADT = 45 WHERE CONVENIO = 90950");
    db().defaultTransaction().commit();
    EXPECT_EQ(carrega(guias), (QStringList{"já cadastrado: plano 90950", "já cadastrado: guias SP/SADT do plano 90950",
                                           "já cadastrado: guias Internação do plano 90950",
                                           "já cadastrado: guias consulta do plano 90950"}));
    // "SADT" is the same kind as "SP/SADT", so this other range is turned away too, and the report
    // repeats the name as it was typed.
    EXPECT_EQ(carrega("[guias]\n90950 | SADT | 1 | 9999"), QStringList{"já cadastrado: guias SADT do plano 90950"});
    EXPECT_EQ(conta("NUMERAGUIA", "CONVENIO = 90950 AND SADT = 45 AND FIM_SADT = 500 AND INTERNACAO = 8 AND CONSULTA = 11"), 1);
    // A kind the plan had no range of joins its row.
    EXPECT_EQ(carrega("[guias]\n90950 | Honorário Individual | 1 | 50"),
              QStringList{"incluído: guias Honorário Individual do plano 90950"});
    // A range starting at 1 stores 0, which differs from null: zero means nothing issued yet, null
    // means no range. The SADT counter beside it keeps its 45.
    EXPECT_EQ(conta("NUMERAGUIA", "CONVENIO = 90950 AND HONO_INDIVIDUAL = 0 AND FIM_HONO_INDIVIDUAL = 50 AND SADT = 45"), 1);
    // However many kinds are added, and in however many runs, the plan has a single row.
    EXPECT_EQ(conta("NUMERAGUIA"), 1);
}

TEST_F(ImplantacaoGuias, eachRefusalOfARangeSaysWhyAndWritesNothing)
{
    // The plan has to be there first, or the cases for 90950 would be refused for a missing plan
    // before their own mistake was reached.
    ASSERT_EQ(carrega(plano), QStringList{"incluído: plano 90950"});
    const QString guias = QStringLiteral("recusado: guias ");
    // Each case isolates one mistake. "0" is refused even though it is a single digit, because the
    // range's first number has to be at least 1. "1.000" fails on its dot, as only digits are
    // taken, and 500 to 42 fails on order although both numbers are valid.
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"90951 | SP/SADT | 1 | 10", guias + "SP/SADT do plano 90951: o plano 90951 não está cadastrado"},
        {"SAUDE | SP/SADT | 1 | 10", guias + "SP/SADT do plano SAUDE: o plano é o código de um plano cadastrado: \"SAUDE\""},
        {"90950 | odonto | 1 | 10", guias + "odonto do plano 90950: a guia é consulta, SP/SADT, internação, solicitação de "
                                             "internação ou honorário individual: \"odonto\""},
        {"90950 | SP/SADT | 0 | 10", guias + "SP/SADT do plano 90950: o primeiro número tem de 1 a 15 algarismos: \"0\""},
        {"90950 | SP/SADT | 1 | ", guias + "SP/SADT do plano 90950: o último número tem de 1 a 15 algarismos: \"\""},
        {"90950 | SP/SADT | 1 | 1.000", guias + "SP/SADT do plano 90950: o último número tem de 1 a 15 algarismos: \"1.000\""},
        {"90950 | SP/SADT | 500 | 42", guias + "SP/SADT do plano 90950: o último número (42) vem antes do primeiro (500)"},
        {"90950 | SP/SADT | 1 | 10 | 20", guias + "SP/SADT do plano 90950: campos demais (4: plano | guia | primeiro número | "
                                                   "último número)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega("[guias]\n" + c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // Not even an empty row for the plan may remain, although the plan itself was loaded.
    EXPECT_EQ(conta("NUMERAGUIA"), 0);
}

}  // namespace
