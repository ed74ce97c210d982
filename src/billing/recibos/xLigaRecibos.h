// Installs the receipt prints into the attendance record. Called once by the program's entry.
#pragma once

void LigaRecibos();
