// The login dialog driven as a user drives it: real mouse clicks and keys on a shown,
// active dialog; wrong passwords counted per user; the recovery and photo forms behind
// their buttons; the main window's name and colours on activation.
#include <utility>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "fixtures/Cameras.h"
#include "LoginFixture.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/devices/Webcam.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "core/xSenhaHash.h"
#include "startup/forms/xFotografar3.h"
#include "startup/forms/xRecuperarSenha.h"

namespace logintest {
namespace {

QString hashRapido(const char* s)
{
    return senha::GeraHash(QString::fromUtf8(s), 1000);
}

// A workstation without a camera, whatever the test machine has.
using SemCameraLogin = support::SemCamera;

class SenhaInteracao : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        usuario({.codigo = 90, .nome = "PEDRO", .senha = hashRapido("certa")});
        usuario({.codigo = 91, .nome = "QUELI", .senha = hashRapido("outra")});
    }
    void TearDown() override
    {
        senha.reset();   // before the stand-in main window that may own it
        TSenha::MostraRecuperarSenha = nullptr;
        TSenha::MostraFotografar = nullptr;
        LoginTest::TearDown();
    }

    // The dialog on screen and active, the focus in the code box.
    TSenha& naTela(QWidget* pai = nullptr)
    {
        senha = std::make_unique<TSenha>(pai);
        senha->relogioLocal = [this] { return horaLocal; };
        senha->esperaAposFalha = [this](int falhas) { esperas << falhas; };
        senha->setResult(-1);
        senha->show();
        senha->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(senha.get()));
        senha->w_Codigo->setFocus();
        return *senha;
    }

    QWidget principal;   // stands in for the main window: its name and colour as properties
};

TEST_F(SenhaInteracao, firstClickOnLogarWithTheFocusInTheCodeBoxOnlyMovesToThePassword)
{
    TSenha& s = naTela();
    QTest::keyClicks(s.w_Codigo, "90");
    ASSERT_TRUE(s.w_Codigo->hasFocus());

    QTest::mouseClick(s.PanelLogar, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());   // no try spent, no box
    EXPECT_TRUE(s.Password->hasFocus());
    EXPECT_EQ(falhasGravadas(90), 0);
    EXPECT_EQ(s.result(), -1);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 90);   // the code check ran on leaving

    QTest::keyClicks(s.Password, "certa");
    QTest::mouseClick(s.PanelLogar, Qt::LeftButton);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 90);
}

TEST_F(SenhaInteracao, clickOnLogarWithAnEmptyPasswordOutsideTheCodeBoxCostsATry)
{
    TSenha& s = naTela();
    QTest::keyClicks(s.w_Codigo, "90");
    QTest::keyClick(s.w_Codigo, Qt::Key_Tab);   // leaves the code box: the code check
    s.Password->setFocus();
    dialogs.expect(ui::Error, "Senha Invalida. restam 9 vezes");
    QTest::mouseClick(s.PanelLogar, Qt::LeftButton);
    dialogs.verify();
    EXPECT_EQ(falhasGravadas(90), 1);
    EXPECT_EQ(s.result(), -1);
}

TEST_F(SenhaInteracao, enterTypedInThePasswordBoxLogsIn)
{
    TSenha& s = naTela();
    QTest::keyClicks(s.w_Codigo, "91");
    QTest::keyClick(s.w_Codigo, Qt::Key_Tab);
    s.Password->setFocus();
    QTest::keyClicks(s.Password, "outra");
    QTest::keyClick(s.Password, Qt::Key_Return);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 91);
}

// A refused password typed with Enter leaves the cleared box ready for the next try: the
// user types again at once, not into the command after it.
TEST_F(SenhaInteracao, enterWithAWrongPasswordKeepsTheFocusInThePasswordBox)
{
    TSenha& s = naTela();
    QTest::keyClicks(s.w_Codigo, "91");
    QTest::keyClick(s.w_Codigo, Qt::Key_Tab);
    s.Password->setFocus();
    QTest::keyClicks(s.Password, "errada");
    dialogs.expect(ui::Error, "Senha Invalida. restam 9 vezes");
    QTest::keyClick(s.Password, Qt::Key_Return);
    dialogs.verify();
    EXPECT_TRUE(s.Password->hasFocus());
    EXPECT_TRUE(s.Password->text().isEmpty());
    QTest::keyClicks(QApplication::focusWidget(), "outra");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s.result(), QDialog::Accepted);
}

