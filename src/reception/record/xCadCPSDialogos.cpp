// The referral dialog opened from the header.
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/xEncaminhamento.h"

void TCad_CPS::SpeedButton10Click()
{
    ui::Modal::exec(TFormEncaminhamento::Instancia(this));
}
