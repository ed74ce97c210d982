// The company record from the main menu: one window inside the main window, maximised and
// without border buttons; choosing the entry again brings the same window back.
#include <QMdiArea>
#include <QStackedWidget>
#include <QMdiSubWindow>

#include "platform/ui/Dialogs.h"
#include "startup/empresa/xEmpresas.h"
#include "data/xAcessos.h"
#include "workstation/xPrincipal.h"

void TPrincipal::Opcao36Click()
{
    // The check also leaves the program's rights in the data module, which the form's
    // change right reads.
    if (!VerificaAcesso(QStringLiteral("Dados da Empresa"), 1, 0, -1, QStringLiteral("F"))) {
        ui::Dialogs::information(QStringLiteral("Usuário sem acesso a este programa."));
        return;
    }
    if (!Empresa) {
        Empresa = new TEmpresa;
        QMdiSubWindow* janela = AreaMDI->addSubWindow(Empresa, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The form takes the frame: the lists give way to the desks' windows.
    AreaCentral->setCurrentWidget(AreaMDI);
    auto* janela = qobject_cast<QMdiSubWindow*>(Empresa->parentWidget());
    janela->showMaximized();
    AreaMDI->setActiveSubWindow(janela);
}
