// Adds the SUS forms to the print menu of every attendance record the account side builds
// into. Called once by the program's entry, after LigaConta().
#pragma once

void LigaContaLaudos();
