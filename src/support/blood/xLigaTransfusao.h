// Makes the transfusion agency and the blood-component requests reachable: the main
// window's shortcut "Hemoderivados" and its menu entry "Agência Transfusional".
#pragma once

void LigaTransfusao();
