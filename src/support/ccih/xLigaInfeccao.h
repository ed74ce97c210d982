// The infection-control installer, called by the program's entry: the prescription's
// committee form and its "Ficha CCIH", the notice after login and the main window's
// entries of the notice, the antimicrobial-use reports and the sepsis filter.
#pragma once

class TCad_NotaMed;
class TCCIH;

void LigaInfeccao();

// The committee form of a prescription window: made on first use, owned by the window.
TCCIH& FormCCIH(TCad_NotaMed& prescricao);