TEST_F(SenhaInteracao, panelButtonsTakeTheirFocusColoursAndTheBoxesTheirs)
{
    TSenha& s = naTela();
    const QColor navy(0, 0, 128);
    EXPECT_EQ(s.w_Codigo->palette().color(QPalette::Base), QColor(209, 227, 248));
    s.PanelLogar->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(s.PanelLogar->palette().color(QPalette::Button), navy);
    EXPECT_EQ(s.w_Codigo->palette().color(QPalette::Base), QColor(226, 226, 197));
    s.PanelSair->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(s.PanelLogar->palette().color(QPalette::Button), QColor(Qt::white));
    EXPECT_EQ(s.PanelSair->palette().color(QPalette::Button), navy);
}

TEST_F(SenhaInteracao, wrongPasswordsAreCountedPerUser)
{
    TSenha& s = dialogo();
    auto tenta = [&](const char* codigo, const char* senhaDigitada) {
        s.w_Codigo->setText(codigo);
        s.ChecaCodigo();
        s.Password->setText(senhaDigitada);
        s.PanelLogarClick();
    };
    for (int restam = 9; restam >= 1; --restam) {
        dialogs.expect(ui::Error, QString("Senha Invalida. restam %1 vezes").arg(restam));
        tenta("90", "errada");
    }
    // Another user at the same dialog starts from ten tries.
    dialogs.expect(ui::Error, "Senha Invalida. restam 9 vezes");
    tenta("91", "errada");
    dialogs.verify();
    EXPECT_EQ(s.result(), -1);

    // The first user's tenth failure blocks him alone.
    dialogs.expect(ui::Error, "Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema");
    tenta("90", "errada");
    dialogs.verify();
    EXPECT_EQ(ativo(90), "B");
    EXPECT_EQ(ativo(91), "S");
    EXPECT_EQ(falhasGravadas(91), 1);
    // Each try after a failure waited for the failures stored before it; the first did not.
    EXPECT_EQ(esperas, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SenhaInteracao, theCountOutlivesTheDialogAndASuccessClearsIt)
{
    auto tenta = [&](TSenha& s, const char* senhaDigitada) {
        s.w_Codigo->setText("90");
        s.ChecaCodigo();
        s.Password->setText(senhaDigitada);
        s.PanelLogarClick();
    };
    for (int restam = 9; restam >= 7; --restam) {
        dialogs.expect(ui::Error, QString("Senha Invalida. restam %1 vezes").arg(restam));
        tenta(dialogo(), "errada");   // a new dialog each time, as after a restart
    }
    dialogs.verify();
    EXPECT_EQ(falhasGravadas(90), 3);

    // A right password after a wait as long as the stored failures ask for.
    TSenha& s = dialogo();
    esperas.clear();
    tenta(s, "certa");
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(esperas, QList<int>{3});
    EXPECT_EQ(falhasGravadas(90), 0);

    // Counting starts again from ten tries, and the next try does not wait.
    esperas.clear();
    dialogs.expect(ui::Error, "Senha Invalida. restam 9 vezes");
    tenta(dialogo(), "errada");
    dialogs.verify();
    EXPECT_TRUE(esperas.isEmpty());
}

TEST_F(SenhaInteracao, aUserBlockedAfterRestartsIsBlockedOnTheTenthFailure)
{
    db::exec(db(), "UPDATE USUARIOS SET FALHASSENHA = 9 WHERE CODIGO = 90");
    TSenha& s = dialogo();
    s.w_Codigo->setText("90");
    s.ChecaCodigo();
    s.Password->setText("errada");
    dialogs.expect(ui::Error, "Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema");
    s.PanelLogarClick();
    dialogs.verify();
    EXPECT_EQ(ativo(90), "B");
    EXPECT_EQ(esperas, QList<int>{9});
}

TEST(EsperaPorFalhas, growsWithTheFailuresUpToHalfAMinute)
{
    const std::pair<int, int> casos[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 30}, {9, 30}, {40, 30}};
    for (const auto& [falhas, segundos] : casos)
        EXPECT_EQ(EsperaPorFalhas(falhas), segundos) << falhas;
}

