// A new installation from the first administrator's point of view: the master user the
// set-up created logs in with its initial password, reaches the main window, is made to
// change the password there, and the login is on record. A blocked master user is given
// back by the set-up tool's unblock command.
#include <QPushButton>
#include <stdexcept>

#include "InicioTrabalhoFixture.h"
#include "startup/forms/xAlteraSenha.h"
#include "core/xPrimeiroAdministrador.h"

namespace logintrabalho {
namespace {

class PrimeiroAcesso : public InicioTrabalho {
protected:
    void SetUp() override
    {
        InicioTrabalho::SetUp();
        const std::optional<QString> gerada = CriaPrimeiroAdministrador(db());
        ASSERT_TRUE(gerada.has_value());
        inicial = *gerada;
    }

    // The login dialog answered with the master user's code and `senha`.
    void respondeLoginMestre(const QString& senha)
    {
        modal.answer<TSenha>([senha](TSenha& s) {
            s.w_Codigo->setText("1");
            s.ChecaCodigo();
            s.Password->setText(senha);
            s.PanelLogarClick();
        });
    }

    // The change form answered with the three boxes, then "Alterar" (or "Cancela").
    void respondeTroca(const QString& antiga, const QString& nova, const QString& confirma, bool cancela = false)
    {
        modal.answer<TAlteraSenha>([=](TAlteraSenha& f) {
            f.Edit1->setText(antiga);
            f.Edit2->setText(nova);
            f.Edit3->setText(confirma);
            (cancela ? f.BitBtnCancela : f.BitBtnAlterar)->click();
        });
    }

    void entra()
    {
        Principal->Login = true;
        Principal->FormPaint();
    }

    QString senhaGravada() { return db::scalar(db(), "SELECT SENHA FROM USUARIOS WHERE CODIGO = 1").toString(); }
    QString coluna(const char* nome)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = 1").arg(nome)).toString();
    }

    QString inicial;
};

TEST_F(PrimeiroAcesso, firstAdministratorLogsInChangesTheInitialPasswordAndIsRecorded)
{
    respondeLoginMestre(inicial);
    respondeTroca(inicial, "Nova#Senha9", "Nova#Senha9");
    entra();

    ASSERT_FALSE(ui::Application::terminated());
    EXPECT_EQ(modal.count<TAlteraSenha>(), 1);
    EXPECT_EQ(Principal->UsuarioEmUso, "1");
    EXPECT_EQ(Dados->medicoatualsistema, coluna("MEDICO"));
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO", "USUARIO = 1"), 1);
    EXPECT_TRUE(senha::Confere("Nova#Senha9", senhaGravada()));
    EXPECT_FALSE(senha::Confere(inicial, senhaGravada()));
    EXPECT_EQ(coluna("SOLICITASENHA"), "N");
    // The status bar names the user.
    EXPECT_EQ(Principal->w_Usuario->text(), "1");
    EXPECT_EQ(Principal->w_UsuarioNome->text(), "ADMINISTRADOR");
}

TEST_F(PrimeiroAcesso, cancellingTheForcedChangeGoesBackToTheLogin)
{
    // Listed before the administrator: the run must not drift to it when the list is re-read.
    usuario(5, {{"A_NOME", "AAA PRIMEIRA"}});
    respondeLoginMestre(inicial);
    // The first change is cancelled, the second one goes through.
    int trocas = 0;
    modal.answer<TAlteraSenha>([&](TAlteraSenha& f) {
        f.Edit1->setText(inicial);
        f.Edit2->setText("Nova#Senha9");
        f.Edit3->setText("Nova#Senha9");
        (++trocas == 1 ? f.BitBtnCancela : f.BitBtnAlterar)->click();
    });
    entra();

    EXPECT_EQ(modal.count<TSenha>(), 2);
    EXPECT_EQ(modal.count<TAlteraSenha>(), 2);
    EXPECT_EQ(Principal->UsuarioEmUso, "1");
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 1);
    EXPECT_EQ(coluna("SOLICITASENHA"), "N");
}

