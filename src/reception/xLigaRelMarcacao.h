// The desk hooks of the appointment report and of the patient CID picker.
#pragma once

void LigaRelatoriosMarcacao();
void DestroiRelatoriosMarcacao();
