// Hands the main window the CID-10 registry.
#pragma once

void LigaCid();
