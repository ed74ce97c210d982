// The reception and scheduling forms the lower libraries reach: assigned from the entry.
#pragma once

void LigaRecepcao();
