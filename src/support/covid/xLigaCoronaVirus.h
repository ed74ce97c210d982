// Makes the COVID-19 notification form reachable from the main window's menu.
#pragma once

void LigaCoronaVirus();
