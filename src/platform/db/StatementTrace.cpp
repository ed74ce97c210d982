/*
 * Shares one listener pointer between threads without a mutex.
 */
#include "platform/db/StatementTrace.h"

#include <atomic>

namespace db::trace {
namespace {
namespace WS_UNIDADE {

std::atomic<Listener*> current{nullptr};

}  // namespace WS_UNIDADE
}  // namespace

void setListener(Listener* listener)
{
    // Pairs with the acquire load: a thread seeing the pointer also sees the listener's
    // construction.
    WS_UNIDADE::current.store(listener, std::memory_order_release);
}

Listener* listener()
{
    return WS_UNIDADE::current.load(std::memory_order_acquire);
}

}  // namespace db::trace
