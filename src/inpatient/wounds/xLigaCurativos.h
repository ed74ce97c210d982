// Makes the nursing chart embed the wound tab.
#pragma once

void LigaCurativos();
