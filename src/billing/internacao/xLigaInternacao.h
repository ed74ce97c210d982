// Installs the inpatient side into the attendance record and the forms that reach it.
// Called once by the program's entry.
#pragma once

void LigaInternacao();
