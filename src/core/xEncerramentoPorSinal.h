// Ends the program on SIGTERM and SIGINT the way the error handler does: the message
// loop and every modal loop inside it (a login dialog, a message box) return, and the
// objects are destroyed in order. The embedded database engine puts handlers of its own
// on both signals when it attaches, which keep the process alive; ours must therefore be
// put (back) after each attach.
#pragma once

// Puts the handlers on SIGTERM and SIGINT. The first call also sets up the main-thread
// side; call it on the main thread, again after a database attached.
void InstalaEncerramentoPorSinal();

// Takes them off and gives the signals back their default action (tests).
void RemoveEncerramentoPorSinal();
