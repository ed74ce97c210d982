// The stored totals of an account: charged items only, each to the cent with halves to
// even; a sent account keeps its totals; inpatient accounts from their periods, type 7
// from its items; a failing update reaches the caller.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/util/Exact.h"

namespace contatest {
namespace {

// The tests write items by SQL, run the calculation through calcula, and compare the stored totals
// with sums taken from the rows by other means. VALORTOTAL holds the procedures and TOTALMATMED
// the materials and medicines.
class TotalConta : public ItensContaTest {
protected:
    void preparaBanco() override
    {
        ItensContaTest::preparaBanco();
        // Items of CPS3 count only if their product exists in MATMED, so this product is what
        // makes the tests' materials chargeable.
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 5001}, {"A_CODAMB", "72140046"}, {"A_NOME", "GAZE"}, {"CODIGO", 1},
                                            {"A_ATIVO", "S"}});
    }
    void procedimento(int conta, double valor, const char* cobrar)
    {
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", conta}, {"CODIGOAMB", "10101012"}, {"VALOR", valor},
                                          {"COBRAR", cobrar}, {"QUANTIDADE", 1}});
    }
    void matmed(int conta, double unitario, const char* cobrar, int quantidade = 1)
    {
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", conta}, {"CODIGOMM", 5001}, {"UNITARIO", unitario},
                                          {"QUANTIDADE", quantidade}, {"COBRAR", cobrar}});
    }
    // Order matters: the account is made current, both item datasets are brought up to date, and
    // only then is the total calculated.
    void calcula(int conta)
    {
        abre(conta);
        if (!Dados->CPS3->active())
            Dados->CPS3->open();
        // The rows were inserted by SQL behind the datasets' backs, so without these refreshes the
        // calculation could work on old items.
        Dados->CPS2->refresh();
        Dados->CPS3->refresh();
        Dados->CalculaTotalCPS();
    }
    double total(int conta, const char* coluna) { return coluna_(conta, coluna).toDouble(); }
    // The account's charged rows as the checker adds them: each at its cents, halves to even.
    util::Currency somaDasLinhas(db::Database& banco, int conta, const char* origem)
    {
        db::Statement q(banco);
        q.setSql(QString::fromLatin1(origem));
        q.param("C").setValue(conta);
        q.execute();
        // Each row is rounded before it is added. Three rows of 3.3333333333 give 9.99 this way,
        // where rounding the finished sum would give 10.00.
        util::Currency soma;
        while (q.next())
            soma += util::Currency::cents(q.value(0).toDouble());
        return soma;
    }
    util::Currency itensCobrados(db::Database& banco, int conta)
    {
        return somaDasLinhas(banco, conta, "SELECT VALOR FROM CPS2 WHERE CODIGOCPS2 = :C AND COBRAR = 'S'");
    }
    // The inner join leaves out items whose product is not in MATMED, so even a charged row with
    // product 9 adds nothing.
    util::Currency matmedCobrados(db::Database& banco, int conta)
    {
        return somaDasLinhas(banco, conta,
                             "SELECT CPS3.TOTAL FROM CPS3 JOIN MATMED ON MATMED.CODIGOMM = CPS3.CODIGOMM "
                             "WHERE CPS3.CODIGOCPS = :C AND CPS3.COBRAR = 'S'");
    }
    // Reads a total as the database stores it, with null taken as zero. The column's name is put
    // into the text because SQL parameters can stand only for values.
    util::Currency guardada(db::Database& banco, int conta, const char* coluna)
    {
        return db::values::toCurrency(db::scalar(banco,
                                                 QStringLiteral("SELECT COALESCE(%1, 0) FROM CPS1 WHERE CODIGOCPS = :C")
                                                     .arg(QLatin1String(coluna)),
                                                 {{"C", conta}}));
    }
    QVariant coluna_(int conta, const char* nome) { return coluna("CPS1", QString::fromLatin1(nome), "CODIGOCPS", conta); }
};

TEST_F(TotalConta, onlyChargedItemsCountEachToTheCent)
{
    const int conta = atendimento();
    // Both charged values are exact halves of a cent in binary. 10.125 goes down to 10.12 and
    // 2.375 up to 2.38, each to its even cent; rounding halves up would give 10.13. The N and B
    // rows must add nothing.
    procedimento(conta, 10.125, "S");
    procedimento(conta, 99, "N");
    procedimento(conta, 50, "B");
    matmed(conta, 2.375, "S");
    matmed(conta, 7, "N", 3);
    calcula(conta);
    EXPECT_DOUBLE_EQ(total(conta, "VALORTOTAL"), 10.12);
    EXPECT_DOUBLE_EQ(total(conta, "TOTALMATMED"), 2.38);
    // The open CPSTOTAL dataset must show the new total too, not only the table.
    EXPECT_DOUBLE_EQ(Dados->CPSTOTAL->field(QStringLiteral("VALORTOTAL")).asFloat(), 10.12);
}

