// The company record from the main menu: the rights check first, then one window inside
// the main window, maximised, brought back when chosen again.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "InicioTrabalhoFixture.h"
#include "startup/empresa/xEmpresas.h"

namespace logintrabalho {
namespace {

TEST_F(InicioTrabalho, companyRecordOpensOnceInsideTheMainWindowMaximised)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL SAO LUCAS"}});
    usuario(1);
    loga(1);
    ASSERT_EQ(Principal->UsuarioEmUso, "1");

    Principal->Opcao36->trigger();
    ASSERT_NE(Empresa, nullptr);
    TEmpresa* primeira = Empresa;
    auto* janela = qobject_cast<QMdiSubWindow*>(Empresa->parentWidget());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->mdiArea(), Principal->AreaMDI);
    EXPECT_TRUE(janela->isMaximized());
    // It is the window on view: the lists give way to it.
    EXPECT_TRUE(janela->isVisibleTo(Principal));
    EXPECT_TRUE(Principal->AreaMDI->isVisibleTo(Principal));
    EXPECT_FALSE(Principal->PanelPrincipal->isVisibleTo(Principal));

    janela->showNormal();
    Principal->Opcao36->trigger();
    EXPECT_EQ(Empresa, primeira);
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_TRUE(janela->isVisibleTo(Principal));
    EXPECT_EQ(Principal->AreaMDI->subWindowList().size(), 1);
}

TEST_F(InicioTrabalho, companyRecordIsRefusedWithoutTheRight)
{
    usuario(7);
    loga(7);
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->Opcao36->trigger();
    dialogs.verify();
    EXPECT_EQ(Empresa, nullptr);
    EXPECT_TRUE(Principal->AreaMDI->subWindowList().isEmpty());
}

}  // namespace
}  // namespace logintrabalho
