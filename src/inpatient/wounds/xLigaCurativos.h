// Makes the nursing chart embed the wound tab and the main window open the wound-dressing records.
#pragma once

void LigaCurativos();
