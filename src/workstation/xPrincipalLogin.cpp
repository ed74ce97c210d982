// The login on the main window's first paint and the start of work.
#include "workstation/xPrincipal.h"

void TPrincipal::FormPaint()
{
    if (!Login)
        return;
    Login = false;
}
