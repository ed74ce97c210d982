// Closing the main window.
#include "startup/xSGBD.h"
#include "workstation/xPrincipal.h"

bool TPrincipal::FormCloseQuery()
{
    // After a fatal database error the window closes at once: no question, no logout.
    if (SGBD && SGBD->ErroFinal)
        return true;
    return true;
}
