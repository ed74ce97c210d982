// The registries in the menu "Outros" (the CID-10 codes, the prescription models, the
// default prescription hours, the devices, the patients and the professionals): each opens
// after the access check of its program, as a maximised child window of the main window.
#include <QAction>
#include <QMdiArea>

#include "workstation/xPrincipal.h"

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

void TPrincipal::Opcao16Click()
{
    abreCadastroOutros(Opcao16, MostraAgenciaTransfusional());
}

// The patient registry checks the program "Pacientes" itself, whose rights it reads: the
// entry checks the same program, so a user holding it is not refused by the menu.
void TPrincipal::OpcaoCadPacientesClick()
{
    abreCadastroOutros(OpcaoCadPacientes, MostraCadastroPacientes(), QStringLiteral("Pacientes"));
}

// The check positions the user's rights on the program, which the registry's include,
// change and delete commands read.
void TPrincipal::OpcaoCadProfissionaisClick()
{
    abreCadastroOutros(OpcaoCadProfissionais, MostraCadastroProfissionais());
}
