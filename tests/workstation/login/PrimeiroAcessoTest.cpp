// A new installation from the first administrator's point of view: the master user the
// set-up created logs in with its initial password, reaches the main window, is made to
// change the password there, and the login is on record.
#include <QPushButton>

#include "InicioTrabalhoFixture.h"
#include "startup/forms/xAlteraSenha.h"
#include "core/xPrimeiroAdministrador.h"

namespace logintrabalho {
namespace {

TEST_F(InicioTrabalho, firstAdministratorLogsInChangesTheInitialPasswordAndIsRecorded)
{
    const std::optional<QString> inicial = CriaPrimeiroAdministrador(db());
    ASSERT_TRUE(inicial.has_value());

    modal.answer<TSenha>([&](TSenha& s) {
        s.w_Codigo->setText("1");
        s.ChecaCodigo();
        s.Password->setText(*inicial);
        s.PanelLogarClick();
    });
    Principal->Login = true;
    Principal->FormPaint();

    ASSERT_FALSE(ui::Application::terminated());
    EXPECT_EQ(Principal->UsuarioEmUso, "1");
    EXPECT_EQ(Dados->medicoatualsistema,
              db::scalar(db(), "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1").toString());
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO", "USUARIO = 1"), 1);

    auto* altera = Principal->findChild<TAlteraSenha*>();
    ASSERT_NE(altera, nullptr);
    EXPECT_TRUE(altera->isVisible());
    altera->Edit1->setText(*inicial);
    altera->Edit2->setText("Nova#Senha9");
    altera->Edit3->setText("Nova#Senha9");
    altera->BitBtnAlterar->click();

    db::Statement u(db());
    u.setSql("SELECT SENHA, SOLICITASENHA FROM USUARIOS WHERE CODIGO = 1");
    u.execute();
    ASSERT_TRUE(u.next());
    EXPECT_TRUE(senha::Confere("Nova#Senha9", u.value(0).toString()));
    EXPECT_FALSE(senha::Confere(*inicial, u.value(0).toString()));
    EXPECT_EQ(u.value(1).toString(), "N");
}

}  // namespace
}  // namespace logintrabalho
