#include "platform/db/EngineError.h"

#include <algorithm>
#include <initializer_list>

namespace db {

EngineError::EngineError(long gdscode, int sqlcode, QString text, std::vector<long> codes)
    : std::runtime_error(text.toStdString()),
      gdscode_(gdscode),
      sqlcode_(sqlcode),
      text_(std::move(text)),
      codes_(std::move(codes))
{
}

bool EngineError::hasCode(long code) const
{
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

namespace {

bool hasAny(const EngineError& e, std::initializer_list<long> codes)
{
    for (long c : codes)
        if (e.gdscode() == c || e.hasCode(c))
            return true;
    return false;
}

}  // namespace

bool EngineError::connectionLost() const
{
    constexpr long pipeLost = 335544648;   // connection lost to pipe server
    return hasAny(*this, {gds::network_error, gds::net_read_err, gds::net_write_err, gds::conn_lost, pipeLost,
                          gds::att_shutdown, gds::shutdown, gds::connect_reject});
}

bool EngineError::afterLostConnection() const
{
    // The client keeps a cursor whose close never reached the server as open, handles of
    // a dead attachment as invalid, and a request the server died in the middle of as out
    // of step; a server stopping closes the cursors of the attachments it shuts, and the
    // next fetch finds its cursor no longer open.
    constexpr long cursorErr = 335544572, cursorCloseErr = 335544577, badDbHandle = 335544324,
                   badReqHandle = 335544327, badTransHandle = 335544332, badStmtHandle = 335544585,
                   reqSync = 335544364, cursorNotOpen = 335544834;
    return hasAny(*this, {gds::cursor_open_err, cursorErr, cursorCloseErr, badDbHandle, badReqHandle, badTransHandle,
                          badStmtHandle, reqSync, cursorNotOpen});
}

bool EngineError::writeFailure() const
{
    if (!hasAny(*this, {gds::io_error}))
        return false;
    return hasCode(gds::io_write_err) || text_.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

DataError::DataError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace db
