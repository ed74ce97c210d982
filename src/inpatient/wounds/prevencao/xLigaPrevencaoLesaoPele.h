// Makes the pressure-injury prevention records reachable from the main window's menu.
#pragma once

void LigaPrevencaoLesaoPele();
