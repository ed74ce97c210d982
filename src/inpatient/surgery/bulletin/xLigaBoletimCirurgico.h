#pragma once

// Gives the main window its surgery bulletin desk.
void LigaBoletimCirurgico();
