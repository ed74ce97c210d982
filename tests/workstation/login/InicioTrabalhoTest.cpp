/*
 * Drives the main window's login from FormPaint to its traces in the database and on the window.
 * Each test prepares a user row, scripts the dialogs it expects, paints the window and then reads
 * back USUARIOS, LOGUSUARIO, Principal or Dados. Answers and expectations have to be in place
 * before the paint, since the dialogs open inside it. Two flags steer the run: Login asks for the
 * dialog on the next paint, and Loginx decides whether cancelling it ends the program.
 */
#include "InicioTrabalhoFixture.h"

namespace logintrabalho {
namespace {

TEST_F(InicioTrabalho, loginIsRecordedInTheUserRowAndTheLog)
{
    usuario(7);
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", 40}, {"ESPECIALIDADE", "01"}});
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", 40}, {"ESPECIALIDADE", "07"}});
    // Filled beforehand so that the nulls checked below prove the login clears the exit columns,
    // rather than finding them empty.
    db::exec(db(), "UPDATE USUARIOS SET DATASAIDA = :D, HORASAIDA = :D WHERE CODIGO = 7", {{"D", QDateTime::currentDateTime()}});
    loga(7);

    EXPECT_EQ(Principal->UsuarioEmUso, "7");
    EXPECT_EQ(Dados->medicoatualsistema, "40");
    // One code from each DEFPROF1 row of the professional, joined by a comma without spaces.
    EXPECT_EQ(Dados->especialidademedico, "01,07");
    EXPECT_FALSE(Principal->Loginx);

    db::Statement u(db());
    u.setSql("SELECT IPLOCAL, IP, DATAENTRADA, HORAENTRADA, DATASAIDA, HORASAIDA FROM USUARIOS WHERE CODIGO = 7");
    u.execute();
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toString(), "10.0.0.15");
    EXPECT_EQ(u.value(1).toString(), "10.0.0.15");
    EXPECT_EQ(u.value(2).toDateTime().date(), QDate::currentDate());
    EXPECT_FALSE(u.value(3).isNull());
    EXPECT_TRUE(u.value(4).isNull());
    EXPECT_TRUE(u.value(5).isNull());

    db::Statement l(db());
    l.setSql("SELECT INDICE, USUARIO, SISTEMA, ENTRADA, SAIDA, IP, VERSAO FROM LOGUSUARIO");
    l.execute();
    ASSERT_TRUE(l.next());
    // The window keeps the key of its log row in xxLogUsuario.
    EXPECT_EQ(l.value(0).toDouble(), Principal->xxLogUsuario);
    EXPECT_EQ(l.value(1).toInt(), 7);
    EXPECT_EQ(l.value(2).toString(), "Vorstal");
    // At login the exit is recorded equal to the entry.
    EXPECT_EQ(l.value(3).toDateTime(), l.value(4).toDateTime());
    EXPECT_EQ(l.value(5).toString(), "10.0.0.15");
    EXPECT_EQ(l.value(6).toString(), "Redoda-1.0.0.0");
    EXPECT_FALSE(l.next());

    // The user dataset now holds the logged user alone.
    EXPECT_EQ(Dados->Vendedor->recordCount(), 1);
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), 7);
}

TEST_F(InicioTrabalho, emptyAddressLeavesIpButEmptiesIplocal)
{
    usuario(7, {{"IP", "192.168.0.9"}, {"IPLOCAL", "192.168.0.9"}});
    // Emptied after SetUp gave it a value. Both columns start with the old address, so the checks
    // can tell a column left alone from one overwritten.
    IPMaquina.clear();
    loga(7);
    db::Statement u(db());
    u.setSql("SELECT IPLOCAL, IP FROM USUARIOS WHERE CODIGO = 7");
    u.execute();
    ASSERT_TRUE(u.next());
    EXPECT_TRUE(u.value(0).toString().isEmpty());
    EXPECT_EQ(u.value(1).toString(), "192.168.0.9");
}

TEST_F(InicioTrabalho, expiryNoticeFifteenDaysAhead)
{
    struct Caso {
        QVariant expira;
        bool avisa;
    };
    const QDate hoje = QDate::currentDate();
    // The limit is strict: 15 days ahead gives no notice, 14 does, and a user without an expiry
    // date gets none. The cases use noon of a whole day, so the 15-day one must stay quiet even
    // when the test runs in the afternoon.
    const Caso casos[] = {
        {QDateTime(hoje.addDays(20), QTime(12, 0)), false},
        {QDateTime(hoje.addDays(15), QTime(12, 0)), false},
        {QDateTime(hoje.addDays(14), QTime(12, 0)), true},
        {QVariant(), false},
    };
    int codigo = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expira.toString().toStdString());
        usuario(codigo, {{"EXPIRA", c.expira}});
        int atualizar = 0;
        // Set again in each round because it refers to that round's counter.
        MostraAtualizarDados() = [&](QWidget*) { ++atualizar; };
        if (c.avisa)
            dialogs.expect(ui::Information, AvisoExpira);
        // Each case logs in a user of its own, codes 10 to 13, on the same window; loga raises
        // Login again every time.
        loga(codigo++);
        dialogs.verify();
        EXPECT_EQ(atualizar, c.avisa ? 1 : 0);
    }
}