TEST_F(TotalConta, theMatMedTotalsAreTheQuantityTimesTheUnitPriceToTheEvenCent)
{
    // The database's column rounds as Currency::cents does: exactly, halves to the even cent.
    const struct {
        // The cases separate exact decimal rounding from near misses. 2.675 must give 2.68,
        // although its binary double lies slightly below the half. 3 x 0.335 is exactly 1.005 and
        // goes to 1.00. 1.01495 must give 1.01; rounding first to 1.015 would lead to 1.02.
        int quantidade;
        double unitario;
        const char* total;
    } casos[] = {{1, 1.015, "1.02"}, {1, 1.025, "1.02"},  {1, 2.675, "2.68"}, {3, 0.335, "1.00"},
                 {2, 0.5125, "1.02"}, {1, 1.01495, "1.01"}, {1, 8.809, "8.81"}, {2, 4.4045, "8.81"},
                 {7, 0.1, "0.70"},   {-1, 1.025, "-1.02"}, {0, 3.5, "0.00"}};
    const int conta = atendimento();
    // The period has to exist before its items, since its A_VALOR1 is checked after each one.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", conta}, {"TRATAMENTO", 1}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unitario);
        // Only one item exists at a time, so the SELECTs without a condition read that row.
        // Deleting the INTER32 row must also take its amount out of the period, because A_VALOR1
        // is compared with the new item alone.
        db::exec(db(), "DELETE FROM CPS3");
        matmed(conta, c.unitario, "S", c.quantidade);
        db::exec(db(), "DELETE FROM INTER32");
        support::insertRow(db(), "INTER32", {{"CODIGOINT", conta}, {"TRATAMENTO", 1}, {"CODIGOMM", 5001},
                                             {"QUANTIDADE", c.quantidade}, {"VALOR", c.unitario}, {"GLOSA", 0.01}});
        // The product is kept exact until the single rounding to cents. Multiplying as doubles
        // could push a half to either side.
        const util::Currency esperado = util::Currency::cents(util::Exact(c.quantidade) * c.unitario);
        EXPECT_EQ(esperado.toPlainString(), c.total);
        for (const char* tabela : {"CPS3", "INTER32"}) {
            const QVariant total = db::scalar(db(), QStringLiteral("SELECT TOTAL FROM %1").arg(QLatin1String(tabela)));
            EXPECT_EQ(util::Currency::fromDouble(total.toDouble()), esperado) << tabela;
        }
        // The period's mat/med total moves by the item's total as it prints.
        const QVariant periodo = db::scalar(db(), "SELECT A_VALOR1 FROM INTER2 WHERE CODIGOINT = :C", {{"C", conta}});
        EXPECT_EQ(util::Currency::fromDouble(periodo.toDouble()), esperado);
        const QVariant liquido = db::scalar(db(), "SELECT LIQUIDO FROM INTER32");
        // The net value is the rounded total less the GLOSA: for 1 x 1.015 that is 1.02 - 0.01 =
        // 1.01.
        EXPECT_EQ(util::Currency::fromDouble(liquido.toDouble()), esperado - util::Currency::parse("0.01"));
    }
}

TEST_F(TotalConta, printedRowsOfTheAccountAddUpToItsTotal)
{
    // Each row as the account shows it, at its cents, and the total the account stores.
    const int conta = atendimento();
    for (double v : {3.3333333333, 3.3333333333, 3.3333333333, 0.125, 0.135})
        procedimento(conta, v, "S");
    for (double u : {1.015, 0.335})
        matmed(conta, u, "S");
    // The stored totals are calculated first, then compared with a sum built separately from the
    // rows.
    calcula(conta);
    util::Currency linhas;
    db::Statement q(db());
    q.setSql("SELECT VALOR FROM CPS2 WHERE CODIGOCPS2 = :C UNION ALL SELECT TOTAL FROM CPS3 WHERE CODIGOCPS = :C");
    q.param("C").setValue(conta);
    q.execute();
    // Each amount goes through its printed text, so the sum is the one a reader would get by
    // adding the lines on paper.
    while (q.next())
        linhas += util::Currency::parse(util::Currency::cents(q.value(0).toDouble()).toPlainString());
    EXPECT_EQ(linhas.toPlainString(), "11.61");   // 3 x 3.33 + 0.12 + 0.14 + 1.02 + 0.34
    EXPECT_EQ((util::Currency::fromDouble(total(conta, "VALORTOTAL")) + util::Currency::fromDouble(total(conta, "TOTALMATMED")))
                  .toPlainString(),
              linhas.toPlainString());
}

