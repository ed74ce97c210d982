// Installs the TISS guides of the attendance record: the guide numbering it calls.
#pragma once

void LigaGuiasTISS();
