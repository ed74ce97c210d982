/*
 * Finds or adds a kept statement for a connection, transaction and exact SQL text in one static
 * list, dropping dead entries before each addition.
 */
#include "platform/db/PreparedStatements.h"

#include <QPointer>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace db {

Statement& preparedStatement(Database& db, Transaction* tr, const QString& sql)
{
    struct Prepared {
        QPointer<Database> db;
        QPointer<Transaction> tr;
        bool defaultTransaction = false;
        QString sql;
        // Held by pointer, so references handed out stay valid when the vector moves its entries.
        std::unique_ptr<Statement> statement;
        // For the default transaction tr is null from the start; the flag keeps such an entry from
        // looking dead.
        bool alive() const { return db && (defaultTransaction || tr); }
    };
    static std::vector<Prepared> prepared;
    for (Prepared& p : prepared)
        if (p.alive() && p.db == &db && p.tr == tr && p.defaultTransaction == (tr == nullptr) && p.sql == sql)
            return *p.statement;
    std::erase_if(prepared, [](const Prepared& p) { return !p.alive(); });
    Prepared fresh{.db = &db, .tr = tr, .defaultTransaction = tr == nullptr, .sql = sql,
                   .statement = std::make_unique<Statement>(db, tr)};
    fresh.statement->setSql(sql);
    prepared.push_back(std::move(fresh));
    return *prepared.back().statement;
}

}  // namespace db
