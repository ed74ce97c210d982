// The scales library's installer, called by the program's entry after the main data
// module exists: the nursing triage frame on the consultation desk's "Triagem Emerg" page.
#pragma once

void LigaEscalas();
