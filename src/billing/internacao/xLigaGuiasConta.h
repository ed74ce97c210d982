// Gives the TISS guides to the print hooks of the inpatient account dialog. Called by the
// inpatient side's installer.
#pragma once

void LigaGuiasConta();
