/*
 * Keeps one armed list of engine codes for writes and one for rollbacks; the matching hook turns a
 * non-empty list into a thrown EngineError, and arming with an empty list disarms it.
 */
#include "platform/db/FaultSeam.h"

#include <utility>

#include "platform/db/EngineError.h"

namespace db::faults {

namespace {
namespace WS_UNIDADE {

std::vector<long> nextWrite;
std::vector<long> nextRollback;

void fire(std::vector<long>& armed)
{
    if (armed.empty())
        return;
    // Emptied before the throw, so the fault fires once and the next call passes.
    std::vector<long> codes = std::exchange(armed, {});
    const long first = codes.front();
    throw EngineError(first, -902, QStringLiteral("falha provocada pelo teste"), std::move(codes));
}

}  // namespace WS_UNIDADE
}  // namespace

void failNextWrite(std::vector<long> codes)
{
    WS_UNIDADE::nextWrite = std::move(codes);
}

void failNextRollback(std::vector<long> codes)
{
    WS_UNIDADE::nextRollback = std::move(codes);
}

void clear()
{
    WS_UNIDADE::nextWrite.clear();
    WS_UNIDADE::nextRollback.clear();
}

void beforeWrite()
{
    WS_UNIDADE::fire(WS_UNIDADE::nextWrite);
}

void beforeRollback()
{
    WS_UNIDADE::fire(WS_UNIDADE::nextRollback);
}

}  // namespace db::faults
