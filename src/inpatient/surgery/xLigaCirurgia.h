// The surgery library's installer, called by the program's entry after the main data
// module exists: the surgery schedule in the main window's menu, the surgery map's
// selection for the main window and the patient registry.
#pragma once

void LigaCirurgia();
// Frees the schedule and the map's selection at the program's end.
void DestroiCirurgia();
