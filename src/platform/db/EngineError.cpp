#include "platform/db/EngineError.h"

#include <algorithm>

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

DataError::DataError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace db
