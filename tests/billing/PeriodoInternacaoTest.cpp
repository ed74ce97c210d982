// Treatment periods of an inpatient account: the instalment number of a new period and
// the receivable that a closed private-pay period sends to the financial module.
#include "InternacaoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace contatest {
namespace {

// Saves treatment periods and follows the receivable they leave in the finance database. A
// receivable case calls particular(), opens a stay, gives it an item and then posts the period or
// an item, which sets off the export. The export depends on an end date, a total above zero, a
// customer for the plan and the ExpFinDreno parameter, and the negative cases take these away one
// at a time. Cases with a second workstation commit its changes before the post under test, since
// that post has to find them.
constexpr int kCliente = 900;

class PeriodoInternacao : public InternacaoTest {
protected:
    void preparaBanco() override
    {
        InternacaoTest::preparaBanco();
        // DEPTO 4 is the user's department and 33 its number on the finance side. The receivable
        // must show 33.
        support::insertRow(db(), "DEPTO", {{"DEPTO", 4}, {"NOME", "FATURAMENTO"}, {"DEPTOFIN", 33}});
    }
    // A private-pay plan exported by the company, its customer in the stock database.
    void particular(bool comCliente = true)
    {
        // The company and the plan each carry a flag for private pay, and the user's department
        // supplies the finance number. Cases call this before opening the stay.
        empresa({{"EXPCPSPARTICULAR", "S"}, {"EXPCPSGLOSA", "N"}});
        convenio({{"PARTICULAR", "S"}});
        db::exec(db(), "UPDATE USUARIOS SET DEPTO = 4 WHERE CODIGO = :U", {{"U", kUsuario}});
        // Without this row the plan has no customer to bill, which is the situation the warning
        // case needs.
        if (comCliente)
            support::insertRow(stockDb(), "CADASTRO", {{"FORNECEDOR", kCliente}, {"NOME", "PARTICULAR"}, {"CONVENIO", kConvenio},
                                                       {"CUSTOS", 12}});
    }
    // A charged item of the period, stored directly.
    void itemDe(int codigocps, double valor)
    {
        // Written straight to the table, not through inter3(), so the value is exactly the one
        // given and no item pricing runs. The period has to be posted again afterwards for the
        // export to take the item in.
        support::insertRow(db(), "INTER3", {{"CODIGOINT", codigocps}, {"TRATAMENTO", 1}, {"A_DATA", dia(referencia())},
                                            {"A_HORA", hora(11)}, {"CODIGOAMB", "40301010"}, {"CODIGOSERV", 1},
                                            {"A_MEDICOS", kMedico}, {"QUANTIDADE", 1}, {"A_CODMOE", 1},
                                            {"CODIGO", kUsuario}, {"VALOR", valor}, {"COBRAR", "S"}});
    }
    void repostaPeriodo()
    {
        // The refresh brings in what was stored behind the dataset. Going through edit() then
        // makes post() a real save although no field was changed.
        inter2().refresh();
        inter2().edit();
        inter2().post();
    }
    // With no condition it counts the whole CPR1 table, so a result of 0 means that nothing was
    // sent under any document.
    int receber(const QString& condicao = {}, const QVariantMap& valores = {})
    {
        return support::countRows(financeDb(), "CPR1", condicao, valores);
    }
};

TEST_F(PeriodoInternacao, newPeriodTakesTheNextInstalmentAndTheAttendancesDefaults)
{
    // The last argument leaves the stay without a period, so the first append has to start at
    // instalment 1. The attendance's A_TIPO of 2 is what TIPOGUIA is expected to copy.
    const int atendimento = internacao({}, {{"A_TIPO", "2"}}, false);
    inter2().append();
    EXPECT_EQ(periodoCampo("PARCELA").asInteger(), 1);
    EXPECT_EQ(periodoCampo("CODIGOINT").asInteger(), atendimento);
    EXPECT_EQ(periodoCampo("TIPOGUIA").asString(), QStringLiteral("2"));
    EXPECT_EQ(periodoCampo("CONVENIO").asInteger(), kConvenio);
    EXPECT_EQ(periodoCampo("A_VIA").asString(), QStringLiteral("0"));
    EXPECT_EQ(periodoCampo("FATURA").asString(), QStringLiteral("1"));
    EXPECT_EQ(periodoCampo("USER1").asInteger(), kUsuario);
    // The draft is dropped unsaved, so it cannot count as an instalment in the second half.
    inter2().cancel();

    // Instalments 1 and 3 leave a gap on purpose. The next one is the highest plus one, 4, not the
    // missing 2 and not the 3 that counting rows would give.
    periodo(atendimento, 1, {{"PARCELA", 1}});
    periodo(atendimento, 2, {{"PARCELA", 3}});
    abreInternacao(atendimento);
    inter2().append();
    EXPECT_EQ(periodoCampo("PARCELA").asInteger(), 4);
}

// Another workstation opens a period of the same admission while this one is adding
// one: the number shown here is taken again when it is saved, and no number repeats.
TEST_F(PeriodoInternacao, periodOpenedByAnotherWorkstationMeanwhileTakesTheNextNumber)
{
    const int atendimento = internacao({}, {}, false);
    inter2().append();
    ASSERT_EQ(periodoCampo("PARCELA").asInteger(), 1);
    // The treatment number tells the two rows apart later: this workstation's is 1, the other's is
    // 2.
    periodoCampo("TRATAMENTO").setAsInteger(1);
    std::unique_ptr<db::Database> outra = secondConnection();
    {
        db::Transaction tr(*outra);
        // The other side locks the admission's row before it inserts instalment 1. The block ends
        // after the commit, so the lock is released and the row visible when post() runs below.
        db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", atendimento}}, &tr);
        db::exec(*outra, "INSERT INTO INTER2 (CODIGOINT, TRATAMENTO, PARCELA) VALUES (:C, 2, 1)", {{"C", atendimento}}, &tr);
        tr.commit();
    }
    // The number shown was 1, but that is now taken, so the saved row must carry 2.
    inter2().post();
    EXPECT_EQ(support::countRows(db(), "INTER2", "CODIGOINT = :C AND PARCELA = 2 AND TRATAMENTO = 1",
                                 {{"C", atendimento}}),
              1);
    // The key refuses a repeated number whatever path writes it.
    EXPECT_THROW(db::exec(*outra, "INSERT INTO INTER2 (CODIGOINT, TRATAMENTO, PARCELA) VALUES (:C, 3, 2)",
                          {{"C", atendimento}}),
                 db::EngineError);
}

TEST_F(PeriodoInternacao, closedPrivatePayPeriodSendsItsReceivable)
{
    particular();
    // The apostrophe checks that the patient's name reaches the description whole and does not
    // break a statement on the way.
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = :N WHERE CODIGOPAC = :P", {{"N", "JOANA D'ARC"}, {"P", kPaciente}});
    // The end date closes the period and also becomes the due date of the receivable, three days
    // after the reference date.
    const int atendimento = internacao({{"A_DATAFIM", dia(referencia().addDays(3))}});
    itemDe(atendimento, 150.25);
    repostaPeriodo();

    // The document is CPS followed by the stay's code. It is the key by which a later export finds
    // the receivable to replace.
    const QString documento = QStringLiteral("CPS") + QString::number(atendimento);
    ASSERT_EQ(receber("DOCUMENTO = :D", {{"D", documento}}), 1);
    db::Statement q(financeDb());
    q.setSql("SELECT CLIFOR, DEPTO, CUSTOS, TIPO, VALOR, DESCRICAO, VENCIMENTO FROM CPR1 WHERE DOCUMENTO = :D");
    q.param("D").setValue(documento);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kCliente);
    // The number is the department's DEPTOFIN, not the 4 stored on the user. The 12 below comes
    // from the customer's CUSTOS.
    EXPECT_EQ(q.value(1).toInt(), 33);
    EXPECT_EQ(q.value(2).toInt(), 12);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 150.25);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Referente a CPS: %1/1 do Paciente JOANA D'ARC").arg(atendimento));
    EXPECT_EQ(q.value(6).toDate(), referencia().addDays(3));
    q.close();

    // Posting it again replaces the receivable.
    repostaPeriodo();
    EXPECT_EQ(receber("DOCUMENTO = :D", {{"D", documento}}), 1);
    // Counted without a condition: a row left over from the first export would make it 2.
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 1);
}

