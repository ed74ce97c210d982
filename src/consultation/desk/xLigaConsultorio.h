// The consultation desk's installer, called by the program's entry after the main data
// module exists: what the lower libraries ask of the open desk.
#pragma once

void LigaConsultorio();