TEST_F(TotalConta, accountWithoutChargedItemsTotalsZero)
{
    const int conta = atendimento();
    procedimento(conta, 40, "N");
    calcula(conta);
    EXPECT_FALSE(coluna_(conta, "VALORTOTAL").isNull());
    EXPECT_DOUBLE_EQ(total(conta, "VALORTOTAL"), 0);
    EXPECT_DOUBLE_EQ(total(conta, "TOTALMATMED"), 0);
}

TEST_F(TotalConta, sentAccountKeepsItsTotals)
{
    // FATURA marks the account as sent. Its totals of 3 and 1 deliberately disagree with the
    // charged item of 40, so any recalculation would show.
    const int conta = atendimento({{"FATURA", 7}, {"VALORTOTAL", 3.0}, {"TOTALMATMED", 1.0}});
    procedimento(conta, 40, "S");
    calcula(conta);
    EXPECT_DOUBLE_EQ(total(conta, "VALORTOTAL"), 3);
    EXPECT_DOUBLE_EQ(total(conta, "TOTALMATMED"), 1);
}

TEST_F(TotalConta, typeSevenFromItemsTypeThreeFromPeriods)
{
    const int sete = atendimento({{"CODIGOPLA", 7}});
    procedimento(sete, 12, "S");
    // The type 7 account also gets a period, without values, so a total of 12 can only come from
    // its items.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", sete}, {"TRATAMENTO", 1}});
    calcula(sete);
    EXPECT_DOUBLE_EQ(total(sete, "VALORTOTAL"), 12);

    const int tres = atendimento({{"CODIGOPLA", 3}});
    // This item must not count for type 3. The expected 20.5 comes from INTER3, and the 2.5 is 2 x
    // 1.25 from INTER32.
    procedimento(tres, 12, "S");
    support::insertRow(db(), "INTER3", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}, {"VALOR", 20.5}, {"COBRAR", "S"}});
    support::insertRow(db(), "INTER32", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}, {"CODIGOMM", 5001}, {"QUANTIDADE", 2},
                                         {"VALOR", 1.25}, {"COBRAR", "S"}});
    // The period is inserted after its items, and the totals must still include them.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}});
    abre(tres);
    Dados->Inter2->close();
    calcula(tres);
    EXPECT_DOUBLE_EQ(total(tres, "VALORTOTAL"), 20.5);
    EXPECT_DOUBLE_EQ(total(tres, "TOTALMATMED"), 2.5);
}

