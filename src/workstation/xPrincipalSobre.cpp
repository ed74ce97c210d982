// The about box, made once per run.
#include "platform/ui/Modal.h"
#include "workstation/Sobre.h"
#include "workstation/xPrincipal.h"

void TPrincipal::MostraSobre()
{
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    ui::Modal::exec(*AboutBox);
}
