// The nursing chart's installer, called by the program's entry after the main data
// module exists: the main window's "Evoluções" shortcut opens the chart, the diagnosis
// tab gets the questionnaire frame and the prints are assigned.
#pragma once

void LigaEnfermagem();

// At the end of the run, before the data modules go.
void DestroiEnfermagem();
