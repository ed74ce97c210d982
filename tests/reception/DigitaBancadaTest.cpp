// The hand-over of an attendance's laboratory exams to the benches: which items go, the one
// report header per attendance, and a second run that adds only what is missing.
#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reception/xDigitaBancada.h"

namespace digitabancadatest {
namespace {

// The attendance that faixa() asks for and that item() books on by default; 501 in SetUp is the
// one that must stay untouched.
constexpr int kAtendimento = 500;
const QDate kDia(2026, 4, 14);

// Each test starts from the benches and services of SetUp, books its own items with item(), runs
// the hand-over with roda() and then checks both the returned lines and the stored rows.
class DigitaBancada : public support::DatabaseTest {
protected:
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", 77}, {"CONVENIO", 3},
                                          {"MATRICULA", "M-1"}, {"A_DATAFAT", QDateTime(kDia, QTime(8, 0))},
                                          {"MEDRESP", 20}});
        // A second attendance with a patient of its own, so a test can book an item that is valid
        // but belongs to somebody else's number.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 501}, {"CODIGOPAC", 78}, {"A_DATAFAT", QDateTime(kDia, QTime())}});
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 1}, {"BANCADA_DESCRICAO", "HEMATOLOGIA"}});
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 2}, {"BANCADA_DESCRICAO", "BIOQUIMICA"}});
        // Bench 150 lies outside the range that faixa() leaves in place, so TSH goes only when a
        // test raises bancada2 to 200.
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 150}, {"BANCADA_DESCRICAO", "EXTERNO"}});
        // HMG by its mnemonic, GLI by its code, TSH on a bench out of the usual range, RX not
        // a laboratory exam, URO on no bench.
        servico(1, "HMG", "40304361", "E");
        servico(2, "GLI", "40302040", "E");
        servico(3, "TSH", "40316521", "E");
        servico(4, "RX", "40805018", "R");
        servico(5, "URO", "40311210", "E");
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 1}, {"LAB", "HMG"}});
        // This link has no LAB and names the service by CODIGOAMB, which equals the A_CODAMB of
        // GLI. The other links go by LAB, so both ways of finding a bench are exercised.
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 2}, {"CODIGOAMB", "40302040"}});
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 150}, {"LAB", "TSH"}});
        // RX is tied to bench 1, which is in range, so its type R is the one thing left to keep it
        // out.
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 1}, {"LAB", "RX"}});
    }

    // The mnemonic serves as both A_NOME and LAB, so a BANCADAEXAME row with the same LAB text
    // finds the service.
    void servico(int codigo, const char* lab, const char* codamb, const char* tipo)
    {
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", codigo}, {"A_NOME", lab}, {"LAB", lab},
                                              {"A_CODAMB", codamb}, {"A_TIPO", tipo}});
    }

    // Books one item and returns its generated INDICE, which the report line later refers to. Day
    // and time sit in separate columns: DATA holds the day at midnight and HORA the time on the
    // fixed day 30/12/1899, so a range has to compare them separately.
    int item(int servico, const QDate& dia = kDia, const QTime& hora = QTime(9, 0), int atendimento = kAtendimento)
    {
        return support::insertRow(db(), "CPS2", {{"CODIGOCPS2", atendimento}, {"CODIGOSERV", servico}, {"QUANTIDADE", 1},
                                                 {"DATA", QDateTime(dia, QTime())},
                                                 {"HORA", QDateTime(QDate(1899, 12, 30), hora)}},
                                  "INDICE")
            .toInt();
    }

    // Sets only the attendance and a single day. Benches and hours keep the defaults of
    // FaixaBancada, and a test changes just the limit it is about.
    recepcao::FaixaBancada faixa() const
    {
        recepcao::FaixaBancada f;
        f.atendimento = kAtendimento;
        f.datainicio = kDia;
        f.datafim = kDia;
        return f;
    }

    // Commits after the hand-over, so a following roda() starts from stored rows as a separate run
    // at the desk would.
    std::vector<recepcao::BancadaDoLaudo> roda(const recepcao::FaixaBancada& f)
    {
        auto linhas = recepcao::DigitaBancada(db(), f);
        db().defaultTransaction().commitRetaining();
        return linhas;
    }

    // In CPSLAUDO2 the column CODIGOCPS2 holds the report's number, whereas in CPS2 the column of
    // the same name holds the attendance.
    int linhasDoLaudo(int laudo) { return support::countRows(db(), "CPSLAUDO2", "CODIGOCPS2 = :L", {{"L", laudo}}); }
};

