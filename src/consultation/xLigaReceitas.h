// The installer of the prescription and document prints the desk's pages print on.
#pragma once

void LigaReceitas();
