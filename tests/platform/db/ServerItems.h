// The data layer's small tables on a database of the test server, and a second
// workstation's attachment to it that reads what the first one's saves left there.
#pragma once

#include <memory>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

namespace dbtest {

class ServerItemsTest : public support::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        ServerDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        createItems(db());
        db().defaultTransaction().commit();
        other_ = connect("Estacao2");
    }
    void TearDown() override
    {
        other_.reset();
        ServerDatabaseTest::TearDown();
    }

    std::unique_ptr<db::Database> other_;
};

}  // namespace dbtest
