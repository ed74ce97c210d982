// Installs the account side into the attendance record: its pages, the SUS columns of the
// procedure grid. Called once by the program's entry.
#pragma once

void LigaConta();
