// Installs the TISS guides of the attendance record: the guide numbering it calls and its
// guide commands.
#pragma once

void LigaGuiasTISS();
