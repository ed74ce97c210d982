#pragma once

// Lets the desks below reach the process-wide main window (JanelaPrincipal()); each member
// acts only while the window exists.
void LigaPrincipal();
