/*
 * Gives tests their own Firebird databases, in two ways. The embedded fixture copies a ready
 * template into a temporary folder, the main database at SetUp() and the stock one when first
 * asked for. The server fixture instead creates a database under a unique name on a configured
 * server and drops it afterwards. Both hand out further connections to the same database, to play
 * a second workstation.
 */
#include "support/DatabaseTest.h"

#include <QFile>
#include <QUuid>

#include "platform/db/SchemaLoader.h"
#include "support/TemplateDatabase.h"

namespace support {

void DatabaseTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("main.fdb"));
    const QString schema = mainSchema();
    copyTemplate(schema.isEmpty() ? QString() : schemaFolder(schema), path);
    main_ = std::make_unique<db::Database>(QStringLiteral("Fatura"));
    main_->tag = 1;
    main_->setDatabaseName(path);
}

void DatabaseTest::TearDown()
{
    // Both connections are closed here, while the temporary folder still exists; dir_ removes it
    // later, when the fixture is destroyed.
    stock_.reset();
    main_.reset();
}

db::Database& DatabaseTest::stockDb()
{
    if (!stock_) {
        const QString path = dir_.filePath(QStringLiteral("stock.fdb"));
        const QString schema = stockSchema();
        copyTemplate(schema.isEmpty() ? QString() : schemaFolder(schema), path);
        stock_ = std::make_unique<db::Database>(QStringLiteral("Almoxa"));
        stock_->tag = 2;
        stock_->setDatabaseName(path);
    }
    return *stock_;
}

std::unique_ptr<db::Database> DatabaseTest::secondConnection()
{
    auto other = std::make_unique<db::Database>(QStringLiteral("Fatura2"));
    other->setDatabaseName(main_->databaseName());
    return other;
}

std::optional<ServerConfig> serverConfig()
{
    ServerConfig c;
    c.server = qEnvironmentVariable("WS_TEST_FB_SERVER");
    c.user = qEnvironmentVariable("WS_TEST_FB_USER");
    c.password = qEnvironmentVariable("WS_TEST_FB_PASSWORD");
    c.folder = qEnvironmentVariable("WS_TEST_FB_DIR");
    // One missing variable counts as no server at all.
    if (c.server.isEmpty() || c.user.isEmpty() || c.password.isEmpty() || c.folder.isEmpty())
        return std::nullopt;
    return c;
}

void ServerDatabaseTest::SetUp()
{
    const auto c = serverConfig();
    // GTEST_SKIP returns from SetUp() at once and leaves first_ null, which TearDown() checks
    // because it runs after a skip as well.
    if (!c)
        GTEST_SKIP() << "no Firebird server for the tests (run scripts/test)";
    config_ = *c;
    // The random id keeps test programs that run at the same time on one server apart.
    const QString file = QStringLiteral("%1/t-%2.fdb").arg(config_.folder, QUuid::createUuid().toString(QUuid::Id128));
    connection_ = config_.server + QLatin1Char(':') + file;
    first_ = connect(QStringLiteral("Fatura"));
    first_->create();
}

void ServerDatabaseTest::TearDown()
{
    if (!first_)
        return;
    // A failed drop is swallowed, so that cleaning up cannot turn a passed test into a failed one.
    try {
        first_->drop();
    } catch (const std::exception&) {
    }
    first_.reset();
}

std::unique_ptr<db::Database> ServerDatabaseTest::connect(const QString& name)
{
    auto d = std::make_unique<db::Database>(name);
    d->setDatabaseName(connection_);
    d->setUser(config_.user);
    d->setPassword(config_.password);
    return d;
}

}  // namespace support
