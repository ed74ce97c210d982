// A fresh embedded main database for every test, copied from the template made from
// schema/main; a stock database on demand for writes that span both.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/Database.h"

namespace support {

class DatabaseTest : public ::testing::Test {
protected:
    // The schema folder the main database is made from; empty for a blank database.
    virtual QString mainSchema() const { return QStringLiteral("main"); }
    virtual QString stockSchema() const { return QStringLiteral("stock"); }

    void SetUp() override;
    void TearDown() override;

    db::Database& db() { return *main_; }
    db::Database& stockDb();   // made from schema/stock on first use
    // A further connection to the main database's file, as a second workstation would open it.
    std::unique_ptr<db::Database> secondConnection();
    const QTemporaryDir& dir() const { return dir_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> main_;
    std::unique_ptr<db::Database> stock_;
};

// A blank embedded database for tests that make their own tables (the data layer's own).
class BlankDatabaseTest : public DatabaseTest {
protected:
    QString mainSchema() const override { return {}; }
    QString stockSchema() const override { return {}; }
};

// A Firebird server the test script started (WS_TEST_FB_SERVER, WS_TEST_FB_USER,
// WS_TEST_FB_PASSWORD, WS_TEST_FB_DIR); tests skip when it is not there.
struct ServerConfig {
    QString server;     // host/port
    QString user;
    QString password;
    QString folder;     // where the server may create databases
};
std::optional<ServerConfig> serverConfig();

// A database on that server, created from `schema` and dropped by the fixture.
class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& db() { return *first_; }
    // Another attachment to the same database, as a second workstation.
    std::unique_ptr<db::Database> connect(const QString& name);
    const ServerConfig& server() const { return config_; }

private:
    ServerConfig config_;
    QString connection_;
    std::unique_ptr<db::Database> first_;
};

}  // namespace support
