// The reception and scheduling forms the lower libraries reach: assigned from the entry.
#pragma once

void LigaRecepcao();
// The record and its dialogs, kept for the run, destroyed before the data module.
void DestroiRecepcao();
