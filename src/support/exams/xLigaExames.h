// Makes the intercurrence exam desk reachable (the main window's shortcut, menu entry
// and its question before another desk opens) and the exam results window.
#pragma once

void LigaExames();
