// The pieces of the products' names that the contains search reads: a catalogue that
// existed before them gets them when its database is brought up to date, and they follow
// each product from then on.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

class TrechosProduto : public support::DatabaseTest {
protected:
    QStringList trechos(int produto)
    {
        QStringList r;
        db::Statement q(stockDb());
        q.setSql("SELECT TRECHO FROM PRODUTOSTRECHO WHERE PRODUTO = :P ORDER BY TRECHO");
        q.param("P").setValue(produto);
        q.execute();
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

TEST_F(TrechosProduto, anOlderCatalogueGetsItsPiecesWhenBroughtUpToDate)
{
    db::Database& d = stockDb();
    // The catalogue as it was before the pieces.
    db::exec(d, "DROP TRIGGER PRODUTOS_TRECHOS");
    db::exec(d, "DROP TABLE PRODUTOSTRECHO");
    d.defaultTransaction().commit();
    support::insertRow(d, "PRODUTOS", {{"NUMERO", 1}, {"A_NOME", "Dipirona"}});
    support::insertRow(d, "PRODUTOS", {{"NUMERO", 2}, {"A_NOME", "ab"}});
    d.defaultTransaction().commit();

    db::SchemaLoader(d).applyFolder(support::schemaFolder("stock"));
    EXPECT_EQ(trechos(1), (QStringList{"DIP", "IPI", "IRO", "ONA", "PIR", "RON"}));
    EXPECT_TRUE(trechos(2).isEmpty());

    // From then on they follow the name, and go with the product.
    db::exec(d, "UPDATE PRODUTOS SET A_NOME = 'Aaaa' WHERE NUMERO = 2");
    EXPECT_EQ(trechos(2), QStringList{"AAA"});
    db::exec(d, "DELETE FROM PRODUTOS WHERE NUMERO = 1");
    EXPECT_TRUE(trechos(1).isEmpty());
}

}  // namespace
