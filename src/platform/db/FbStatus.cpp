/*
 * Turns the client library's status vectors into EngineError exceptions and gives access to its
 * master interface. A Status gets its status object from master() and wraps it for the calls that
 * need one. When the wrapper holds errors, checkException throws what engineErrorFrom builds from
 * the vector's codes, SQL code and text.
 */
#include "platform/db/FbStatus.h"

#include "platform/db/SharedEngine.h"

#include <QStringList>
#include <algorithm>

namespace db::fb {

Firebird::IMaster* master()
{
    // The static initialiser runs once, so prepareSharedEngine() is done before the interface is
    // first fetched.
    static Firebird::IMaster* instance = [] {
        prepareSharedEngine();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

void StatusWrapper::checkException(StatusWrapper* status)
{
    if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
        throw engineErrorFrom(status->getErrors());
}

// status_ is declared before wrapper_, so it is set when the wrapper takes it.
Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status()
{
    status_->dispose();
}

namespace {

std::vector<long> codesOf(const intptr_t* vector)
{
    std::vector<long> codes;
    const intptr_t* p = vector;
    while (*p != isc_arg_end) {
        const intptr_t kind = *p++;
        switch (kind) {
        case isc_arg_gds:
            codes.push_back(long(*p++));
            break;
        // A counted string fills two slots, length and pointer; skipping one would read the
        // pointer as the next kind.
        case isc_arg_cstring:
            p += 2;
            break;
        case isc_arg_warning:
            ++p;
            break;
        default:
            ++p;
            break;
        }
    }
    return codes;
}

QString textOf(const intptr_t* vector)
{
    QStringList lines;
    const ISC_STATUS* p = vector;
    char buffer[1024];
    // Each call moves p to the next message and gives 0 at the end.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

EngineError engineErrorFrom(const intptr_t* vector)
{
    std::vector<long> codes = codesOf(vector);
    long first = codes.empty() ? 0 : codes.front();
    // Firebird 3 reports a row held by another transaction as a deadlock followed by the
    // holder's number; the system has always known that case as the no-wait lock conflict.
    constexpr long concurrentTransaction = 335544878;
    if (first == gds::deadlock && std::find(codes.begin(), codes.end(), concurrentTransaction) != codes.end()) {
        first = gds::lock_conflict;
        codes.insert(codes.begin(), first);
    }
    const int sqlcode = int(isc_sqlcode(vector));
    return EngineError(first, sqlcode, textOf(vector), std::move(codes));
}

}  // namespace db::fb
