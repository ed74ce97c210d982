// The infection-control entries of the menu "Outros": the antimicrobial-use reports and the
// sepsis pathway filter after the access check of their entry, and the notice on demand.
#include <QAction>
#include <QMenu>

#include "data/xAcessos.h"
#include "platform/ui/Dialogs.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

bool liberado(QMenu* menu, QAction* item)
{
    if (VerificaAcesso(item->text(), 1, int(menu->actions().indexOf(item)), -1, QStringLiteral("F")))
        return true;
    ui::Dialogs::information(QStringLiteral("Usuário sem acesso a este programa."));
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

void TPrincipal::Opcao270Click()
{
    if (MostraFiltroData() && WS_UNIDADE::liberado(MenuOutros, Opcao270))
        MostraFiltroData()(this);
}

// The stock consumption of each emergency and inpatient attendance, modal.
void TPrincipal::Opcao262Click()
{
    if (MostraConsumoPaciente() && WS_UNIDADE::liberado(MenuOutros, Opcao262))
        MostraConsumoPaciente()(this);
}

void TPrincipal::Opcao271Click()
{
    if (MostraAvisoCCIH())
        MostraAvisoCCIH()(this);
}

void TPrincipal::Opcao272Click()
{
    if (MostraFiltroRotaSepse() && WS_UNIDADE::liberado(MenuOutros, Opcao272))
        MostraFiltroRotaSepse()(this);
}
