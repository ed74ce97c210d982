/*
 * Opens an empty USUARIOS query as a DataSet, posts one row whose key the test leaves unset,
 * commits with the transaction retained, and reads the name back through plain SQL.
 */
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/DatabaseTest.h"

using namespace db;

class Smoke : public support::DatabaseTest {};

TEST_F(Smoke, opensFetchesAndPosts)
{
    DataSet ds(&db());
    ds.sql() = "SELECT CODIGO, NOME, SENHA FROM USUARIOS ORDER BY CODIGO";
    ds.setUpdateTable("USUARIOS", "CODIGO");
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    ds.append();
    ds.field("NOME").setAsString("Ana");
    ds.post();
    EXPECT_GT(ds.field("CODIGO").asInteger(), 0);
    db().defaultTransaction().commitRetaining();
    EXPECT_EQ(scalar(db(), "SELECT NOME FROM USUARIOS").toString(), "Ana");
}
