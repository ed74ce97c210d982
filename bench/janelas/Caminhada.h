// A driver's walks through the accessibility tree of the windows just opened, made by
// caminhante.py outside the program while the program answers its questions, as the
// end-to-end driver and a screen reader's review of a window make them. The benchmark asks
// for one once a window has painted and waits for its end working its own event loop (the
// toolkit's bridge answers on it), so that the time is the window's until a driver has read
// it all. Asked for only when WS_JANELAS_CAMINHADA names the walker's folder (its fifos
// `pedido` and `resposta`), as frias-com-ouvinte.sh sets it.
#pragma once

namespace medida {

struct Caminhada {
    bool feita = false;
    double ms = 0;
    int procurados = 0;   // the showing controls of the driver's search of every control
    int checados = 0;     // the controls the window check read
    int perguntados = 0;  // every object either walk asked about, hidden ones included
};

// Whether a walker is there to ask.
bool CaminhadaPedida();
// The walk of the program's showing windows, ended (not `feita` when no walker answers).
Caminhada Caminha();

}  // namespace medida
