// Installer of the procedure catalogue: gives its form to the hooks that open it.
#pragma once

void LigaCatalogo();