// Another workstation closed the private-pay period while an item was being added here:
// the item's post finds the period closed and sends its receivable from the period's
// whole row as stored, not from the row this workstation read before.
TEST_F(PeriodoInternacao, itemPostedIntoAPeriodClosedMeanwhileSendsTheReceivableFromTheStoredRow)
{
    particular();
    // A CH above zero gives the item a value. A period with a zero total would send nothing.
    servico("40301010", {{"CH", 100.0}});
    // The stay is read here while still open. The change below therefore makes this workstation's
    // copy of the period out of date.
    const int atendimento = internacao();
    std::unique_ptr<db::Database> outra = secondConnection();
    db::exec(*outra, "UPDATE INTER2 SET A_DATAFIM = :F, TIPOGUIA = '2' WHERE CODIGOINT = :C",
             {{"F", dia(referencia().addDays(3))}, {"C", atendimento}});
    // The statement above ran in the connection's default transaction, so it must be committed
    // before this workstation can see it.
    outra->defaultTransaction().commit();

    lancaInter("40301010", {{"A_MEDICOS", kMedico}});
    // TIPOGUIA is not part of the receivable. It is checked to show that the whole period was read
    // again, not just its end date.
    EXPECT_EQ(periodoCampo("TIPOGUIA").asString(), QStringLiteral("2"));
    const QString documento = QStringLiteral("CPS") + QString::number(atendimento);
    ASSERT_EQ(receber("DOCUMENTO = :D", {{"D", documento}}), 1);
    // The expected amount is read from the stored period, so the test does not depend on how the
    // item is priced. The check for more than zero keeps the comparison from passing on two empty
    // amounts.
    const QVariant total = db::scalar(db(), "SELECT TOTAL FROM INTER2 WHERE CODIGOINT = :C", {{"C", atendimento}});
    ASSERT_GT(total.toDouble(), 0);
    db::Statement q(financeDb());
    q.setSql("SELECT VALOR, VENCIMENTO FROM CPR1 WHERE DOCUMENTO = :D");
    q.param("D").setValue(documento);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), total.toDouble());
    EXPECT_EQ(q.value(1).toDate(), referencia().addDays(3));
    q.close();
}

