// Installs the account statements and the inpatient account's dialogs into the attendance
// record's account pages and the surgery bulletin. Called once by the program's entry.
#pragma once

void LigaExtratos();
