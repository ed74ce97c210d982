// The rows an item was priced against, lent to its companions: they answer only while the
// companions are made, and a new item reads them again.
#include <gtest/gtest.h>

#include <memory>

#include "billing/pricing/xLinhasDoItem.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

class LinhasDoItem : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        db::SchemaLoader(db()).applyText("CREATE TABLE MOEDA (M INTEGER, VALOR INTEGER);"
                                         "INSERT INTO MOEDA VALUES (1, 10);"
                                         "INSERT INTO MOEDA VALUES (2, 20);");
        transacao = std::make_unique<db::Transaction>(db());
        consultas = std::make_unique<TConsultasPreco>(db(), transacao.get());
        linhas = std::make_unique<TLinhasDoItem>(*consultas);
    }
    void TearDown() override
    {
        linhas.reset();
        consultas.reset();
        transacao.reset();
        BlankDatabaseTest::TearDown();
    }
    int valor(int moeda)
    {
        return linhas->linha(QStringLiteral("SELECT VALOR FROM MOEDA WHERE M = :M"), {{"M", moeda}}).inteiro("VALOR");
    }
    void muda(int moeda, int valor)
    {
        db::exec(db(), QStringLiteral("UPDATE MOEDA SET VALOR = :V WHERE M = :M"), {{"V", valor}, {"M", moeda}},
                 transacao.get());
    }

    // The rules read and post on one transaction.
    std::unique_ptr<db::Transaction> transacao;
    std::unique_ptr<TConsultasPreco> consultas;
    std::unique_ptr<TLinhasDoItem> linhas;
};

}  // namespace

TEST_F(LinhasDoItem, companionsGetTheRowsTheItemReadAndNothingElseDoes)
{
    EXPECT_EQ(valor(1), 10);
    muda(1, 11);
    EXPECT_EQ(valor(1), 11);   // the item itself always reads what is stored

    muda(1, 12);
    muda(2, 22);
    linhas->empresta(true);
    EXPECT_EQ(valor(1), 11);   // as the item read it
    EXPECT_EQ(valor(2), 22);   // a row the item did not read is read
    linhas->empresta(false);
    EXPECT_EQ(valor(1), 12);

    linhas->esquece();
    muda(2, 23);
    linhas->empresta(true);
    EXPECT_EQ(valor(2), 23);   // a new item lends nothing of the former one
}