// The sums the account keeps follow every way its items are written: a form's post, a
// direct update of the values or of the charge mark, a delete, a move to another account.
TEST_F(TotalConta, theKeptSumsFollowEveryWriteOfTheItems)
{
    const int conta = atendimento();
    const int outra = atendimento();
    // The steps build on each other, so their order matters. "percentage" multiplies every row by
    // 0.7, including the uncharged 99, which "charged again" then brings into the sum. ROWS 1
    // moves just one of the two charged rows of 10101012, leaving the other for "delete".
    const struct {
        const char* passo;
        const char* sql;
    } passos[] = {
        {"insert", "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, VALOR, COBRAR) VALUES (:C, '10101012', 10.125, 'S')"},
        {"not charged", "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, VALOR, COBRAR) VALUES (:C, '10101012', 99, 'N')"},
        {"second", "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, VALOR, COBRAR) VALUES (:C, '10101013', 0.135, 'S')"},
        {"percentage", "UPDATE CPS2 SET VALOR = VALOR * 0.7 WHERE CODIGOCPS2 = :C"},
        {"charged again", "UPDATE CPS2 SET COBRAR = 'S' WHERE CODIGOCPS2 = :C AND COBRAR = 'N'"},
        {"uncharged", "UPDATE CPS2 SET COBRAR = 'N' WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101013'"},
        {"other column", "UPDATE CPS2 SET QUANTIDADE = 2 WHERE CODIGOCPS2 = :C"},
        {"matmed", "INSERT INTO CPS3 (CODIGOCPS, CODIGOMM, UNITARIO, QUANTIDADE, COBRAR) VALUES (:C, 5001, 1.015, 3, 'S')"},
        {"unknown product", "INSERT INTO CPS3 (CODIGOCPS, CODIGOMM, UNITARIO, QUANTIDADE, COBRAR) VALUES (:C, 9, 4, 1, 'S')"},
        {"matmed quantity", "UPDATE CPS3 SET QUANTIDADE = QUANTIDADE + 1 WHERE CODIGOCPS = :C"},
        {"transfer", "UPDATE CPS2 SET CODIGOCPS2 = :O WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101012' AND COBRAR = 'S' "
                     "ROWS 1"},
        {"matmed transfer", "UPDATE CPS3 SET CODIGOCPS = :O WHERE CODIGOCPS = :C AND CODIGOMM = 5001"},
        {"delete", "DELETE FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101012'"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        QVariantMap valores{{"C", conta}};
        // Only the two transfer steps name the second account.
        if (QString::fromLatin1(p.sql).contains(":O"))
            valores.insert("O", outra);
        db::exec(db(), QString::fromLatin1(p.sql), valores);
        // Both accounts are checked after every step, since a transfer has to lower one and raise
        // the other by the same rows.
        for (int c : {conta, outra}) {
            calcula(c);
            // The expected value is added up again from the rows, so it does not depend on the
            // sums the account keeps.
            EXPECT_EQ(util::Currency::fromDouble(total(c, "VALORTOTAL")), itensCobrados(db(), c)) << c;
            EXPECT_EQ(util::Currency::fromDouble(total(c, "TOTALMATMED")), matmedCobrados(db(), c)) << c;
        }
    }
    // Guards against an empty success: had the transfers moved nothing, the comparisons for the
    // second account would only have matched zero with zero.
    EXPECT_FALSE(itensCobrados(db(), outra).isZero());
    EXPECT_FALSE(matmedCobrados(db(), outra).isZero());
}

// Two workstations post into one account: the second waits its turn on the attendance row
// (its write fails whole while the first one's is open) and the sums stay those of the rows.
TEST_F(TotalConta, twoWorkstationsPostingIntoOneAccountKeepItsSums)
{
    const int conta = atendimento();
    // The account must be committed before the other connections can see it.
    db().defaultTransaction().commit();
    auto estacao1 = secondConnection();
    auto estacao2 = secondConnection();
    const QString insere = QStringLiteral(
        "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, VALOR, COBRAR) VALUES (:C, '10101012', :V, 'S')");
    // The stations take turns and commit each time, so these six posts do not collide. They add
    // 1.25 + 2.50 + 3.75 = 7.50 and 2.50 + 5.00 + 7.50 = 15.00.
    for (int i = 1; i <= 3; ++i) {
        db::exec(*estacao1, insere, {{"C", conta}, {"V", 1.25 * i}});
        estacao1->defaultTransaction().commit();
        db::exec(*estacao2, insere, {{"C", conta}, {"V", 2.5 * i}});
        estacao2->defaultTransaction().commit();
    }
    // Left uncommitted on purpose, so the first station still holds the attendance row when the
    // second one writes.
    db::exec(*estacao1, insere, {{"C", conta}, {"V", 7.77}});
    EXPECT_THROW(db::exec(*estacao2, insere, {{"C", conta}, {"V", 8.88}}), db::EngineError);
    // The second station gives up its transaction and repeats the insert only after the first has
    // committed. A retry before that would meet the same open change.
    estacao2->defaultTransaction().rollback();
    estacao1->defaultTransaction().commit();
    db::exec(*estacao2, insere, {{"C", conta}, {"V", 8.88}});
    estacao2->defaultTransaction().commit();

    // A fresh connection sees only what was committed.
    auto leitura = secondConnection();
    // Six alternating rows plus 7.77 and 8.88 make 8. A ninth would mean that the failed insert
    // had left its row behind.
    EXPECT_EQ(scalar(*leitura, "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", conta}}).toInt(), 8);
    // Compares the sum kept in the attendance with one added up from the rows. A lost update
    // between the stations would make them differ.
    EXPECT_EQ(guardada(*leitura, conta, "SOMAITENS"), itensCobrados(*leitura, conta));
    EXPECT_EQ(itensCobrados(*leitura, conta).toPlainString(), "39.15");   // 7.50 + 15.00 + 7.77 + 8.88
}

TEST_F(TotalConta, updateThatFailsIsReported)
{
    const int conta = atendimento();
    procedimento(conta, 40, "S");
    // A second transaction changes the attendance row and stays open, so the calculation's own
    // update of that row conflicts with it.
    db::Transaction outra(db());
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CONFERIDO = 'N' WHERE CODIGOCPS = :C"), {{"C", conta}}, &outra);
    // The engine's error must come out of the calculation. If it were swallowed, the caller would
    // take the old totals for new ones.
    EXPECT_THROW(calcula(conta), db::EngineError);
    // Releases the row before the fixture is torn down.
    outra.rollback();
}

}  // namespace
}  // namespace contatest
