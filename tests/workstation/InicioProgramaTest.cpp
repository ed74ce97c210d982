// The start-up as the program runs it, on a main database file that is not there.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/xDados.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xInicio.h"
#include "core/xSGBD.h"
#include "workstation/xPrincipal.h"

namespace {

// The start-up is run through IniciaPrograma with each step given as a lambda, so the real
// connection code meets a path with no file behind it. The test then checks the exit code, the
// flags left behind and that the run step was never reached.
TEST(InicioPrograma, aMissingMainDatabaseFileShowsItsMessageAndEndsOnYes)
{
    QTemporaryDir pasta;
    QFile config(QDir(pasta.path()).filePath("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(("[sgbd]\nusuario=SYSDBA\nsenha=\ncripto=0\nfatura=" + pasta.filePath("nao-existe.fdb") + "\n").toUtf8());
    config.close();

    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Error,
                   "Erro tentando encontrar/abrir o arquivo de Banco de Dados\rProvavelmente o arquivo config.ini não "
                   "está configurado corretamete\rO arquivo de banco de dados foi removido\r\rO sistema não pode ser "
                   "iniciado\rDeseja Encerrar o sistema?\rEntre em contato com o T.I. (CPD)",
                   ui::Button::Yes);

    bool executou = false;
    EtapasInicio etapas;
    // The step's result carries the failure: it gives false when the main database could not be
    // opened. Executa would return 0, so the 1 expected below can come just from a start-up that
    // stopped before it.
    etapas.SGBD = [&] {
        SGBD = new TSGBD({.pastaPrograma = pasta.path()});
        return !SGBD->FalhaBancoPrincipal();
    };
    etapas.Dados = [&] {
        TDados::Conexoes c;
        c.Fatura = SGBD->Fatura;
        c.TransFatura = SGBD->TransFatura;
        CriaDados(c, pasta.path());
    };
    etapas.Principal = [] { Principal = new TPrincipal; };
    etapas.Executa = [&] {
        executou = true;
        return 0;
    };
    EXPECT_EQ(IniciaPrograma(etapas), 1);
    EXPECT_FALSE(executou);
    EXPECT_TRUE(SGBD->ErroFinal);
    EXPECT_TRUE(ui::Application::terminated());

    // Reverse order of the steps, since the data module is given connections that belong to SGBD.
    // The terminated flag outlives the test, so it is put back for the tests that follow.
    delete Principal;
    DestroiDados();
    delete SGBD;
    ui::Application::resetTerminated();
}

}  // namespace
