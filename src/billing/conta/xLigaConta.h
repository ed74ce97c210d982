// Installs the account side into the attendance record: its pages, the SUS columns of the
// procedure grid, the recalculation and the plan-category code the record calls, and what
// the account side reads of the record. Called once by the program's entry.
#pragma once

void LigaConta();
