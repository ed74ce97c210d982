// The registries of the clinical record in the menu "Outros" (the CID-10 codes, the
// prescription models, the default prescription hours, the devices): each opens after the
// access check of its program, as a maximised child window of the main window.
#include <QAction>
#include <QMdiArea>

#include "workstation/xPrincipal.h"

#define WS_CADASTRO(nome)                                     \
    std::function<void(QMdiArea & area)>& nome()              \
    {                                                         \
        static std::function<void(QMdiArea & area)> gancho;   \
        return gancho;                                        \
    }
WS_CADASTRO(MostraCadastroCid10)
WS_CADASTRO(MostraPrescricaoPadrao)
WS_CADASTRO(MostraHorariosPrescricao)
WS_CADASTRO(MostraDispositivos)
#undef WS_CADASTRO

void TPrincipal::OpcaoCid10Click()
{
    abreCadastroOutros(OpcaoCid10, MostraCadastroCid10());
}

void TPrincipal::OpcaoPrescricaoPadraoClick()
{
    abreCadastroOutros(OpcaoPrescricaoPadrao, MostraPrescricaoPadrao());
}

void TPrincipal::OpcaoHorariosPrescricaoClick()
{
    abreCadastroOutros(OpcaoHorariosPrescricao, MostraHorariosPrescricao());
}

void TPrincipal::OpcaoDispositivosClick()
{
    abreCadastroOutros(OpcaoDispositivos, MostraDispositivos());
}
