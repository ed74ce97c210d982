// Makes the intercurrence exam desk reachable (the main window's shortcut, menu entry
// and its question before another desk opens), the exam results window and the exam
// list filter.
#pragma once

void LigaExames();