// Five items are booked and two go: TSH falls to its bench 150, RX to its type and URO to having
// no bench. What remains is HMG on bench 1 and GLI on bench 2.
TEST_F(DigitaBancada, HandsLaboratoryItemsOfTheBenchRangeToOneReport)
{
    const int hmg = item(1);
    item(2);
    item(3);
    item(4);
    item(5);
    const auto linhas = roda(faixa());
    // An ASSERT, because the lines below index both elements and would read past the end of a
    // shorter result.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].bancada, 1);
    EXPECT_EQ(linhas[0].bancadanome, "HEMATOLOGIA");
    EXPECT_EQ(linhas[1].bancada, 2);
    EXPECT_EQ(linhas[1].bancadanome, "BIOQUIMICA");
    // There is one returned line per bench, but both benches share a single report.
    EXPECT_EQ(linhas[0].codlaudo, linhas[1].codlaudo);
    EXPECT_EQ(linhas[0].codigopac, 77);
    EXPECT_EQ(linhas[0].codigocps, kAtendimento);

    const int laudo = linhas[0].codlaudo;
    // NUMEROORIGEM ties the report to its attendance; CODIGOCPS of the same table is the report's
    // own number, which is why the two checks on CPSLAUDO1 use different columns.
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO1", "NUMEROORIGEM = :A", {{"A", kAtendimento}}), 1);
    EXPECT_EQ(linhasDoLaudo(laudo), 2);
    // INDICE1 must be the INDICE that item(1) returned, so the report line can be traced back to
    // the booked item.
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO2", "CODIGOCPS2 = :L AND INDICE1 = :I AND CODIGOSERV = 1 AND USER1 = 1",
                                 {{"L", laudo}, {"I", hmg}}),
              1);
    // Patient, plan, enrolment and doctor must match the CPS1 row of the attendance, while the
    // doctor's name comes from MEDICOS through code 20.
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO1",
                                 "CODIGOCPS = :L AND CODIGOPAC = 77 AND CONVENIO = 3 AND MATRICULA = 'M-1' "
                                 "AND MEDRESP = 20 AND NOMEMEDICO = 'DR VINTE'",
                                 {{"L", laudo}}),
              1);
}

// GLI is booked after the first run. The second run must find the existing report and add one line
// to it, and the third, with nothing new booked, must leave the count at two.
TEST_F(DigitaBancada, SecondRunAddsOnlyWhatIsMissing)
{
    item(1);
    // at(0) throws on an empty result, so a failed first run stops the test here.
    const int primeiro = roda(faixa()).at(0).codlaudo;
    item(2);
    const auto linhas = roda(faixa());
    // Bench 1 is returned again although its item went in the first run: the result covers the
    // benches of the whole range, not just what was added.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].codlaudo, primeiro);
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO1", "NUMEROORIGEM = :A", {{"A", kAtendimento}}), 1);
    EXPECT_EQ(linhasDoLaudo(primeiro), 2);
    roda(faixa());
    EXPECT_EQ(linhasDoLaudo(primeiro), 2);
}

// An imaging report of the same attendance is not where the laboratory's items go.
TEST_F(DigitaBancada, ImagingReportOfTheAttendanceIsLeftAlone)
{
    // This report has the same NUMEROORIGEM as the laboratory's would have, and its one line is
    // the RX service. The attendance number alone is therefore not enough to choose the report to
    // add to.
    const int imagem = support::insertRow(db(), "CPSLAUDO1", {{"NUMEROORIGEM", kAtendimento}}, "CODIGOCPS").toInt();
    support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", imagem}, {"CODIGOSERV", 4}});
    item(1);
    const auto linhas = roda(faixa());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_NE(linhas[0].codlaudo, imagem);
    EXPECT_EQ(linhasDoLaudo(imagem), 1);
}

// One row of the range table. The day and hour go into the booked items, bancada2 into the range;
// bancadas is also the expected number of report lines, since each case books one item per bench.
struct CasoFaixa {
    const char* nome;
    QDate dia;
    QTime hora;
    int bancada2;
    int bancadas;   // rows returned
};

class DigitaBancadaFaixa : public DigitaBancada, public ::testing::WithParamInterface<CasoFaixa> {};

// Books HMG on bench 1 and TSH on bench 150 at the same moment, then runs with hours from 7:00 to
// 18:00. A day or hour outside the range removes both; the bench limit removes only TSH.
TEST_P(DigitaBancadaFaixa, OnlyItemsInsideTheRangesGo)
{
    const CasoFaixa& c = GetParam();
    item(1, c.dia, c.hora);
    item(3, c.dia, c.hora);
    auto f = faixa();
    f.bancada2 = c.bancada2;
    f.horainicio = QTime(7, 0);
    f.horafim = QTime(18, 0);
    EXPECT_EQ(static_cast<int>(roda(f).size()), c.bancadas) << c.nome;
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO2"), c.bancadas) << c.nome;
}

// With limit 100 only bench 1 goes, with 200 both do. 6:59 is a minute before the start and gives
// 0, while 18:00 equals the end and still gives 2, so the last hour is inclusive.
INSTANTIATE_TEST_SUITE_P(Casos, DigitaBancadaFaixa,
                         ::testing::Values(CasoFaixa{"inside", kDia, QTime(9, 0), 100, 1},
                                           CasoFaixa{"wider bench range", kDia, QTime(9, 0), 200, 2},
                                           CasoFaixa{"day after", kDia.addDays(1), QTime(9, 0), 200, 0},
                                           CasoFaixa{"too early", kDia, QTime(6, 59), 200, 0},
                                           CasoFaixa{"last hour", kDia, QTime(18, 0), 200, 2}));

// First the item sits on 501 while the range asks for 500, then the range asks for 999, which has
// no CPS1 row. The final count shows that no empty report header is left behind by either run.
TEST_F(DigitaBancada, AnotherAttendanceOrAnUnknownOneHandsNothing)
{
    item(1, kDia, QTime(9, 0), 501);
    EXPECT_TRUE(roda(faixa()).empty());
    auto f = faixa();
    f.atendimento = 999;
    EXPECT_TRUE(roda(f).empty());
    EXPECT_EQ(support::countRows(db(), "CPSLAUDO1"), 0);
}

}  // namespace
}  // namespace digitabancadatest
