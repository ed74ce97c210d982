// Installs the TISS guides of the attendance record (the guide numbering it calls and its
// guide commands) and those the request forms print.
#pragma once

void LigaGuiasTISS();
