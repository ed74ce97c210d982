/*
 * Holds at most one save in doubt for the process: noting another replaces it, taking it leaves
 * none.
 */
#include "platform/db/SaveInDoubt.h"

#include <utility>

namespace db {

namespace {
namespace WS_UNIDADE {
std::optional<SaveInDoubt> noted;
}  // namespace WS_UNIDADE
}  // namespace

void noteSaveInDoubt(SaveInDoubt save)
{
    WS_UNIDADE::noted = std::move(save);
}

std::optional<SaveInDoubt> takeSaveInDoubt()
{
    return std::exchange(WS_UNIDADE::noted, std::nullopt);
}

}  // namespace db
