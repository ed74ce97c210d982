// The priority and referral dialogs opened from the header.
#include "platform/ui/Modal.h"
#include "reception/xCadCPS.h"
#include "reception/xEncaminhamento.h"
#include "reception/xEscolhaPrioridade.h"

void TCad_CPS::SpeedButton65Click()
{
    ui::Modal::exec(TEscolhaPrioridade::Instancia(this));
}

void TCad_CPS::SpeedButton10Click()
{
    ui::Modal::exec(TFormEncaminhamento::Instancia(this));
}
