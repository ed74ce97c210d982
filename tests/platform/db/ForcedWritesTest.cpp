// A database made without forced writes and then switched on is written through for good.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "platform/db/Statement.h"

using namespace db;

namespace {

// Makes a database with forced writes off, turns them on, and asks the server for the setting
// before and after.
class ForcedWrites : public support::BlankDatabaseTest {};

int forcedWrites(Database& d)
{
    return scalar(d, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt();
}

TEST_F(ForcedWrites, aDatabaseFilledWithoutThemIsWrittenThroughOnceTurnedOn)
{
    Database nova;
    nova.setDatabaseName(dir().filePath("nova.fdb"));
    nova.setForcedWrites(false);
    nova.create();
    exec(nova, QStringLiteral("CREATE TABLE T (N INTEGER)"));
    EXPECT_EQ(forcedWrites(nova), 0);
    // Also ends the connection, so the setting is read through a new one.
    nova.turnOnForcedWrites();
    EXPECT_FALSE(nova.connected());

    Database depois;
    depois.setDatabaseName(dir().filePath("nova.fdb"));
    depois.connect();
    EXPECT_EQ(forcedWrites(depois), 1);
    // The table made while forced writes were off must still be there.
    EXPECT_EQ(scalar(depois, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T'")).toInt(), 1);
}

}  // namespace
