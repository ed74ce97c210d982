// The program's wiring: the rules of the data module and the installers of every desk,
// once the main data module exists; and the process-wide objects destroyed in reverse
// order of their creation.
#pragma once

void LigaPrograma();
void DestroiPrograma();
