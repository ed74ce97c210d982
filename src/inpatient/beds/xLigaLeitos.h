// The beds library's installer, called by the program's entry after the main data
// module exists: the bed board as the desks' inpatient picker.
#pragma once

void LigaLeitos();
// Frees the board, the transfer history and the placement dialog at the program's end.
void DestroiLeitos();
