#include "platform/db/LimboTransactions.h"

#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/FbStatus.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {

namespace {
namespace WS_UNIDADE {

// A little-endian integer of the engine's info buffers.
qint64 littleEndian(const unsigned char* p, int length)
{
    quint64 value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return qint64(value);
}

// The numbers the engine gives as in limbo (the item gfix -list asks for).
std::vector<qint64> inLimbo(Database& db)
{
    const unsigned char items[] = {isc_info_limbo, isc_info_end};
    std::vector<unsigned char> buffer(1 << 16);
    fb::Status status;
    db.attachment()->getInfo(&status, sizeof items, items, unsigned(buffer.size()), buffer.data());
    std::vector<qint64> ids;
    size_t i = 0;
    while (i + 3 <= buffer.size() && buffer[i] == isc_info_limbo) {
        const int length = int(littleEndian(&buffer[i + 1], 2));
        if (i + 3 + size_t(length) > buffer.size())
            break;
        ids.push_back(littleEndian(&buffer[i + 3], length));
        i += 3 + size_t(length);
    }
    return ids;
}

// The transactions of the attachments alive now (the monitoring tables show them all to
// the database's owner, as the tools attach).
QSet<qint64> alive(Database& db)
{
    Transaction tr(db);
    Statement st(db, &tr);
    st.setSql(QStringLiteral("SELECT MON$TRANSACTION_ID FROM MON$TRANSACTIONS"));
    st.execute();
    QSet<qint64> ids;
    while (st.next())
        ids.insert(st.value(0).toLongLong());
    st.close();
    tr.commit();
    return ids;
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<qint64> rollBackTransactionsInLimbo(Database& db)
{
    std::vector<qint64> rolledBack;
    const std::vector<qint64> limbo = WS_UNIDADE::inLimbo(db);
    if (limbo.empty())
        return rolledBack;
    const QSet<qint64> running = WS_UNIDADE::alive(db);
    for (const qint64 id : limbo) {
        if (running.contains(id))
            continue;
        // The number as the engine takes it back: four bytes while it fits, else eight.
        unsigned char number[8];
        const unsigned length = id <= 0x7fffffff ? 4 : 8;
        for (unsigned i = 0; i < length; ++i)
            number[i] = static_cast<unsigned char>(quint64(id) >> (8 * i));
        fb::Status status;
        Firebird::ITransaction* transaction = db.attachment()->reconnectTransaction(&status, length, number);
        transaction->rollback(&status);   // releases the handle
        rolledBack.push_back(id);
    }
    return rolledBack;
}

}  // namespace db