TEST_F(PrimeiroAcesso, cancellingTheChangeAndThenTheLoginEndsTheProgramUnrecorded)
{
    respondeLoginMestre(inicial);
    int logins = 0;
    modal.answer<TSenha>([&](TSenha& s) {
        if (++logins == 2)
            return int(QDialog::Rejected);   // "Sair do Sistema"
        s.w_Codigo->setText("1");
        s.ChecaCodigo();
        s.Password->setText(inicial);
        s.PanelLogarClick();
        return int(s.result());
    });
    respondeTroca(inicial, "Nova#Senha9", "Nova#Senha9", true);
    Principal->Login = true;
    Principal->Loginx = true;
    Principal->FormPaint();

    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_TRUE(Principal->UsuarioEmUso.isEmpty());
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 0);
    EXPECT_TRUE(db::scalar(db(), "SELECT DATAENTRADA FROM USUARIOS WHERE CODIGO = 1").isNull());
    EXPECT_TRUE(senha::Confere(inicial, senhaGravada()));
    EXPECT_EQ(coluna("SOLICITASENHA"), "S");
}

TEST_F(PrimeiroAcesso, theSetUpRefusesAShortInitialPassword)
{
    db::exec(db(), "DELETE FROM USUARIOS");
    EXPECT_THROW(CriaPrimeiroAdministrador(db(), "abc"), std::invalid_argument);
    EXPECT_EQ(support::countRows(db(), "USUARIOS"), 0);
    EXPECT_EQ(MensagemTamanhoMinimoSenha(), "Comprimento de Senha minimo = 4 caracteres");
    EXPECT_TRUE(CriaPrimeiroAdministrador(db(), "abcd").has_value());
}

TEST_F(PrimeiroAcesso, aBlockedAdministratorIsGivenBackByTheUnblockCommand)
{
    // Ten wrong passwords blocked it.
    db::exec(db(), "UPDATE USUARIOS SET ATIVO = 'B', SOLICITASENHA = 'N' WHERE CODIGO = 1");
    const QString bloqueada = senhaGravada();

    // Too short a password changes nothing.
    EXPECT_THROW(DesbloqueiaAdministrador(db(), "abc"), std::invalid_argument);
    EXPECT_EQ(coluna("ATIVO"), "B");
    EXPECT_EQ(senhaGravada(), bloqueada);

    const std::optional<QString> nova = DesbloqueiaAdministrador(db(), "Reinicio-2026");
    ASSERT_TRUE(nova.has_value());
    EXPECT_EQ(*nova, "Reinicio-2026");
    EXPECT_EQ(coluna("ATIVO"), "S");
    EXPECT_EQ(coluna("SOLICITASENHA"), "S");
    EXPECT_TRUE(senha::EhHash(senhaGravada()));
    EXPECT_TRUE(senha::Confere("Reinicio-2026", senhaGravada()));
    EXPECT_FALSE(senha::Confere(inicial, senhaGravada()));

    // A generated one when none is chosen.
    const std::optional<QString> gerada = DesbloqueiaAdministrador(db());
    ASSERT_TRUE(gerada.has_value());
    EXPECT_EQ(gerada->size(), 16);
    EXPECT_TRUE(senha::Confere(*gerada, senhaGravada()));

    // The master user logs in with it and is made to change it.
    respondeLoginMestre(*gerada);
    respondeTroca(*gerada, "Outra#Senha1", "Outra#Senha1");
    entra();
    EXPECT_EQ(Principal->UsuarioEmUso, "1");
    EXPECT_EQ(modal.count<TAlteraSenha>(), 1);
    EXPECT_EQ(coluna("SOLICITASENHA"), "N");
}

TEST_F(PrimeiroAcesso, theUnblockCommandNeedsTheMasterUser)
{
    db::exec(db(), "DELETE FROM USUARIOS");
    EXPECT_FALSE(DesbloqueiaAdministrador(db(), "Reinicio-2026").has_value());
    EXPECT_EQ(support::countRows(db(), "USUARIOS"), 0);
}

}  // namespace
}  // namespace logintrabalho
