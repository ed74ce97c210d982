// Gives the account side's label entries of the record ("H - Zebra HC 100 (Pulseira)", the
// TSC wristband entry and "&B - Etiqueta Grande") their print forms.
#pragma once

void LigaEtiquetasConta();
