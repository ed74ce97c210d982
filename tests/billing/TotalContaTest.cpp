// The stored totals of an account: charged items only, each to the cent with halves to
// even; a sent account keeps its totals; inpatient accounts from their periods, type 7
// from its items; a failing update reaches the caller.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace contatest {
namespace {

class TotalConta : public ItensContaTest {
protected:
    void preparaBanco() override
    {
        ItensContaTest::preparaBanco();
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
    void calcula(int conta)
    {
        abre(conta);
        if (!Dados->CPS3->active())
            Dados->CPS3->open();
        Dados->CPS2->refresh();
        Dados->CPS3->refresh();
        Dados->CalculaTotalCPS();
    }
    double total(int conta, const char* coluna) { return coluna_(conta, coluna).toDouble(); }
    QVariant coluna_(int conta, const char* nome) { return coluna("CPS1", QString::fromLatin1(nome), "CODIGOCPS", conta); }
};

TEST_F(TotalConta, onlyChargedItemsCountEachToTheCent)
{
    const int conta = atendimento();
    procedimento(conta, 10.125, "S");
    procedimento(conta, 99, "N");
    procedimento(conta, 50, "B");
    matmed(conta, 2.375, "S");
    matmed(conta, 7, "N", 3);
    calcula(conta);
    EXPECT_DOUBLE_EQ(total(conta, "VALORTOTAL"), 10.12);
    EXPECT_DOUBLE_EQ(total(conta, "TOTALMATMED"), 2.38);
    EXPECT_DOUBLE_EQ(Dados->CPSTOTAL->field(QStringLiteral("VALORTOTAL")).asFloat(), 10.12);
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
    support::insertRow(db(), "INTER2", {{"CODIGOINT", sete}, {"TRATAMENTO", 1}});
    calcula(sete);
    EXPECT_DOUBLE_EQ(total(sete, "VALORTOTAL"), 12);

    const int tres = atendimento({{"CODIGOPLA", 3}});
    procedimento(tres, 12, "S");
    support::insertRow(db(), "INTER3", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}, {"VALOR", 20.5}, {"COBRAR", "S"}});
    support::insertRow(db(), "INTER32", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}, {"CODIGOMM", 5001}, {"QUANTIDADE", 2},
                                         {"VALOR", 1.25}, {"COBRAR", "S"}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", tres}, {"TRATAMENTO", 1}});
    abre(tres);
    Dados->Inter2->close();
    calcula(tres);
    EXPECT_DOUBLE_EQ(total(tres, "VALORTOTAL"), 20.5);
    EXPECT_DOUBLE_EQ(total(tres, "TOTALMATMED"), 2.5);
}

TEST_F(TotalConta, updateThatFailsIsReported)
{
    const int conta = atendimento();
    procedimento(conta, 40, "S");
    db::Transaction outra(db());
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CONFERIDO = 'N' WHERE CODIGOCPS = :C"), {{"C", conta}}, &outra);
    EXPECT_THROW(calcula(conta), db::EngineError);
    outra.rollback();
}

}  // namespace
}  // namespace contatest