// A closed or open period, the value of its item and the ExpFinDreno setting. A total of 0 means
// that no item is stored.
struct CasoSemExportacao {
    const char* nome;
    bool comFim;
    double total;
    const char* expFinDreno;
};

class SemExportacao : public PeriodoInternacao, public ::testing::WithParamInterface<CasoSemExportacao> {};

TEST_P(SemExportacao, periodIsSavedWithoutAReceivable)
{
    const CasoSemExportacao& c = GetParam();
    particular();
    parametro(QStringLiteral("ExpFinDreno"), QString::fromLatin1(c.expFinDreno));
    const int atendimento =
        internacao(c.comFim ? QVariantMap{{"A_DATAFIM", dia(referencia().addDays(3))}} : QVariantMap{});
    if (c.total > 0)
        itemDe(atendimento, c.total);
    repostaPeriodo();
    // Browse shows that the save went through: a missing condition skips the export quietly and
    // does not hold the period back.
    EXPECT_EQ(inter2().state(), db::State::Browse);
    EXPECT_EQ(receber(), 0);
}

// Each row fails one condition and meets the others. The first has a value but no end date, the
// second an end date but no value, and the third has both and is stopped by N alone.
const CasoSemExportacao kSemExportacao[] = {
    {"withoutEndDate", false, 80.0, ""},
    {"withZeroTotal", true, 0.0, ""},
    {"whenTheDrainParameterSaysNo", true, 80.0, "N"},
};

INSTANTIATE_TEST_SUITE_P(Casos, SemExportacao, ::testing::ValuesIn(kSemExportacao),
                         [](const ::testing::TestParamInfo<CasoSemExportacao>& i) { return std::string(i.param.nome); });

TEST_F(PeriodoInternacao, planWithoutCustomerWarnsAndSavesThePeriod)
{
    particular(false);
    const int atendimento = internacao({{"A_DATAFIM", dia(referencia().addDays(3))}});
    itemDe(atendimento, 80.0);
    // A missing customer only warns: the post finishes and nothing is sent. The next test shows
    // the other outcome, where a failing export aborts the post.
    dialogs.expect(ui::Warning, QStringLiteral("Convênio não associado ao financeiro"));
    repostaPeriodo();
    EXPECT_EQ(inter2().state(), db::State::Browse);
    EXPECT_EQ(receber(), 0);
}

TEST_F(PeriodoInternacao, failingExportKeepsThePeriodInEdit)
{
    particular();
    const int atendimento = internacao({{"A_DATAFIM", dia(referencia().addDays(3))}});
    itemDe(atendimento, 80.0);
    // Without its procedure the export fails inside the finance database, after all the conditions
    // for sending have been met. The drop is committed so that it holds for the export.
    db::exec(financeDb(), "DROP PROCEDURE LANCACPRFIN");
    financeDb().defaultTransaction().commit();
    // The steps of repostaPeriodo() are written out so that the expected abort can come only from
    // post(), not from the refresh or the edit.
    inter2().refresh();
    inter2().edit();
    dialogs.expect(ui::Error, QStringLiteral("Erro na exportação para o financeiro"));
    EXPECT_THROW(inter2().post(), db::Abort);
    // The period stays in edit, so what the user entered is kept and the save can be tried again.
    EXPECT_EQ(inter2().state(), db::State::Edit);
}

}  // namespace
}  // namespace contatest