TEST_F(SenhaInteracao, withoutTheirFormsTheRecoveryAndPhotoButtonsAreDisabled)
{
    TSenha& s = naTela();
    EXPECT_FALSE(s.Label9->isEnabled());
    EXPECT_FALSE(s.SpeedButton2->isEnabled());
}

TEST_F(SenhaInteracao, forgottenPasswordShowsOneKeptRecoveryFormBesideTheLogin)
{
    LigaSenha();
    parametro("tokenwhatappgw", "TOKEN");
    principal.setProperty("NomeAplicativo", QStringLiteral("CLINICA SAO LUCAS"));
    TSenha& s = naTela(&principal);
    ASSERT_TRUE(s.Label9->isEnabled());
    QTest::mouseClick(s.Label9, Qt::LeftButton);

    const auto formas = s.findChildren<TRecuperarSenha*>();
    ASSERT_EQ(formas.size(), 1);
    TRecuperarSenha* recupera = formas.front();
    EXPECT_TRUE(recupera->isVisible());
    EXPECT_FALSE(recupera->isModal());
    EXPECT_EQ(recupera->NomeAplicativo, "CLINICA SAO LUCAS");
    EXPECT_EQ(s.result(), -1);   // the login stays open beside it

    recupera->close();
    QTest::mouseClick(s.Label9, Qt::LeftButton);
    EXPECT_EQ(s.findChildren<TRecuperarSenha*>().size(), 1);
    EXPECT_TRUE(recupera->isVisible());
}

TEST_F(SenhaInteracao, faceButtonShowsThePhotoFormModallyOnceMadeAndKept)
{
    LigaSenha();
    const auto anterior = std::exchange(devices::webcamFactory(), [] { return std::make_unique<SemCameraLogin>(); });
    ui::testing::ScriptedModal modal;
    QList<TFotografar3*> vistas;
    modal.answer<TFotografar3>([&](TFotografar3& f) {
        vistas << &f;
        return int(QDialog::Rejected);
    });
    TSenha& s = naTela();
    ASSERT_TRUE(s.SpeedButton2->isEnabled());
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expect(ui::Information, "Nenhuma câmera foi encontrada neste computador.");
        QTest::mouseClick(s.SpeedButton2, Qt::LeftButton);
    }
    ASSERT_EQ(modal.count<TFotografar3>(), 2);
    EXPECT_EQ(vistas[0], vistas[1]);   // made once, kept while the dialog lives
    EXPECT_EQ(s.result(), -1);
    s.close();
    senha.reset();
    devices::webcamFactory() = anterior;
}

TEST_F(SenhaInteracao, activationTakesTheMainWindowsNameAndColoursAndTheGridColour)
{
    principal.setProperty("NomeAplicativo", QStringLiteral("CLINICA SAO LUCAS"));
    principal.setProperty("corsecundaria", QColor(10, 120, 200));
    Dados->CorDBGrid = QColor(240, 250, 230);
    Dados->CorSelecao = QColor(30, 60, 90);
    TSenha& s = naTela(&principal);
    EXPECT_EQ(s.LabelTopo->text(), "CLINICA SAO LUCAS");
    EXPECT_EQ(s.palette().color(QPalette::Window), QColor(10, 120, 200));
    EXPECT_EQ(s.PanelFundo->palette().color(QPalette::Window), QColor(240, 250, 230));
    EXPECT_EQ(s.LabelTopo->palette().color(QPalette::Window), QColor(30, 60, 90));

    // A colour changed while the dialog was in the background comes back on activation.
    Dados->CorDBGrid = QColor(200, 200, 255);
    s.FormActivate();
    EXPECT_EQ(s.PanelFundo->palette().color(QPalette::Window), QColor(200, 200, 255));
}

}  // namespace
}  // namespace logintest
