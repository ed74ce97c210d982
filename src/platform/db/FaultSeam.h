// Faults the engine cannot be made to give at a chosen moment, for the tests of what the
// data layer does with them: the next write statement, or the next rollback, fails with
// the engine's codes given while the attachment stays as it is. Disarmed, each check is
// one load of a flag.
#pragma once

#include <vector>

namespace db::faults {

void failNextWrite(std::vector<long> codes);
void failNextRollback(std::vector<long> codes);
void clear();

// Where the layer writes and rolls back: throws the armed fault once.
void beforeWrite();
void beforeRollback();

}  // namespace db::faults
