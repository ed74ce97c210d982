#include "consultation/xLigaConsultorio.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "consultation/xCPSOftalmo.h"
#include "consultation/xCad_CPSMed.h"
#include "data/atendimento/xRegrasAtendimento.h"

void LigaConsultorio()
{
    // The record desk counts as open while its window is the active one of the main
    // window and not minimised.
    ServicosDoAtendimento().ProntuarioMedicoAberto = [] {
        TCad_CPSMed* mesa = TCad_CPSMed::Instancia();
        QMdiSubWindow* janela = mesa ? mesa->janela() : nullptr;
        return janela && !janela->isMinimized() && janela->mdiArea() && janela->mdiArea()->activeSubWindow() == janela;
    };
    ServicosDoAtendimento().CPSOFTALMODaConsulta = []() -> db::DataSet* {
        TCad_CPSMed* mesa = TCad_CPSMed::Instancia();
        return mesa ? mesa->CPSOFTALMO : nullptr;
    };
}