TEST_F(InicioTrabalho, userWithoutProfessionalEndsTheProgramWithoutRecord)
{
    // The master user passes the dialog's checks; the main window still asks for a professional.
    usuario(1, {{"MEDICO", QVariant()}});
    dialogs.expect(ui::Information, "Para utilizar este modulo o usuário dever ter vinculação com Profissional");
    loga(1);
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 0);
    EXPECT_TRUE(Principal->UsuarioEmUso.isEmpty());
}

TEST_F(InicioTrabalho, cancelledLoginEndsTheProgramOnlyWhenArmed)
{
    usuario(7);
    // One scripted refusal serves both paints below.
    modal.result<TSenha>(QDialog::Rejected);
    Principal->FormActivate();   // armed for the run; the flag below is what decides
    Principal->Login = true;
    Principal->Loginx = false;
    Principal->FormPaint();
    EXPECT_FALSE(ui::Application::terminated());
    Principal->Login = true;
    // The only difference from the first attempt, which left the program running.
    Principal->Loginx = true;
    Principal->FormPaint();
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 0);
}

TEST_F(InicioTrabalho, forcedPasswordChangeOpensTheChangeForm)
{
    usuario(7, {{"SOLICITASENHA", "S"}});
    int mostrou = 0;
    // Stands in for the change form. Returning true lets the login go on, so the user ends up in
    // use.
    MostraAlteraSenha() = [&](QWidget* dono) {
        EXPECT_EQ(dono, Principal);
        ++mostrou;
        return true;
    };
    loga(7);
    EXPECT_EQ(mostrou, 1);
    EXPECT_EQ(Principal->UsuarioEmUso, "7");
}

TEST_F(InicioTrabalho, sairOnTheFirstLoginEndsTheProgram)
{
    usuario(7);
    // Unlike the test above, the flags are left to the first activation, which raises both.
    Principal->FormActivate();
    modal.result<TSenha>(QDialog::Rejected);
    Principal->FormPaint();
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 0);
}

TEST_F(InicioTrabalho, theLoginIsArmedOncePerRun)
{
    usuario(7);
    // The first activation arms it; every later one (each time a dialog over the window
    // closes, the login's own among them) leaves it alone.
    Principal->FormActivate();
    EXPECT_TRUE(Principal->Login);
    EXPECT_TRUE(Principal->Loginx);
    respondeLogin(7);
    Principal->FormPaint();
    ASSERT_EQ(Principal->UsuarioEmUso, "7");
    // Repeats activation and paint as closing dialogs would. The counts below stay at one dialog
    // and one log row, so no second login slipped in.
    for (int i = 0; i < 3; ++i) {
        Principal->FormActivate();
        EXPECT_FALSE(Principal->Login);
        Principal->FormPaint();
    }
    EXPECT_EQ(modal.count<TSenha>(), 1);
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 1);
    EXPECT_EQ(Principal->w_Usuario->text(), "7");
    EXPECT_EQ(Principal->w_UsuarioNome->text(), "USUARIO 7");
}

TEST_F(InicioTrabalho, oneTimeMessageIsShownOnceAndCleared)
{
    usuario(7, {{"OBSERVACAO", "Reunião às 14h"}});
    // The heading and the user's text are separated by two carriage returns, and the comparison
    // includes them.
    dialogs.expect(ui::Warning, "Mensagem ao Usuário\r\rReunião às 14h");
    loga(7);
    dialogs.verify();
    EXPECT_TRUE(db::scalar(db(), "SELECT OBSERVACAO FROM USUARIOS WHERE CODIGO = 7").toString().isEmpty());
}

TEST_F(InicioTrabalho, unreadMailRaisesTheIndicatorForGood)
{
    usuario(7);
    usuario(8);
    loga(7);
    // isVisibleTo tells whether the label would show along with its window, so the window itself
    // need not be on screen.
    EXPECT_FALSE(Principal->Label3->isVisibleTo(Principal));
    support::insertRow(db(), "CARTA", {{"DE", 8}, {"PARA", 7}, {"LIDA", "N"}});
    // Called by hand in place of waiting for the timer.
    Principal->ChecaMensagemTimer();
    EXPECT_TRUE(Principal->Label3->isVisibleTo(Principal));
    db::exec(db(), "UPDATE CARTA SET LIDA = 'S'");
    Principal->ChecaMensagemTimer();
    // The letter is read by now, yet the indicator stays: the check raises it and does not lower
    // it.
    EXPECT_TRUE(Principal->Label3->isVisibleTo(Principal));
}

}  // namespace
}  // namespace logintrabalho
